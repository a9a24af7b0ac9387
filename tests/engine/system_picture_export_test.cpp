// Keeping pictures in a desktop folder: every picture arrives with its bytes under a name
// that was free (a photo's named by its date and time), nothing there is replaced or
// reached through a link, names that would leave the folder are refused, a copy killed
// half-way never appears under a picture's name, and the folder follows the desktop's
// user-dirs.dirs, else XDG_PICTURES_DIR, else ~/Pictures.
#include <gtest/gtest.h>
#include "case_name.h"
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "engine/engine.h"
#include "engine/system/picture_export.h"

namespace fs = std::filesystem;

namespace {

// Runs the folder export and the lookup of the desktop's pictures folder against temporary
// directories and a controlled environment. The export tests hand over name and byte pairs, then
// compare the reported names and the whole tree on disk with what is expected. The lookup tests
// set environment variables, and in one suite a user-dirs.dirs file, then compare the resulting
// path. Environment variables and the time zone belong to the whole process, so tests that change
// them save the old values and restore them.
std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

class FolderExport : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep simultaneous runs out of each other's folders.
        root = fs::temp_directory_path() / ("tw_export_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Exports into root/Tidewisp and hands back the result. The callback writes to a local by
    // reference, so it has to run before keep() returns; if it hasn't, the expectation fails and
    // an empty result comes back.
    eng::KeepResult keep(const std::vector<eng::KeptPicture>& pictures) {
        std::optional<eng::KeepResult> got;
        eng::newFolderPictureExport((root / "Tidewisp").string(), "Tidewisp")
            ->keep(pictures, [&](const eng::KeepResult& r) { got = r; });
        EXPECT_TRUE(got.has_value());
        return got.value_or(eng::KeepResult{});
    }
    // Maps each path relative to the root to its contents. Links are listed too, with the bytes of
    // their target, so a stray link would show up in a comparison. Linked folders are not
    // descended into.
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
    // "a.png" is taken on disk, so the first picture becomes "a (2).png"; that name is then taken
    // within the same batch, so the second gets 3. The number goes before the extension, and "b"
    // has none.
    EXPECT_EQ(r.names, (std::vector<std::string>{"a (2).png", "a (3).png", "b"}));
    EXPECT_EQ(files(), (std::map<std::string, std::string>{{"Tidewisp/a.png", "already there"},
                                                           {"Tidewisp/a (2).png", "first"},
                                                           {"Tidewisp/a (3).png", "second"},
                                                           {"Tidewisp/b", "no extension"}}));
}

// Local time as the desktop shows it; the photos' stored names are epoch seconds.
class InUtc {
public:
    // Switches the process to UTC for the lifetime of the object; the destructor restores the
    // previous zone even when an assertion leaves the test early.
    InUtc() {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    ~InUtc() {
        if (saved_)
            ::setenv("TZ", saved_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    // A copy would restore the old zone a second time, possibly while another object still relies
    // on UTC.
    InUtc(const InUtc&) = delete;
    InUtc& operator=(const InUtc&) = delete;

private:
    // Empty when TZ was unset, so the destructor unsets it rather than setting an empty value.
    std::optional<std::string> saved_;
};

TEST_F(FolderExport, PhotosAreNamedByTheirDateAndTime) {
    InUtc utc;
    // 1798884903 is 2027-01-02 10:15:03 UTC; "_1" is the second photo of that second.
    const auto r = keep({{"1798884903.png", "a"},
                         {"1798884903.png", "a again"},
                         {"1798884903_1.png", "b"},
                         {"1798884904.jpg", "c"},
                         {"17988849x3.png", "not a time"},
                         {"1798884903_x.png", "not a time either"}});
    // The "_1" photo shares its second with the first two, so it takes the next free number, 3,
    // rather than one derived from its suffix. The last two names are not digits with an optional
    // numeric suffix and keep their own form.
    EXPECT_EQ(r.names,
              (std::vector<std::string>{"Tidewisp 2027-01-02 10.15.03.png", "Tidewisp 2027-01-02 10.15.03 (2).png",
                                        "Tidewisp 2027-01-02 10.15.03 (3).png", "Tidewisp 2027-01-02 10.15.04.jpg",
                                        "17988849x3.png", "1798884903_x.png"}));
    EXPECT_EQ(files().at("Tidewisp/Tidewisp 2027-01-02 10.15.03 (3).png"), "b");
}

TEST_F(FolderExport, ACopyKilledHalfWayNeverAppearsUnderAPicturesName) {
    InUtc utc;
    const std::string big(1 << 20, 'p');
    fs::create_directories(root / "Tidewisp");
    // The child may write half the picture: the kernel kills it (SIGXFSZ) in the middle
    // of the copy, as a crash or a pulled plug would.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so it never returns into the test runner or runs the
    // parent's exit handlers.
    if (child == 0) {
        // Soft and hard limits are both 524288 bytes, half of the 1048576-byte picture, so the
        // write cannot finish.
        struct rlimit half {
            rlim_t(big.size() / 2), rlim_t(big.size() / 2)
        };
        ::setrlimit(RLIMIT_FSIZE, &half);
        // An ignored signal stays ignored across fork, and the write would then fail with an error
        // instead of killing the child. The default action makes the kill certain.
        std::signal(SIGXFSZ, SIG_DFL);
        eng::newFolderPictureExport((root / "Tidewisp").string(), "Tidewisp")
            ->keep({{"1798884903.png", big}}, [](const eng::KeepResult&) {});
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the copy was not cut short";
    // Leftovers are allowed if their names start with a dot, which marks them as hidden; no
    // leftover at all passes too.
    for (const auto& [name, bytes] : files()) {
        const std::string file = fs::path(name).filename().string();
        EXPECT_EQ(file[0], '.') << name << " is a half copy under a picture's name";
    }
    // The next keep is not disturbed by what is left, and it gets the picture's own name.
    const auto r = keep({{"1798884903.png", big}});
    // No "(2)" here: the partial file has not claimed the final name.
    EXPECT_EQ(r.names, std::vector<std::string>{"Tidewisp 2027-01-02 10.15.03.png"});
    EXPECT_EQ(files().at("Tidewisp/Tidewisp 2027-01-02 10.15.03.png"), big);
}

TEST_F(FolderExport, ALinkUnderTheNameIsNeitherFollowedNorReplaced) {
    fs::create_directories(root / "Tidewisp");
    std::ofstream(root / "target.txt") << "elsewhere";
    fs::create_symlink(root / "target.txt", root / "Tidewisp" / "a.png");
    const auto r = keep({{"a.png", "picture"}});
    // The link counts as a taken name, just as a regular file would.
    EXPECT_EQ(r.names, std::vector<std::string>{"a (2).png"});
    EXPECT_EQ(read(root / "target.txt"), "elsewhere");
    EXPECT_TRUE(fs::is_symlink(root / "Tidewisp" / "a.png"));
}

TEST_F(FolderExport, NamesThatLeaveTheFolderAreRefused) {
    // One refused name doesn't stop the batch: "ok.png" comes last and is still kept. An escape to
    // the parent would land in root, where files() would list it.
    const auto r = keep({{"../escape.png", "x"}, {"..", "x"}, {"", "x"}, {"sub/a.png", "x"}, {"ok.png", "y"}});
    EXPECT_EQ(r.kept, 1);
    EXPECT_EQ(files(), (std::map<std::string, std::string>{{"Tidewisp/ok.png", "y"}}));
}

TEST_F(FolderExport, AnEngineKeepsInTheFolderItsAppNamesAmongTheUsersPictures) {
    const char* was = std::getenv("XDG_PICTURES_DIR");
    // Copied before setenv, which may invalidate the pointer held in "was".
    const std::optional<std::string> saved = was ? std::optional<std::string>(was) : std::nullopt;
    ::setenv("XDG_PICTURES_DIR", root.c_str(), 1);
    eng::EngineConfig c;
    c.app.exportFolderName = "Mine";
    eng::Engine engine(c);
    std::optional<eng::KeepResult> got;
    engine.pictureExport->keep({{"a.png", "x"}}, [&](const eng::KeepResult& r) { got = r; });
    // Restored before the assertions, since a failing ASSERT returns at once and would leave the
    // variable changed for later tests.
    if (saved)
        ::setenv("XDG_PICTURES_DIR", saved->c_str(), 1);
    else
        ::unsetenv("XDG_PICTURES_DIR");
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->place, (root / "Mine").string());
    EXPECT_EQ(files(), (std::map<std::string, std::string>{{"Mine/a.png", "x"}}));
}

// The pictures folder in the order the desktop's own lookup takes: user-dirs.dirs (in
// XDG_CONFIG_HOME, else ~/.config), then XDG_PICTURES_DIR, then ~/Pictures.
struct UserDirsCase {
    // Becomes the test's name in gtest, so it may hold only letters, digits and underscores.
    const char* name;
    const char* dirs;      // user-dirs.dirs' text; nullptr: no file
    bool inConfigHome;     // the file in $XDG_CONFIG_HOME rather than ~/.config
    const char* xdg;       // XDG_PICTURES_DIR; nullptr: unset
    std::string expected;  // "~" stands for the home folder
};

// Builds a private home and config folder for each case and saves the three variables that steer
// the lookup, so the real user's settings don't leak in.
class UserDirs : public ::testing::TestWithParam<UserDirsCase> {
protected:
    void SetUp() override {
        // The cases in one process share this path, so leftovers are cleared first; a
        // user-dirs.dirs from an earlier case would otherwise change the result.
        root = fs::temp_directory_path() / ("tw_userdirs_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "home" / ".config");
        fs::create_directories(root / "config");
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_PICTURES_DIR"})
            saved_[name] = std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt;
    }
    void TearDown() override {
        for (auto& [name, v] : saved_)
            if (v)
                ::setenv(name.c_str(), v->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        fs::remove_all(root);
    }
    fs::path root;

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST_P(UserDirs, PicturesFolderInTheDesktopsOrder) {
    const UserDirsCase& c = GetParam();
    const std::string home = (root / "home").string();
    ::setenv("HOME", home.c_str(), 1);
    // Without XDG_CONFIG_HOME, the lookup falls back to .config under the HOME set above.
    if (c.inConfigHome)
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    if (c.xdg)
        ::setenv("XDG_PICTURES_DIR", c.xdg, 1);
    else
        ::unsetenv("XDG_PICTURES_DIR");
    // With no text, no file is written, although the config folder itself exists; that must count
    // as no setting.
    if (c.dirs)
        std::ofstream(c.inConfigHome ? root / "config" / "user-dirs.dirs"
                                     : root / "home" / ".config" / "user-dirs.dirs")
            << c.dirs;
    std::string expected = c.expected;
    // Only a leading "~" is expanded: "~/Bilder/Tidewisp" becomes the temporary home followed by
    // "/Bilder/Tidewisp".
    if (expected.rfind('~', 0) == 0) expected = home + expected.substr(1);
    EXPECT_EQ(eng::desktopPicturesFolder("Tidewisp"), expected);
}

// The file beats the variable: "GermanDesktop" yields Bilder although /env/Pics is set. A
// commented-out line doesn't count, so there the variable wins. Relative and unterminated values
// are ignored and, with no variable set, end at ~/Pictures. "InConfigHome" also checks that a
// trailing slash isn't doubled.
INSTANTIATE_TEST_SUITE_P(
    Files, UserDirs,
    ::testing::Values(
        UserDirsCase{"GermanDesktop",
                     "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                     "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
                     false, "/env/Pics", "~/Bilder/Tidewisp"},
        UserDirsCase{"InConfigHome", "XDG_PICTURES_DIR=\"${HOME}/Fotos/\"\n", true, nullptr, "~/Fotos/Tidewisp"},
        UserDirsCase{"AbsoluteAndEscaped", "  XDG_PICTURES_DIR=\"/data/My \\\"Pics\\\"\"  # mine\n", false, nullptr,
                     "/data/My \"Pics\"/Tidewisp"},
        UserDirsCase{"LastAssignmentWins", "XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR='/srv/new'\n", false,
                     nullptr, "/srv/new/Tidewisp"},
        UserDirsCase{"CommentedOut", "#XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", false, "/env/Pics", "/env/Pics/Tidewisp"},
        UserDirsCase{"RelativeIsIgnored", "XDG_PICTURES_DIR=\"Bilder\"\n", false, nullptr, "~/Pictures/Tidewisp"},
        UserDirsCase{"UnterminatedIsIgnored", "XDG_PICTURES_DIR=\"$HOME/Bilder\n", false, nullptr,
                     "~/Pictures/Tidewisp"},
        UserDirsCase{"ConfigHomeWithoutTheFile", nullptr, true, nullptr, "~/Pictures/Tidewisp"},
        UserDirsCase{"NoFileTheVariable", nullptr, false, "/env/Pics", "/env/Pics/Tidewisp"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct FolderCase {
    const char* xdg;   // nullptr: unset
    const char* home;  // nullptr: unset
    std::string expected;
};

// Covers the lookup without a user-dirs.dirs file, where the two variables alone decide. Nothing
// is created on disk.
class DesktopFolder : public ::testing::TestWithParam<FolderCase> {
protected:
    void SetUp() override {
        save("XDG_PICTURES_DIR");
        save("HOME");
        save("XDG_CONFIG_HOME");
        ::unsetenv("XDG_CONFIG_HOME");  // no user-dirs.dirs under these homes
    }
    void TearDown() override {
        for (auto& [name, v] : saved_)
            if (v)
                ::setenv(name.c_str(), v->c_str(), 1);
            else
                ::unsetenv(name.c_str());
    }
    // Null means unset, which the lookup must treat as absent; setenv needs a real string.
    static void set(const char* name, const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }

private:
    // Has to run before the variable is changed, as TearDown restores whatever was stored here.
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

// An absolute XDG_PICTURES_DIR is used, a relative one falls back to Pictures under HOME, and with
// neither variable the result is an empty string, not a bare "/Tidewisp".
INSTANTIATE_TEST_SUITE_P(Environment, DesktopFolder,
                         ::testing::Values(FolderCase{"/data/Bilder", "/home/a", "/data/Bilder/Tidewisp"},
                                           FolderCase{"relative/pics", "/home/a", "/home/a/Pictures/Tidewisp"},
                                           FolderCase{nullptr, "/home/a", "/home/a/Pictures/Tidewisp"},
                                           FolderCase{nullptr, nullptr, ""}),
                         [](const auto& testCase) {
                             const auto& c = testCase.param;
                             // The values contain slashes, which gtest doesn't accept in case
                             // names, so they pass through caseName. Null inputs get fixed words,
                             // since a std::string can't be built from null.
                             return test_names::caseName({c.xdg ? std::string("Pictures_") + c.xdg : "NoPicturesFolder",
                                                          c.home ? std::string("Home_") + c.home : "NoHome"});
                         });

}  // namespace
