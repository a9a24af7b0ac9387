/*
 * Turns script text into ScriptCommands, one line at a time. forEachCommand strips the comment,
 * splits the line into Words, finds the command's parser in a table and lets it consume the words
 * while filling a ScriptCommand, which then goes to a callback. Parsers report errors by throwing
 * Malformed, which ends the pass and comes back as a message; an empty message means success.
 * Commands before a bad line have been handed over by then, so a caller that must not act on a
 * broken script runs checkScript first.
 */
#include "engine/automation/script_parse.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string_view>

namespace eng {
namespace {

// The cast matters: std::isspace is undefined for negative values, which the bytes of UTF-8 text
// can be.
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b])) ++b;
    while (e > b && isSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The text after the first `n` words.
std::string restAfter(const std::string& s, size_t n) {
    // Walks the original line instead of joining words again, so spacing inside the rest survives
    // as it was written.
    size_t i = 0;
    for (size_t k = 0; k < n; ++k) {
        while (i < s.size() && isSpace(s[i])) ++i;
        while (i < s.size() && !isSpace(s[i])) ++i;
    }
    return trim(s.substr(i));
}

// Thrown inside the parser only; parseScript turns it into the "line N: ..." message.
struct Malformed {
    std::string why;
};

double number(const std::string& w) {
    char* end = nullptr;
    const double v = std::strtod(w.c_str(), &end);
    // An empty word needs its own test, since strtod leaves end on the terminator for it. strtod
    // also accepts 'inf' and 'nan', hence isfinite.
    if (w.empty() || *end != '\0' || !std::isfinite(v)) throw Malformed{"bad number '" + w + "'"};
    return v;
}

int wholeNumber(const std::string& w, int min, int max) {
    // At most nine digits keep atoi within int. Signs and other characters give min - 1, so bad
    // text and values out of range share one error.
    const bool digits = !w.empty() && w.size() <= 9 && std::all_of(w.begin(), w.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
    });
    const int v = digits ? std::atoi(w.c_str()) : min - 1;
    if (v < min || v > max) throw Malformed{"bad number '" + w + "'"};
    return v;
}

double duration(const std::string& w) {
    const double v = number(w);
    if (v < 0) throw Malformed{"negative time '" + w + "'"};
    if (v > kMaxScriptMs) throw Malformed{"time '" + w + "' is longer than " + formatNumber(kMaxScriptMs, 0) + " ms"};
    return v;
}

// The words of one command line, consumed from the front.
class Words {
public:
    Words(std::vector<std::string> w, std::string line) : w_(std::move(w)), line_(std::move(line)) {}
    // A word starting with # ends the optional arguments: in 'tap #ok #note' the count stays 1 and
    // end() accepts the rest. next() does not stop at #, because targets start with it.
    bool more() const { return i_ < w_.size() && w_[i_][0] != '#'; }
    const std::string& next() {
        if (i_ >= w_.size()) throw Malformed{"missing argument"};
        return w_[i_++];
    }
    // Consumes two words for a point but one for an id, so what follows is read from the right
    // place in either form.
    ScriptTarget target() {
        ScriptTarget t;
        const std::string& first = next();
        if (first[0] != '#') {
            t.x = number(first);
            t.y = number(next());
            return t;
        }
        t.byId = true;
        t.id = first.substr(1);
        // The last @ splits off the number, so '#a@b@2' is id 'a@b' with index 2.
        if (const size_t at = t.id.rfind('@'); at != std::string::npos) {
            // Counting starts at 1, because the script runner reads index 0 as the topmost object.
            t.index = wholeNumber(t.id.substr(at + 1), 1, 1000000);
            t.id.resize(at);
        }
        // Tested after the cut, so '#' and '#@3' both fail.
        if (t.id.empty()) throw Malformed{"missing id in '" + first + "'"};
        return t;
    }
    // Everything after the command words consumed so far (free text, files, JSON).
    std::string rest() const { return restAfter(line_, i_); }
    void end() const {
        if (more()) throw Malformed{"unexpected '" + w_[i_] + "'"};
    }

private:
    std::vector<std::string> w_;
    std::string line_;
    size_t i_ = 0;
};

// Leaves the words unconsumed, so a parser that takes the rest of the line must not call end()
// afterwards.
std::string requiredRest(const Words& w) {
    std::string r = w.rest();
    if (r.empty()) throw Malformed{"missing argument"};
    return r;
}

void parseExpect(Words& w, ScriptCommand& c) {
    static const std::map<std::string, ScriptOp> kinds = {
        {"screen", ScriptOp::ExpectScreen},   {"exists", ScriptOp::ExpectExists}, {"missing", ScriptOp::ExpectMissing},
        {"visible", ScriptOp::ExpectVisible}, {"file", ScriptOp::ExpectFile},     {"nofile", ScriptOp::ExpectNoFile}};
    const std::string& kind = w.next();
    const auto it = kinds.find(kind);
    if (it == kinds.end()) throw Malformed{"unknown expectation '" + kind + "'"};
    c.op = it->second;
    if (c.op == ScriptOp::ExpectScreen) {
        c.arg = w.next();
    } else if (c.op == ScriptOp::ExpectFile || c.op == ScriptOp::ExpectNoFile) {
        c.arg = requiredRest(w);
        return;
    } else {
        c.from = w.target();
        if (!c.from.byId) throw Malformed{"expected #ID"};
    }
    w.end();
}

