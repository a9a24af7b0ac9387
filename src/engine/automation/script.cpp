// The script runner. The whole script is checked first, so a malformed line stops it before
// anything happens; then it is parsed again a command at a time, each driving the engine on
// its virtual clock (a long soak's millions of commands are never all held at once). A failed
// expectation, or an action that cannot be done (a target that is not shown, no open
// alert), prints an expect-failed event and the run goes on.
#include "engine/automation/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/automation/dump.h"
#include "engine/automation/script_parse.h"
#include "engine/automation/tree_query.h"
#include "engine/engine.h"
#include "engine/system/unique_fd.h"

namespace eng {
namespace {

// The finger a `tap` uses: the one a mouse is.
constexpr int kTapFinger = 0;

// Screenshots and dumps go to a new name or over a regular file only: a device, a pipe,
// a folder or a link at the name is left as it is (the write would replace or follow it).
bool mayWriteTo(const std::string& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) return errno == ENOENT;
    return S_ISREG(st.st_mode);
}

class Run {
public:
    explicit Run(Engine& e) : e_(e) {}

    int failures() const { return failures_; }

    void execute(const ScriptCommand& c) {
        if (!perform(c)) {
            e_.events.emit("expect-failed " + std::to_string(c.line) + " " + c.text);
            ++failures_;
        }
    }

private:
    // False when the command's expectation did not hold or it could not be done.
    bool perform(const ScriptCommand& c) {
        switch (c.op) {
            case ScriptOp::Wait: e_.advance(c.ms); return true;
            case ScriptOp::Tap: return tap(c);
            case ScriptOp::Drag: return drag(c);
            case ScriptOp::Down: return touch(c, [&](Point p) { e_.input.touchBegan(c.number, p.x, p.y); });
            case ScriptOp::Move: return touch(c, [&](Point p) { e_.input.touchMoved(c.number, p.x, p.y); });
            case ScriptOp::Up: return touch(c, [&](Point p) { e_.input.touchEnded(c.number, p.x, p.y); });
            case ScriptOp::Cancel: e_.input.touchCancelled(c.number); return true;
            case ScriptOp::Alert: return e_.alerts.press(c.number);
            case ScriptOp::Screenshot:
                return e_.renderer && mayWriteTo(c.arg) && e_.renderer->screenshot(e_.display, e_.clock.now(), c.arg);
            case ScriptOp::Dump: return mayWriteTo(c.arg) && writeDump(c.arg);
            case ScriptOp::ExpectScreen: return e_.screens.current() == c.arg;
            case ScriptOp::ExpectExists: return nth(c.from, false) != nullptr;
            case ScriptOp::ExpectMissing: return nth(c.from, false) == nullptr;
            case ScriptOp::ExpectVisible: return isVisible(c.from);
            case ScriptOp::ExpectFile: return std::filesystem::is_regular_file(e_.documents.path(c.arg));
            case ScriptOp::ExpectNoFile: return !std::filesystem::exists(e_.documents.path(c.arg));
            case ScriptOp::Open: return open(c);
            case ScriptOp::Log: e_.events.emit("note " + c.arg); return true;
            case ScriptOp::Wheel: return touch(c, [&](Point p) { e_.input.wheel(p.x, p.y, c.dy, c.shift); });
        }
        return false;
    }

    // The object a `#ID` or `#ID@N` names: the topmost, or the N-th from the bottom.
    NodePtr nth(const ScriptTarget& t, bool shownOnly) const {
        const auto found = findById(e_.display.stagePtr(), t.id, shownOnly);
        if (found.empty()) return nullptr;
        if (t.index == 0) return found.back();
        return size_t(t.index) <= found.size() ? found[size_t(t.index) - 1] : nullptr;
    }

    std::optional<Point> locate(const ScriptTarget& t) const {
        if (!t.byId) return Point{t.x, t.y};
        const NodePtr node = nth(t, true);
        if (!node) return std::nullopt;
        return boundsCentre(*node);
    }

    // Shown, and some of it lies on the screen inside every container above it.
    bool isVisible(const ScriptTarget& t) const {
        const NodePtr node = nth(t, true);
        if (!node) return false;
        const ContentMetrics& m = e_.display.metrics();
        const Bounds screen{m.screenOriginX, m.screenOriginY, m.screenOriginX + m.actualWidth,
                            m.screenOriginY + m.actualHeight, false};
        return !clippedBounds(*node).intersect(screen).empty;
    }

