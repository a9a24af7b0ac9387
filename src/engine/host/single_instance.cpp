#include "engine/host/single_instance.h"

#if !defined(__EMSCRIPTEN__)  // a browser tab has neither locks nor sockets to share

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "engine/system/unique_fd.h"

namespace eng {
namespace {

constexpr const char* kLockName = ".instance.lock";
constexpr char kAsk[] = "raise\n";
constexpr char kAnswer[] = "ok\n";
constexpr int kAnswerWaitMs = 2000;

// The folder as one name whatever way it was given ("docs", "./docs/", a link to it).
std::string canonicalFolder(const std::string& folder) {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, ec), ec);
    return ec ? folder : p.string();
}

// FNV-1a: a short stable name, not a secret.
std::string folderHash(const std::string& folder) {
    uint64_t h = 1469598103934665603ULL;
    for (const unsigned char c : canonicalFolder(folder)) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

bool socketAddress(const std::string& path, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Waits up to `ms` for `fd` to be readable; false on a timeout or an error.
bool readable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    for (;;) {
        const int n = ::poll(&p, 1, ms);
        if (n < 0 && errno == EINTR) continue;
        return n > 0;
    }
}

}  // namespace

// Accepts other starts on its own thread until the run ends; a pipe wakes it then.
struct SingleInstance::Listener {
    UniqueFd socket, wakeRead, wakeWrite;
    std::string path;
    OtherStart onOtherStart;
    std::thread thread;

    void run() {
        for (;;) {
            pollfd p[2] = {{socket.get(), POLLIN, 0}, {wakeRead.get(), POLLIN, 0}};
            if (::poll(p, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (p[1].revents) return;
            if (!(p[0].revents & POLLIN)) continue;
            const UniqueFd peer(::accept4(socket.get(), nullptr, nullptr, SOCK_CLOEXEC));
            if (!peer) continue;
            // A peer that says nothing must not hold up the next one for long.
            char buf[sizeof kAsk] = {};
            if (!readable(peer.get(), kAnswerWaitMs)) continue;
            const ssize_t n = ::recv(peer.get(), buf, sizeof buf - 1, 0);
            if (n != ssize_t(sizeof kAsk - 1) || std::memcmp(buf, kAsk, sizeof kAsk - 1) != 0) continue;
            if (onOtherStart) onOtherStart();
            (void)::send(peer.get(), kAnswer, sizeof kAnswer - 1, MSG_NOSIGNAL);
        }
    }

    ~Listener() {
        if (thread.joinable()) {
            (void)!::write(wakeWrite.get(), "x", 1);
            thread.join();
        }
        if (!path.empty()) ::unlink(path.c_str());
    }
};

std::string instanceSocketPath(const std::string& dataFolder, const std::string& appName) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || runtime[0] != '/') return {};
    std::string path = std::string(runtime) + "/" + appName + "-" + folderHash(dataFolder) + ".socket";
    sockaddr_un addr{};
    return socketAddress(path, addr) ? path : std::string();
}

std::unique_ptr<SingleInstance> SingleInstance::claim(const std::string& dataFolder, const std::string& appName,
                                                      OtherStart onOtherStart) {
    std::error_code ec;
    std::filesystem::create_directories(dataFolder, ec);
    const std::string lockPath = (std::filesystem::path(dataFolder) / kLockName).string();
    UniqueFd lock(::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!lock) return nullptr;
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) return nullptr;

    auto listener = std::make_unique<Listener>();
    listener->onOtherStart = std::move(onOtherStart);
    sockaddr_un addr{};
    const std::string path = instanceSocketPath(dataFolder, appName);
    int pipeFds[2];
    if (socketAddress(path, addr) && ::pipe2(pipeFds, O_CLOEXEC) == 0) {
        listener->wakeRead = UniqueFd(pipeFds[0]);
        listener->wakeWrite = UniqueFd(pipeFds[1]);
        listener->socket = UniqueFd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        // We hold the lock: a socket file there is a killed run's.
        ::unlink(path.c_str());
        if (listener->socket &&
            ::bind(listener->socket.get(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0 &&
            ::listen(listener->socket.get(), 4) == 0) {
            listener->path = path;
            listener->thread = std::thread([l = listener.get()] { l->run(); });
        }
    }
    // Without a socket the run still holds the lock: a second start then just ends.
    return std::unique_ptr<SingleInstance>(new SingleInstance(lock.release(), std::move(listener)));
}

SingleInstance::SingleInstance(int lockFd, std::unique_ptr<Listener> listener)
    : lockFd_(lockFd), listener_(std::move(listener)) {}

SingleInstance::~SingleInstance() {
    listener_.reset();  // the socket goes before the lock that guards it
    ::close(lockFd_);
}

bool askRunningInstance(const std::string& dataFolder, const std::string& appName, int waitMs) {
    sockaddr_un addr{};
    if (!socketAddress(instanceSocketPath(dataFolder, appName), addr)) return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        const UniqueFd s(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (!s) return false;
        if (::connect(s.get(), reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) {
            if (::send(s.get(), kAsk, sizeof kAsk - 1, MSG_NOSIGNAL) != ssize_t(sizeof kAsk - 1)) return false;
            char buf[sizeof kAnswer] = {};
            if (!readable(s.get(), kAnswerWaitMs)) return false;
            return ::recv(s.get(), buf, sizeof buf - 1, 0) == ssize_t(sizeof kAnswer - 1) &&
                   std::memcmp(buf, kAnswer, sizeof kAnswer - 1) == 0;
        }
        // Not listening yet (the first run is starting): try again for a while.
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace eng

#endif
