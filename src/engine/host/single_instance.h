#pragma once
// One windowed run per data folder. The first start holds an exclusive flock(2) on a
// lock file in the data folder (the kernel drops it when the process ends, however it
// ends, so a killed run never blocks the next) and listens on a unix socket in
// $XDG_RUNTIME_DIR named from a hash of the folder. A later start on the same folder
// finds the lock taken, asks the first through the socket to come forward, and ends.
// Headless runs take no part: tests run many side by side on folders of their own.
#include <functional>
#include <memory>
#include <string>

namespace eng {

class SingleInstance {
public:
    /// Called on the listener's thread each time another start asks for the window.
    using OtherStart = std::function<void()>;

    /// The lock of `dataFolder` (created if missing) for this run, listening for other
    /// starts of `appName`; null when another run holds it (or the folder cannot be made).
    static std::unique_ptr<SingleInstance> claim(const std::string& dataFolder, const std::string& appName,
                                                 OtherStart onOtherStart);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

private:
    struct Listener;
    SingleInstance(int lockFd, std::unique_ptr<Listener> listener);
    int lockFd_;
    std::unique_ptr<Listener> listener_;
};

/// Asks the run that holds `dataFolder`'s lock to show its window, waiting up to
/// `waitMs` for it to listen (it may be starting). True once it has answered.
bool askRunningInstance(const std::string& dataFolder, const std::string& appName, int waitMs = 3000);

/// The socket's path for `dataFolder`: "$XDG_RUNTIME_DIR/<appName>-<hash>.socket";
/// empty without an absolute XDG_RUNTIME_DIR or when it is too long for a socket.
std::string instanceSocketPath(const std::string& dataFolder, const std::string& appName);

}  // namespace eng