    template <class Action>
    bool touch(const ScriptCommand& c, Action action) {
        const auto p = locate(c.from);
        if (!p) return false;
        action(*p);
        return true;
    }

    // A quick touch that makes no tap of its own, then the tap with the script's count.
    // The clock stays where it is; one frame at that time lets zero-delay work run.
    bool tap(const ScriptCommand& c) {
        const auto p = locate(c.from);
        if (!p) return false;
        e_.input.setSynthesizeTaps(false);
        e_.input.touchBegan(kTapFinger, p->x, p->y);
        e_.input.touchEnded(kTapFinger, p->x, p->y);
        e_.input.setSynthesizeTaps(true);
        e_.input.tap(p->x, p->y, c.number);
        e_.runFrame(e_.clock.frameTime());
        return true;
    }

    // Down at the start, one even step a frame over the time, up at the end.
    bool drag(const ScriptCommand& c) {
        const auto a = locate(c.from);
        const auto b = locate(c.to);
        if (!a || !b) return false;
        const int steps = std::max(1, int(std::ceil(c.ms / e_.frameMs() - 1e-9)));
        e_.input.touchBegan(kTapFinger, a->x, a->y);
        for (int i = 1; i <= steps; ++i) {
            e_.advance(c.ms / steps);
            const double f = double(i) / steps;
            e_.input.touchMoved(kTapFinger, a->x + (b->x - a->x) * f, a->y + (b->y - a->y) * f);
        }
        e_.input.touchEnded(kTapFinger, b->x, b->y);
        return true;
    }

    bool writeDump(const std::string& file) const {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << dumpTree(e_) << '\n';
        return bool(out.flush());
    }

    // As a screen that leads to SCREEN would: build, switch, drop the screen left behind.
    // SCREEN shown already is left for good first, so a fresh instance gets the record.
    bool open(const ScriptCommand& c) {
        if (!e_.screens.isRegistered(c.arg)) return false;
        if (e_.screens.current() == c.arg) e_.screens.dismissCurrent();
        e_.screens.loadScreen(c.arg, c.record.isNull());
        e_.screens.gotoScreen(c.arg, "crossFade", 0, c.record);
        e_.screens.removePreviousAfter(0);
        e_.runFrame(e_.clock.frameTime());
        return e_.screens.current() == c.arg;
    }

    Engine& e_;
    int failures_ = 0;
};

}  // namespace

ScriptResult ScriptRunner::runText(const std::string& text) {
    ScriptResult result;
    if (std::string error = checkScript(text); !error.empty()) {
        result.exitCode = 2;
        result.error = std::move(error);
        return result;
    }
    Run run(engine_);
    forEachCommand(text, [&](const ScriptCommand& c) { run.execute(c); });
    result.exitCode = run.failures() ? 1 : 0;
    return result;
}

bool readScriptFile(const std::string& path, std::string& text, std::string& error) {
    // O_NONBLOCK: opening a pipe must not wait for a writer before it is refused.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!fd || ::fstat(fd.get(), &st) != 0) {
        error = "cannot read the script " + path;
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "the script " + path + " is not a regular file";
        return false;
    }
    if (st.st_size > kMaxScriptBytes) {
        error = "the script " + path + " is larger than " + std::to_string(kMaxScriptBytes) + " bytes";
        return false;
    }
    text.clear();
    text.reserve(static_cast<size_t>(st.st_size));  // one block, not a doubling string
    char buf[65536];
    for (ssize_t n; (n = ::read(fd.get(), buf, sizeof buf)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        // A file that grows while it is read is cut off at the limit, never read for ever.
        if (n < 0 || static_cast<long long>(text.size()) + n > kMaxScriptBytes) {
            error = "cannot read the script " + path;
            return false;
        }
        text.append(buf, static_cast<size_t>(n));
    }
    return true;
}

ScriptResult ScriptRunner::runFile(const std::string& path) {
    std::string text, error;
    if (!readScriptFile(path, text, error)) return {2, error};
    return runText(text);
}

}  // namespace eng
