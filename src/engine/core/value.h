#pragma once
// A small JSON-like value: screen parameter records, script arguments, the tree dump.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace eng {

class Value {
public:
    using Object = std::vector<std::pair<std::string, Value>>;  ///< keeps insertion order
    using Array = std::vector<Value>;

    Value() = default;  ///< null
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    Value(int n) : v_(double(n)) {}
    Value(double n) : v_(n) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    static Value object() {
        Value v;
        v.v_ = Object{};
        return v;
    }
    static Value array() {
        Value v;
        v.v_ = Array{};
        return v;
    }

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isBool() const { return std::holds_alternative<bool>(v_); }
    bool isNumber() const { return std::holds_alternative<double>(v_); }
    bool isString() const { return std::holds_alternative<std::string>(v_); }
    bool isObject() const { return std::holds_alternative<Object>(v_); }
    bool isArray() const { return std::holds_alternative<Array>(v_); }

    bool asBool(bool fallback = false) const;
    double asNumber(double fallback = 0) const;
    const std::string& asString() const;  ///< empty string when not a string

    /// Object access. `get` returns null when absent or when this is not an object.
    bool has(const std::string& key) const;
    const Value& get(const std::string& key) const;
    void set(const std::string& key, Value v);  ///< turns a null into an object
    void erase(const std::string& key);
    const Object& items() const;

    /// Array access.
    void push(Value v);  ///< turns a null into an array
    const Array& elements() const;
    size_t size() const;

    /// Compact JSON, keys in insertion order; numbers with up to 6 significant decimals.
    std::string toJson() const;
    /// Parses JSON text; std::nullopt on malformed input.
    static std::optional<Value> parse(const std::string& text);

    bool operator==(const Value& o) const { return v_ == o.v_; }

private:
    std::variant<std::monostate, bool, double, std::string, Object, Array> v_;
};

/// Formats a number the way the dump and the event log write them (no trailing zeros).
std::string formatNumber(double n, int decimals = 4);

}  // namespace eng
