#pragma once
// The per-user data folder of a desktop run (~/.local/share/<app>/ on Linux, the
// platform's own elsewhere) and the one-time move out of the folder that earlier
// versions used by mistake, the app's name doubled (<app>/<app>/).
#include <string>

namespace eng {

/// The per-user data folder of `app`, without a trailing slash; empty when the system
/// has none. Earlier contents of the doubled folder are moved in first.
std::string userDataFolder(const std::string& app);

/// Moves everything in `from` into `to`, folders merged. A file whose name is taken in
/// `to` stays where it is, so nothing is lost; `from` goes once it is empty. Only regular
/// files and real folders move: each step is opened without following a link, so a link
/// (`from` itself, one inside it, or one in `to` where a folder would merge) stays where
/// it is and what it points at is never touched. Safe to call when `from` does not exist.
void moveFolderContents(const std::string& from, const std::string& to);

}  // namespace eng
