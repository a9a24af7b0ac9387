#pragma once
// Support of the parents' corner tests: the gate's question read off the screen and
// answered, a temporary folder that stands for the user's own files, and a listing of a
// folder tree with every file's bytes.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/display/node.h"
#include "gallery_photos.h"
#include "harness.h"

namespace parents {

namespace fs = std::filesystem;

/// The digits as the gate writes them in German or in English (the test's own copy).
inline const std::map<std::string, int>& digitWords(bool german) {
    static const std::map<std::string, int> de = {{"null", 0}, {"eins", 1},  {"zwei", 2},   {"drei", 3}, {"vier", 4},
                                                  {"fünf", 5}, {"sechs", 6}, {"sieben", 7}, {"acht", 8}, {"neun", 9}};
    static const std::map<std::string, int> en = {{"zero", 0}, {"one", 1}, {"two", 2},   {"three", 3}, {"four", 4},
                                                  {"five", 5}, {"six", 6}, {"seven", 7}, {"eight", 8}, {"nine", 9}};
    return german ? de : en;
}

/// The question on the gate ("sieben, zwei, neun").
inline std::string gateWords(apptest::AppHarness& h) {
    auto t = eng::as<eng::Text>(h.find("gate_words"));
    return t ? t->text : std::string();
}

/// The digits the question asks for; empty when a word is not a digit word of the language.
inline std::vector<int> askedDigits(const std::string& words, bool german = true) {
    std::vector<int> digits;
    size_t start = 0;
    while (start <= words.size()) {
        size_t end = words.find(", ", start);
        const std::string word = words.substr(start, end == std::string::npos ? std::string::npos : end - start);
        auto it = digitWords(german).find(word);
        if (it == digitWords(german).end()) return {};
        digits.push_back(it->second);
        if (end == std::string::npos) break;
        start = end + 2;
    }
    return digits;
}

/// Taps `digits` on the gate's pad.
inline std::string typeDigits(const std::vector<int>& digits) {
    std::string s;
    for (int d : digits) s += "tap #gate_key_" + std::to_string(d) + "\nwait 50\n";
    return s;
}

/// Digits that are not the answer (each one off by one).
inline std::vector<int> wrongDigits(const std::vector<int>& answer) {
    std::vector<int> wrong = answer;
    for (int& d : wrong) d = (d + 1) % 10;
    return wrong;
}

/// Opens the gate and answers it rightly: the corner is shown afterwards.
inline void passGate(apptest::AppHarness& h) {
    ASSERT_EQ(h.run("open parental_gate\nwait 100"), 0);
    const auto digits = askedDigits(gateWords(h));
    ASSERT_EQ(digits.size(), 3u) << gateWords(h);
    ASSERT_EQ(h.run(typeDigits(digits) + "wait 200\nexpect screen parents_corner"), 0);
}

/// A documents folder of the test's own that outlives one app run (for restarts), removed
/// afterwards.
class KeptDocuments {
public:
    KeptDocuments() {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';  // parameterised names have one
        path_ = fs::temp_directory_path() / ("tidewisp_docs_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~KeptDocuments() {
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    KeptDocuments(const KeptDocuments&) = delete;
    KeptDocuments& operator=(const KeptDocuments&) = delete;
    const fs::path& path() const { return path_; }
    /// Options of a run in this folder, its wall clock starting at `clock`.
    apptest::HarnessOptions options(const std::string& clock = "2026-06-01 10:00:00") const {
        apptest::HarnessOptions o;
        o.documents = path_.string();
        o.clock = clock;
        return o;
    }

private:
    fs::path path_;
};

/// Every regular file under `root` (relative path → bytes).
inline std::map<std::string, std::string> filesUnder(const fs::path& root) {
    std::map<std::string, std::string> out;
    if (!fs::exists(root)) return out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) out[fs::relative(e.path(), root).string()] = galleryphotos::readBytes(e.path());
    return out;
}

/// A temporary folder for the user's own files (home and pictures), set as HOME and
/// XDG_PICTURES_DIR while it lives (no user-dirs.dirs, the clock in UTC) and removed afterwards.
class UserFolders {
public:
    UserFolders() {
        root_ = fs::temp_directory_path() / ("tidewisp_user_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(home());
        fs::create_directories(pictures());
        saved("HOME");
        saved("XDG_PICTURES_DIR");
        saved("XDG_CONFIG_HOME");
        saved("TZ");
        ::setenv("HOME", home().c_str(), 1);
        ::setenv("XDG_PICTURES_DIR", pictures().c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    ~UserFolders() {
        for (const auto& [name, value] : saved_)
            if (value.second)
                ::setenv(name.c_str(), value.first.c_str(), 1);
            else
                ::unsetenv(name.c_str());
        ::tzset();
        fs::remove_all(root_);
    }
    UserFolders(const UserFolders&) = delete;
    UserFolders& operator=(const UserFolders&) = delete;

    fs::path root() const { return root_; }
    fs::path home() const { return root_ / "home"; }
    fs::path pictures() const { return root_ / "pictures"; }
    fs::path kept() const { return pictures() / "Tidewisp"; }

private:
    void saved(const std::string& name) {
        const char* v = std::getenv(name.c_str());
        saved_[name] = {v ? v : "", v != nullptr};
    }
    fs::path root_;
    std::map<std::string, std::pair<std::string, bool>> saved_;
};

}  // namespace parents
