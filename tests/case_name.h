#pragma once
// Names for the cases of parameterised tests, made from the values that tell them apart.
// GoogleTest takes letters, digits and underscores only; without a name a case is known by
// its index, or in CTest's list by the raw bytes of its parameter.

#include <cctype>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

namespace test_names {

// The parts joined by underscores; each run of other characters inside a part becomes
// one underscore ("pics/hat.png" -> "pics_hat_png").
inline std::string caseName(std::initializer_list<std::string_view> parts) {
    std::string name;
    for (std::string_view part : parts) {
        std::string word;
        for (char c : part) {
            if (std::isalnum(static_cast<unsigned char>(c))) {
                word += c;
            } else if (!word.empty() && word.back() != '_') {
                word += '_';
            }
        }
        while (!word.empty() && word.back() == '_') word.pop_back();
        if (word.empty()) continue;
        if (!name.empty()) name += '_';
        name += word;
    }
    return name;
}

// A number as a name's part: "-90" -> "Minus90", "4.2667" -> "4p2667".
inline std::string number(double value) {
    std::ostringstream text;
    text << value;
    std::string out;
    for (char c : text.str()) {
        if (c == '-') {
            out += "Minus";
        } else if (c == '.') {
            out += 'p';
        } else if (std::isalnum(static_cast<unsigned char>(c))) {
            out += c;  // an exponent's sign is dropped: "1e+15" -> "1e15"
        }
    }
    return out;
}

}  // namespace test_names
