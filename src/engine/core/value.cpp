/*
 * Converts between JSON text and a variant-based value, and gives tolerant access to what the
 * value holds. Parsing moves one cursor forward through the text, and the first failure travels up
 * as an empty optional, so a partial tree never comes out. Writing visits the variant and goes
 * back through toJson for nested items, with strings and numbers passing through the escaping and
 * formatting helpers. Reading as the wrong type gives a fallback or a shared empty object, while
 * set and push replace a value of another type with a fresh container.
 */
#include "engine/core/value.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {

namespace {

// One shared null gives get() something to return by reference when a key is absent.
const Value& nullValue() {
    static const Value v;
    return v;
}

// ---- writing -------------------------------------------------------------------------

void stripTrailingZeros(std::string& s) {
    // Without a point the zeros are significant: "100" must not shrink to "1".
    if (s.find('.') == std::string::npos) return;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // "2.000" is "2." after the loop, so the bare point goes too.
    if (!s.empty() && s.back() == '.') s.pop_back();
}

// Length of the well-formed UTF-8 sequence at s[i] (1 to 4 bytes), 0 when there is none:
// stray continuation bytes, overlong forms, surrogates and code points past U+10FFFF.
size_t utf8Length(const std::string& s, size_t i) {
    // Past the end this yields 0, which is no continuation byte, so a sequence cut off by the end
    // of the string fails the range checks below without a separate length test.
    const auto byte = [&](size_t k) { return i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0u; };
    const unsigned c = byte(0);
    const auto tail = [&](size_t k) { return (byte(k) & 0xC0) == 0x80; };
    if (c < 0x80) return 1;
    // Starts at C2 because C0 and C1 could only begin overlong forms.
    if (c >= 0xC2 && c <= 0xDF) return tail(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        // The second byte carries the special cases: after E0 anything below A0 would be overlong,
        // and after ED anything above 9F would be a surrogate.
        const unsigned lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
        return byte(1) >= lo && byte(1) <= hi && tail(2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        // Likewise F0 needs at least 90 to reach U+10000, and F4 must stop at 8F to stay within
        // U+10FFFF.
        const unsigned lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
        return byte(1) >= lo && byte(1) <= hi && tail(2) && tail(3) ? 4 : 0;
    }
    return 0;
}

void writeString(const std::string& s, std::string& out) {
    out += '"';
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // 1 means plain ASCII, 0 a malformed byte; longer sequences are copied whole and
        // unescaped.
        const size_t n = utf8Length(s, i);
        if (n > 1) {
            out.append(s, i, n);
            i += n;
            continue;
        }
        // A malformed byte is stepped over alone, so a good sequence right after it is still
        // recognised.
        ++i;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                // Control characters, and bytes that are no UTF-8 (a file name in another
                // encoding), are escaped; a stray byte reads as its Latin-1 character,
                // so the text stays valid UTF-8 JSON whatever it holds.
                if (c < 0x20 || n == 0) {
                    // A byte needs six characters in this form plus the terminator, so eight are
                    // enough.
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += char(c);
                }
        }
    }
    out += '"';
}

std::string jsonNumber(double n) {
    std::string s = formatNumber(n, 6);
    // A tiny non-zero value would print as "0"; keep it visible in exponent form instead.
    if (s == "0" && n != 0 && std::isfinite(n)) {
        // 1e-7 becomes "1e-07", which the parser's exponent branch reads back. -1e-7 gets here as
        // well, since formatNumber turns "-0" into "0".
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.6g", n);
        s = buf;
    }
    return s;
}

// ---- parsing -------------------------------------------------------------------------

/// Recursive-descent JSON reader. Nesting is bounded so hostile input cannot exhaust
/// the stack.
class Parser {
public:
    explicit Parser(const std::string& t) : t_(t) {}

    std::optional<Value> document() {
        skipSpace();
        auto v = value(0);
        if (!v) return std::nullopt;
        skipSpace();
        // Anything left after the value fails the parse, so "1 2" is rejected rather than read as
        // 1.
        if (i_ != t_.size()) return std::nullopt;
        return v;
    }

private:
    // The top value has depth 0 and each container adds one: a value at depth 256 is still read,
    // one at 257 fails the whole parse.
    static constexpr int kMaxDepth = 256;

