#pragma once
// The script runner: one command a line, run against a live engine with the virtual
// clock. Exit codes: 0 every expect held, 1 one failed, 2 malformed script.
#include <string>

namespace eng {

class Engine;

struct ScriptResult {
    int exitCode = 0;
    std::string error;  ///< for exit code 2: "line N: ..."
};

/// The largest script file read: millions of commands.
constexpr long long kMaxScriptBytes = 64LL * 1024 * 1024;

/// Reads the script file `path` into `text`. Only a regular file of at most
/// kMaxScriptBytes is read (a device or pipe could be read for ever, a folder is none);
/// false with a message in `error` otherwise.
bool readScriptFile(const std::string& path, std::string& text, std::string& error);

class ScriptRunner {
public:
    explicit ScriptRunner(Engine& engine) : engine_(engine) {}
    ScriptResult runFile(const std::string& path);
    ScriptResult runText(const std::string& text);

private:
    Engine& engine_;
};

}  // namespace eng
