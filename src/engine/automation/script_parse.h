#pragma once
// The script language's commands, parsed and checked before anything runs: a malformed
// line stops the script before its first command.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"

namespace eng {

/// `X Y`, `#ID` (the topmost shown object with that id) or `#ID@N` (the N-th, from 1).
struct ScriptTarget {
    bool byId = false;
    double x = 0, y = 0;
    std::string id;
    int index = 0;  ///< 0: the topmost
};

enum class ScriptOp {
    Wait,
    Tap,
    Drag,
    Down,
    Move,
    Up,
    Cancel,
    Alert,
    Screenshot,
    Dump,
    ExpectScreen,
    ExpectExists,
    ExpectMissing,
    ExpectVisible,
    ExpectFile,
    ExpectNoFile,
    Open,
    Log,
    Wheel
};

struct ScriptCommand {
    ScriptOp op = ScriptOp::Wait;
    int line = 0;           ///< from 1
    std::string text;       ///< the command as written, without comment
    double ms = 0;          ///< wait, drag
    int number = 1;         ///< tap count, finger, alert button
    ScriptTarget from, to;  ///< from: every target; to: the end of a drag
    std::string arg;        ///< file, screen name, path or log text
    Value record;           ///< open: the record (null when none)
    double dy = 0;          ///< wheel: notches, positive away from the user
    bool shift = false;     ///< wheel: with Shift held (turns)
};

/// The longest `wait` or `drag`: an hour of play. Longer ones would keep a run going for
/// days (and a drag's step count past any whole number).
constexpr double kMaxScriptMs = 3600.0 * 1000;

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    std::string error;  ///< "line N: ..." when malformed
    bool ok() const { return error.empty(); }
};

/// Parses a whole script; a UTF-8 byte-order mark at its start is passed over.
ParsedScript parseScript(const std::string& text);

/// Parses a script one command at a time, handing each to `each` in order and keeping
/// none, so a script of millions of commands costs no more than its text. Returns the
/// error of the first malformed line ("line N: ...", the commands before it were handed
/// on), or "" when every line is sound.
std::string forEachCommand(std::string_view text, const std::function<void(const ScriptCommand&)>& each);

/// The error of the first malformed line of a script, or "" (nothing is kept).
std::string checkScript(std::string_view text);

/// The line without its comment: a line starting with `#`, or a `#` standing alone as a
/// word outside double quotes, starts one (`#ID` is a target, not a comment). After the
/// last argument of a command that takes words, any word starting with `#` starts one too.
std::string stripComment(const std::string& line);

}  // namespace eng