    void skipSpace() {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r')) ++i_;
    }
    // Leaves the cursor alone on a mismatch, so callers can try one character after another.
    bool eat(char c) {
        if (i_ < t_.size() && t_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    bool word(const char* w) {
        size_t n = std::char_traits<char>::length(w);
        // compare stops at the end of the text, so a cut-off "tru" is just a mismatch. It needs i_
        // no greater than the size, which holds because the cursor only moves past bytes already
        // checked.
        if (t_.compare(i_, n, w) != 0) return false;
        i_ += n;
        return true;
    }

    // Chooses the rule by the first byte. Callers skip white space beforehand; an unknown
    // character ends up in number(), which fails for want of a digit.
    std::optional<Value> value(int depth) {
        if (depth > kMaxDepth || i_ >= t_.size()) return std::nullopt;
        char c = t_[i_];
        if (c == '{') return object(depth);
        if (c == '[') return array(depth);
        if (c == '"') {
            auto s = string();
            if (!s) return std::nullopt;
            return Value(std::move(*s));
        }
        if (word("true")) return Value(true);
        if (word("false")) return Value(false);
        if (word("null")) return Value();
        return number();
    }

    std::optional<Value> object(int depth) {
        ++i_;  // '{'
        Value v = Value::object();
        skipSpace();
        // The empty object is settled before the loop, which demands a key on every round; that is
        // why a comma before the closing brace is an error.
        if (eat('}')) return v;
        for (;;) {
            skipSpace();
            if (i_ >= t_.size() || t_[i_] != '"') return std::nullopt;
            auto key = string();
            if (!key) return std::nullopt;
            skipSpace();
            if (!eat(':')) return std::nullopt;
            skipSpace();
            auto item = value(depth + 1);
            if (!item) return std::nullopt;
            // A repeated key overwrites in place: {"a":1,"b":2,"a":3} gives a = 3 followed by b =
            // 2.
            v.set(*key, std::move(*item));
            skipSpace();
            if (eat('}')) return v;
            if (!eat(',')) return std::nullopt;
        }
    }

    std::optional<Value> array(int depth) {
        ++i_;  // '['
        Value v = Value::array();
        skipSpace();
        if (eat(']')) return v;
        for (;;) {
            skipSpace();
            // After a trailing comma this meets the closing bracket, which starts no value, so
            // "[1,]" fails.
            auto item = value(depth + 1);
            if (!item) return std::nullopt;
            v.push(std::move(*item));
            skipSpace();
            if (eat(']')) return v;
            if (!eat(',')) return std::nullopt;
        }
    }

    // Picks the shortest form for the code point: U+20AC falls in the three-byte branch and gives
    // E2 82 AC. Surrogates do not arrive here, as escapedCodePoint joins or rejects them.
    static void appendUtf8(uint32_t cp, std::string& out) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }

    std::optional<uint32_t> hex4() {
        // Checking for all four digits at once lets the loop read without a bounds test.
        if (i_ + 4 > t_.size()) return std::nullopt;
        uint32_t cp = 0;
        for (int k = 0; k < 4; ++k) {
            char c = t_[i_++];
            cp <<= 4;
            if (c >= '0' && c <= '9')
                cp |= uint32_t(c - '0');
            else if (c >= 'a' && c <= 'f')
                cp |= uint32_t(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                cp |= uint32_t(c - 'A' + 10);
            else
                return std::nullopt;
        }
        return cp;
    }

    std::optional<uint32_t> escapedCodePoint() {
        auto hi = hex4();
        if (!hi) return std::nullopt;
        if (*hi >= 0xDC00 && *hi <= 0xDFFF) return std::nullopt;  // lone low surrogate
        if (*hi < 0xD800 || *hi > 0xDBFF) return hi;
        // A high surrogate counts only with an escaped low one right behind it.
        if (!word("\\u")) return std::nullopt;
        auto lo = hex4();
        if (!lo || *lo < 0xDC00 || *lo > 0xDFFF) return std::nullopt;
        // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
        return 0x10000 + ((*hi - 0xD800) << 10) + (*lo - 0xDC00);
    }

    std::optional<std::string> string() {
        ++i_;  // opening quote
        std::string out;
        while (i_ < t_.size()) {
            unsigned char c = static_cast<unsigned char>(t_[i_++]);
            if (c == '"') return out;
            // JSON allows control characters in strings only as escapes. Bytes from 0x80 up are
            // copied as they are; writeString deals with malformed ones on output.
            if (c < 0x20) return std::nullopt;
            if (c != '\\') {
                out += char(c);
                continue;
            }
            if (i_ >= t_.size()) return std::nullopt;
            char e = t_[i_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    auto cp = escapedCodePoint();
                    if (!cp) return std::nullopt;
                    appendUtf8(*cp, out);
                    break;
                }
                default: return std::nullopt;
            }
        }
        // The text ended before the closing quote.
        return std::nullopt;
    }

    bool digits() {
        size_t start = i_;
        while (i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9') ++i_;
        return i_ > start;
    }

    std::optional<Value> number() {
        size_t start = i_;
        eat('-');
        // No further digits are taken after a leading zero, so "012" stops at "12" and the caller
        // fails on what is left.
        if (eat('0')) {
            // a leading zero stands alone
        } else if (!digits()) {
            return std::nullopt;
        }
        if (eat('.') && !digits()) return std::nullopt;
        if (i_ < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E')) {
            ++i_;
            // At most one sign is accepted; in "1e+-5" the minus then makes digits() fail.
            if (!eat('+')) eat('-');
            if (!digits()) return std::nullopt;
        }
        // strtod sees only the slice matched above, so spellings it knows beyond JSON, such as hex
        // or "inf", do not get through. 1e999 overflows to infinity, which is written back as
        // null.
        std::string text = t_.substr(start, i_ - start);
        return Value(std::strtod(text.c_str(), nullptr));
    }

    // A reference, not a copy: the text must outlive the parser.
    const std::string& t_;
    size_t i_ = 0;
};

}  // namespace

bool Value::asBool(bool fallback) const {
    // No conversion between types: a number 1 yields the fallback, not true.
    if (auto b = std::get_if<bool>(&v_)) return *b;
    return fallback;
}

double Value::asNumber(double fallback) const {
    if (auto n = std::get_if<double>(&v_)) return *n;
    return fallback;
}

const std::string& Value::asString() const {
    static const std::string empty;
    if (auto s = std::get_if<std::string>(&v_)) return *s;
    return empty;
}

bool Value::has(const std::string& key) const {
    // items() is empty for anything but an object, so no type check is needed here.
    for (const auto& [k, v] : items())
        if (k == key) return true;
    return false;
}

// The reference points into this value, so changing the object can leave it dangling.
const Value& Value::get(const std::string& key) const {
    for (const auto& [k, v] : items())
        if (k == key) return v;
    return nullValue();
}

void Value::set(const std::string& key, Value v) {
    // Whatever other type was held, not just null, is discarded here.
    if (!isObject()) v_ = Object{};
    auto& obj = std::get<Object>(v_);
    for (auto& [k, old] : obj) {
        if (k == key) {
            // Assigning in place keeps the key's position in the output and keeps keys unique.
            old = std::move(v);
            return;
        }
    }
    obj.emplace_back(key, std::move(v));
}

void Value::erase(const std::string& key) {
    auto* obj = std::get_if<Object>(&v_);
    if (!obj) return;
    for (auto it = obj->begin(); it != obj->end(); ++it) {
        if (it->first == key) {
            // The erase invalidates the iterator, so the loop must end here; one removal is enough
            // because set() keeps keys unique.
            obj->erase(it);
            return;
        }
    }
}

const Value::Object& Value::items() const {
    static const Object empty;
    if (auto o = std::get_if<Object>(&v_)) return *o;
    return empty;
}

void Value::push(Value v) {
    // As in set(), a value of another type is dropped first.
    if (!isArray()) v_ = Array{};
    std::get<Array>(v_).push_back(std::move(v));
}

const Value::Array& Value::elements() const {
    static const Array empty;
    if (auto a = std::get_if<Array>(&v_)) return *a;
    return empty;
}

size_t Value::size() const {
    if (auto a = std::get_if<Array>(&v_)) return a->size();
    if (auto o = std::get_if<Object>(&v_)) return o->size();
    // Scalars count as 0, strings included.
    return 0;
}

std::string Value::toJson() const {
    std::string out;
    // std::visit picks the overload for the type held, so a new alternative in the variant needs
    // one here too.
    struct Writer {
        std::string& out;
        void operator()(std::monostate) { out += "null"; }
        void operator()(bool b) { out += b ? "true" : "false"; }
        void operator()(double n) { out += jsonNumber(n); }
        void operator()(const std::string& s) { writeString(s, out); }
        void operator()(const Object& o) {
            out += '{';
            bool first = true;
            for (const auto& [k, v] : o) {
                if (!first) out += ',';
                first = false;
                writeString(k, out);
                out += ':';
                out += v.toJson();
            }
            out += '}';
        }
        void operator()(const Array& a) {
            out += '[';
            for (size_t i = 0; i < a.size(); ++i) {
                if (i) out += ',';
                out += a[i].toJson();
            }
            out += ']';
        }
    };
    std::visit(Writer{out}, v_);
    return out;
}

std::optional<Value> Value::parse(const std::string& text) { return Parser(text).document(); }

std::string formatNumber(double n, int decimals) {
    // JSON has no spelling for these; "null" keeps a dump parseable.
    if (!std::isfinite(n)) return "null";
    if (decimals < 0) decimals = 0;
    if (decimals > 17) decimals = 17;
    // The largest double has 309 digits before the point; with sign, point, 17 decimals and
    // terminator that makes 329, which fits.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, n);
    std::string s = buf;
    stripTrailingZeros(s);
    // -0.00001 at four decimals prints as "-0.0000" and is stripped to "-0".
    if (s == "-0") s = "0";
    return s;
}

}  // namespace eng
