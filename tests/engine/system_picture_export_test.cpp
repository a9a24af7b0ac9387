// Keeping pictures in a desktop folder: every picture arrives with its bytes under a name
// that was free, nothing there is replaced or reached through a link, names that would
// leave the folder are refused, and the folder follows XDG_PICTURES_DIR, else ~/Pictures.
#include <gtest/gtest.h>
#include "case_name.h"
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "engine/engine.h"
#include "engine/system/picture_export.h"

namespace fs = std::filesystem;

namespace {

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

class FolderExport : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("tw_export_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    eng::KeepResult keep(const std::vector<eng::KeptPicture>& pictures) {
        std::optional<eng::KeepResult> got;
        eng::newFolderPictureExport((root / "Tidewisp").string())->keep(pictures, [&](const eng::KeepResult& r) {
            got = r;
        });
        EXPECT_TRUE(got.has_value());
        return got.value_or(eng::KeepResult{});
    }
    std::map<std::string, std::string> files() {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file() || e.is_symlink()) out[fs::relative(e.path(), root).string()] = read(e.path());
        return out;
    }
    fs::path root;
};

TEST_F(FolderExport, PicturesArriveWithTheirBytesUnderFreeNames) {
    fs::create_directories(root / "Tidewisp");
    std::ofstream(root / "Tidewisp" / "a.png") << "already there";
    const auto r = keep({{"a.png", "first"}, {"a.png", "second"}, {"b", "no extension"}});
    EXPECT_EQ(r.kept, 3);
    EXPECT_EQ(r.place, (root / "Tidewisp").string());
    EXPECT_EQ(r.names, (std::vector<std::string>{"a_1.png", "a_2.png", "b"}));
    EXPECT_EQ(files(), (std::map<std::string, std::string>{{"Tidewisp/a.png", "already there"},
                                                           {"Tidewisp/a_1.png", "first"},
                                                           {"Tidewisp/a_2.png", "second"},
                                                           {"Tidewisp/b", "no extension"}}));
}

TEST_F(FolderExport, ALinkUnderTheNameIsNeitherFollowedNorReplaced) {
    fs::create_directories(root / "Tidewisp");
    std::ofstream(root / "target.txt") << "elsewhere";
    fs::create_symlink(root / "target.txt", root / "Tidewisp" / "a.png");
    const auto r = keep({{"a.png", "picture"}});
    EXPECT_EQ(r.names, std::vector<std::string>{"a_1.png"});
    EXPECT_EQ(read(root / "target.txt"), "elsewhere");
    EXPECT_TRUE(fs::is_symlink(root / "Tidewisp" / "a.png"));
}

TEST_F(FolderExport, NamesThatLeaveTheFolderAreRefused) {
    const auto r = keep({{"../escape.png", "x"}, {"..", "x"}, {"", "x"}, {"sub/a.png", "x"}, {"ok.png", "y"}});
    EXPECT_EQ(r.kept, 1);
    EXPECT_EQ(files(), (std::map<std::string, std::string>{{"Tidewisp/ok.png", "y"}}));
}

TEST_F(FolderExport, AnEngineKeepsInTheFolderItsAppNamesAmongTheUsersPictures) {
    const char* was = std::getenv("XDG_PICTURES_DIR");
    const std::optional<std::string> saved = was ? std::optional<std::string>(was) : std::nullopt;
    ::setenv("XDG_PICTURES_DIR", root.c_str(), 1);
    eng::EngineConfig c;
    c.app.exportFolderName = "Mine";
    eng::Engine engine(c);
    std::optional<eng::KeepResult> got;
    engine.pictureExport->keep({{"a.png", "x"}}, [&](const eng::KeepResult& r) { got = r; });
    if (saved)
        ::setenv("XDG_PICTURES_DIR", saved->c_str(), 1);
    else
        ::unsetenv("XDG_PICTURES_DIR");
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->place, (root / "Mine").string());
    EXPECT_EQ(files(), (std::map<std::string, std::string>{{"Mine/a.png", "x"}}));
}

struct FolderCase {
    const char* xdg;   // nullptr: unset
    const char* home;  // nullptr: unset
    std::string expected;
};

class DesktopFolder : public ::testing::TestWithParam<FolderCase> {
protected:
    void SetUp() override {
        save("XDG_PICTURES_DIR");
        save("HOME");
    }
    void TearDown() override {
        for (auto& [name, v] : saved_)
            if (v)
                ::setenv(name.c_str(), v->c_str(), 1);
            else
                ::unsetenv(name.c_str());
    }
    static void set(const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }

private:
    void save(const char* name) {
        const char* v = std::getenv(name);
        saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST_P(DesktopFolder, FollowsTheUsersPicturesFolder) {
    set("XDG_PICTURES_DIR", GetParam().xdg);
    set("HOME", GetParam().home);
    EXPECT_EQ(eng::desktopPicturesFolder("Tidewisp"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Environment, DesktopFolder,
                         ::testing::Values(FolderCase{"/data/Bilder", "/home/a", "/data/Bilder/Tidewisp"},
                                           FolderCase{"relative/pics", "/home/a", "/home/a/Pictures/Tidewisp"},
                                           FolderCase{nullptr, "/home/a", "/home/a/Pictures/Tidewisp"},
                                           FolderCase{nullptr, nullptr, ""}),
                         [](const auto& testCase) {
                             const auto& c = testCase.param;
                             return test_names::caseName({c.xdg ? std::string("Pictures_") + c.xdg : "NoPicturesFolder",
                                                          c.home ? std::string("Home_") + c.home : "NoHome"});
                         });

}  // namespace
