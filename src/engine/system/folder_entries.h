#pragma once
// The names in an open folder, read through a copy of its descriptor, so the caller's
// descriptor stays open where it was; nothing is followed or opened.
#include <string>
#include <vector>

namespace eng {

/// Every entry of the folder open as `dirFd` but "." and ".."; empty when it cannot be read.
std::vector<std::string> folderEntries(int dirFd);

}  // namespace eng
