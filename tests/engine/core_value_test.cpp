/*
 * Checks Value as a JSON reader, writer and container, mostly by comparing the exact text it
 * writes. Parsing gives an optional-like result that is empty for malformed input, so tests assert
 * it before looking inside. Values built in code start as null and become an object or an array on
 * first use, and reading one as the wrong type yields a fallback instead of failing. The number
 * formatter is tested on its own at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/value.h"

using eng::Value;

namespace {

struct Canonical {
    const char* in;
    const char* out;
};

TEST(Value, ParsesAndWritesCanonicalJson) {
    // Keys keep their order, b before a, while spacing goes. Numbers are rewritten: 1.23456789 is
    // rounded to 1.234568, -0.0 loses its sign, and 1e-7 keeps an exponent instead of becoming 0.
    const Canonical cases[] = {
        {R"({"b":1,"a":[true,false,null],"s":"x\"y"})", R"({"b":1,"a":[true,false,null],"s":"x\"y"})"},
        {R"( { "z" : 1 , "y" : { "x" : [ ] } } )", R"({"z":1,"y":{"x":[]}})"},
        {"[3, 0.5, 1.23456789, -0.0, 2.50, 1e3, -12]", "[3,0.5,1.234568,0,2.5,1000,-12]"},
        {"[1e-7]", "[1e-07]"},
        {R"("line\nbreak\ttab\u0001")", R"("line\nbreak\ttab\u0001")"},
        {R"("\/")", R"("/")"},
    };
    for (const auto& c : cases) {
        auto v = Value::parse(c.in);
        ASSERT_TRUE(v) << c.in;
        EXPECT_EQ(v->toJson(), c.out) << c.in;
    }
}

TEST(Value, DecodesUnicodeEscapesToUtf8) {
    auto v = Value::parse(R"(["\u00e9", "\ud83d\ude00", "ä"])");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->elements()[0].asString(), "\xC3\xA9");
    // The two escapes are one surrogate pair: 0xD83D and 0xDE00 combine to U+1F600, which takes
    // four bytes in UTF-8. Encoding each half by itself would give invalid text.
    EXPECT_EQ(v->elements()[1].asString(), "\xF0\x9F\x98\x80");
    EXPECT_EQ(v->elements()[2].asString(), "\xC3\xA4");
    // Non-ASCII text is written through unchanged, so it reads back the same.
    EXPECT_EQ(Value::parse(v->toJson()), v);
}

// Strings are bytes (file names among them); what is no UTF-8 is escaped, a stray byte as
// its Latin-1 character, so the JSON written is always valid UTF-8 and parses back.
TEST(Value, WritesBytesThatAreNoUtf8AsEscapes) {
    const Canonical cases[] = {
        {"caf\xE9.png", "\"caf\\u00e9.png\""},                     // Latin-1
        {"\xC3\xA9", "\"\xC3\xA9\""},                              // UTF-8 stays as it is
        {"\xC3", "\"\\u00c3\""},                                   // a sequence cut short
        {"\x80x", "\"\\u0080x\""},                                 // a lone continuation byte
        {"\xC0\xAF", "\"\\u00c0\\u00af\""},                        // overlong "/"
        {"\xED\xA0\x80", "\"\\u00ed\\u00a0\\u0080\""},             // a surrogate
        {"\xF4\x90\x80\x80", "\"\\u00f4\\u0090\\u0080\\u0080\""},  // past U+10FFFF
        {"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},
    };
    for (const auto& c : cases) {
        const std::string json = Value(std::string(c.in)).toJson();
        EXPECT_EQ(json, c.out) << c.in;
        EXPECT_TRUE(Value::parse(json)) << json;
    }
}

TEST(Value, RejectsMalformedText) {
    const char* cases[] = {
        "",    "{",       "[1,]",    R"({"a" 1})", R"({"a":1,})", "01",          "1.",       "-",     ".5", "tru",
        "nul", R"("abc)", R"("\x")", "[1] x",      R"("\ud800")", R"("\udc00")", "\"a\nb\"", "{1:2}", "+1",
    };
    for (const char* c : cases) EXPECT_FALSE(Value::parse(c)) << c;
    EXPECT_FALSE(Value::parse(std::string(100000, '[')));  // nesting is bounded
}

TEST(Value, ObjectKeepsInsertionOrderAndReplacesInPlace) {
    Value v;  // null turns into an object on set
    v.set("char", "elfe_01");
    v.set("sceneIndex", 3);
    v.set("isUnderwater", false);
    // Setting an existing key changes its value but not its place, so char stays first.
    v.set("char", "elfe_02");
    EXPECT_EQ(v.toJson(), R"({"char":"elfe_02","sceneIndex":3,"isUnderwater":false})");
    v.erase("sceneIndex");
    EXPECT_EQ(v.toJson(), R"({"char":"elfe_02","isUnderwater":false})");
    EXPECT_TRUE(v.has("char"));
    EXPECT_FALSE(v.has("sceneIndex"));
    EXPECT_TRUE(v.get("missing").isNull());
    EXPECT_EQ(v.size(), 2u);
}

TEST(Value, AccessorsFallBackOnTheWrongType) {
    Value n(4.5), s("text"), b(true);
    EXPECT_EQ(n.asString(), "");
    EXPECT_EQ(s.asNumber(7), 7);
    EXPECT_EQ(b.asNumber(-1), -1);
    EXPECT_TRUE(n.asBool(true));
    EXPECT_FALSE(s.asBool());
    EXPECT_TRUE(n.get("x").isNull());
    EXPECT_TRUE(s.elements().empty());
    EXPECT_TRUE(b.items().empty());
    Value a;
    a.push(1);
    a.push("two");
    EXPECT_EQ(a.toJson(), R"([1,"two"])");
}

TEST(FormatNumber, WritesWithoutTrailingZeros) {
    struct Case {
        double n;
        int decimals;
        const char* out;
    };
    // The decimals are an upper limit. -0.00001 rounds to zero and must not print as -0, 480 with
    // no decimals must keep its own last zero, and NAN becomes null because JSON has no such
    // number.
    const Case cases[] = {
        {1.23456, 4, "1.2346"}, {2.0, 4, "2"},   {-0.00001, 4, "0"},     {0.1 + 0.2, 4, "0.3"}, {1e6, 2, "1000000"},
        {-3.25, 4, "-3.25"},    {480, 0, "480"}, {4.26667, 4, "4.2667"}, {NAN, 4, "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::formatNumber(c.n, c.decimals), c.out) << c.n;
}

}  // namespace