void parseOpen(Words& w, ScriptCommand& c) {
    c.arg = w.next();
    const std::string json = w.rest();
    if (json.empty()) return;
    auto record = Value::parse(json);
    if (!record || !record->isObject()) throw Malformed{"bad JSON record"};
    c.record = *record;
}

void parseFinger(Words& w, ScriptCommand& c, bool withTarget) {
    c.number = wholeNumber(w.next(), 0, 1000);
    if (withTarget) c.from = w.target();
    w.end();
}

// `wheel TARGET DY [shift]`
void parseWheel(Words& w, ScriptCommand& c) {
    c.from = w.target();
    c.dy = number(w.next());
    if (w.more()) {
        if (w.next() != "shift") throw Malformed{"expected 'shift'"};
        c.shift = true;
    }
    w.end();
}

using Parser = std::function<void(Words&, ScriptCommand&)>;

// Built on first use. The operation listed for 'expect' is only a placeholder, which parseExpect
// replaces with the kind it finds.
const std::map<std::string, std::pair<ScriptOp, Parser>>& commandTable() {
    static const std::map<std::string, std::pair<ScriptOp, Parser>> table = {
        {"wait",
         {ScriptOp::Wait,
          [](Words& w, ScriptCommand& c) {
              c.ms = duration(w.next());
              w.end();
          }}},
        {"tap",
         {ScriptOp::Tap,
          [](Words& w, ScriptCommand& c) {
              c.from = w.target();
              c.number = w.more() ? wholeNumber(w.next(), 1, 1000) : 1;
              w.end();
          }}},
        {"drag",
         {ScriptOp::Drag,
          [](Words& w, ScriptCommand& c) {
              c.from = w.target();
              c.to = w.target();
              c.ms = duration(w.next());
              w.end();
          }}},
        {"down", {ScriptOp::Down, [](Words& w, ScriptCommand& c) { parseFinger(w, c, true); }}},
        {"move", {ScriptOp::Move, [](Words& w, ScriptCommand& c) { parseFinger(w, c, true); }}},
        {"up", {ScriptOp::Up, [](Words& w, ScriptCommand& c) { parseFinger(w, c, true); }}},
        {"cancel", {ScriptOp::Cancel, [](Words& w, ScriptCommand& c) { parseFinger(w, c, false); }}},
        {"alert",
         {ScriptOp::Alert,
          [](Words& w, ScriptCommand& c) {
              c.number = wholeNumber(w.next(), 1, 1000);
              w.end();
          }}},
        {"screenshot", {ScriptOp::Screenshot, [](Words& w, ScriptCommand& c) { c.arg = requiredRest(w); }}},
        {"dump", {ScriptOp::Dump, [](Words& w, ScriptCommand& c) { c.arg = requiredRest(w); }}},
        {"expect", {ScriptOp::ExpectScreen, parseExpect}},
        {"open", {ScriptOp::Open, parseOpen}},
        {"wheel", {ScriptOp::Wheel, parseWheel}},
        {"log", {ScriptOp::Log, [](Words& w, ScriptCommand& c) { c.arg = requiredRest(w); }}},
    };
    return table;
}

}  // namespace

// Cuts a trailing comment only where # stands alone between spaces and outside double quotes: 'tap
// #ok # note' becomes 'tap #ok', while a # inside a JSON string stays.
std::string stripComment(const std::string& line) {
    std::string t = trim(line);
    if (!t.empty() && t[0] == '#') return "";
    bool quoted = false;
    for (size_t i = 0; i < t.size(); ++i) {
        // A backslash inside quotes hides the next character, so an escaped quote does not end the
        // string.
        if (t[i] == '\\' && quoted)
            ++i;
        else if (t[i] == '"')
            quoted = !quoted;
        else if (t[i] == '#' && !quoted && isSpace(t[i - 1]) && (i + 1 == t.size() || isSpace(t[i + 1])))
            return trim(t.substr(0, i));
    }
    return t;
}

std::string forEachCommand(std::string_view text, const std::function<void(const ScriptCommand&)>& each) {
    // Editors on some systems start a UTF-8 file with a byte-order mark.
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    int lineNo = 0;
    while (!text.empty()) {
        // The last line may lack its newline: find then gives npos, and the two uses of min keep
        // the cut inside the text.
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string raw(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        // Blank and comment lines count too, so the number matches the one an editor shows.
        ++lineNo;
        const std::string line = stripComment(raw);
        if (line.empty()) continue;
        ScriptCommand c;
        c.line = lineNo;
        c.text = line;
        Words w(words(line), line);
        try {
            const std::string name = w.next();
            const auto it = commandTable().find(name);
            if (it == commandTable().end()) throw Malformed{"unknown command '" + name + "'"};
            // Set before the parser runs, so that the parser may replace it.
            c.op = it->second.first;
            it->second.second(w, c);
        } catch (const Malformed& m) {
            return "line " + std::to_string(lineNo) + ": " + m.why + " in '" + line + "'";
        }
        // Outside the try block, so an exception from the callback is not reported as a malformed
        // line.
        each(c);
    }
    return "";
}

// Goes through the same parsers as a real run but keeps no command, so memory does not grow with
// their number.
std::string checkScript(std::string_view text) {
    return forEachCommand(text, [](const ScriptCommand&) {});
}

ParsedScript parseScript(const std::string& text) {
    ParsedScript out;
    out.error = forEachCommand(text, [&](const ScriptCommand& c) { out.commands.push_back(c); });
    // After an error the commands before the bad line are dropped, so the caller gets the whole
    // script or nothing.
    if (!out.ok()) out.commands.clear();
    return out;
}

}  // namespace eng
