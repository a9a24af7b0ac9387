#pragma once
// Moving a file into place without ever replacing what is there.

namespace eng {

/// renameat(2) that fails with EEXIST when `to` exists, instead of replacing it. Returns
/// 0, or -1 with errno set.
int renameNoReplace(int fromDir, const char* from, int toDir, const char* to);

}  // namespace eng
