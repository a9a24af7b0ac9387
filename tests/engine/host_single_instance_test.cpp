// One windowed run per data folder: the first start holds the folder, a second one on the
// same folder (however it is spelled) is refused and its ask reaches the first, another
// folder is free, and the lock of a killed run never blocks the next start.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>

#include "automation_fixture.h"
#include "engine/host/single_instance.h"

namespace {

using automation_test::ScratchDir;
namespace fs = std::filesystem;

class SingleInstance : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* was = std::getenv("XDG_RUNTIME_DIR")) saved_ = was;
        ::setenv("XDG_RUNTIME_DIR", runtime.path.c_str(), 1);
    }
    void TearDown() override {
        if (saved_)
            ::setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }
    ScratchDir runtime{"tidewisp-runtime"};
    ScratchDir data{"tidewisp-data"};

private:
    std::optional<std::string> saved_;
};

TEST_F(SingleInstance, ASecondStartOnTheFolderIsRefusedAndItsAskReachesTheFirst) {
    std::atomic<int> asked{0};
    auto first = eng::SingleInstance::claim(data.path.string(), "app", [&] { ++asked; });
    ASSERT_NE(first, nullptr);
    // The same folder by another spelling: still the same run's.
    const std::string again = (data.path / "." / "").string();
    EXPECT_EQ(eng::SingleInstance::claim(again, "app", [] {}), nullptr);
    EXPECT_TRUE(eng::askRunningInstance(again, "app", 1000));
    EXPECT_TRUE(eng::askRunningInstance(data.path.string(), "app", 1000));
    EXPECT_EQ(asked.load(), 2);
    // Another folder is another run's.
    const fs::path other = data.path / "other";
    auto second = eng::SingleInstance::claim(other.string(), "app", [] {});
    EXPECT_NE(second, nullptr);
    EXPECT_NE(eng::instanceSocketPath(other.string(), "app"), eng::instanceSocketPath(data.path.string(), "app"));

    const std::string socket = eng::instanceSocketPath(data.path.string(), "app");
    EXPECT_EQ(socket.rfind(runtime.path.string() + "/app-", 0), 0u) << socket;
    first.reset();
    EXPECT_FALSE(fs::exists(socket)) << "the socket goes with its run";
    EXPECT_FALSE(eng::askRunningInstance(data.path.string(), "app", 100)) << "nobody answers";
    EXPECT_NE(eng::SingleInstance::claim(data.path.string(), "app", [] {}), nullptr) << "the folder is free again";
}

TEST_F(SingleInstance, AKilledRunsLockAndSocketNeverBlockTheNextStart) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto held = eng::SingleInstance::claim(data.path.string(), "app", [] {});
        (void)!::write(ready[1], held ? "y" : "n", 1);
        ::pause();
        ::_exit(0);
    }
    char got = 0;
    ASSERT_EQ(::read(ready[0], &got, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ASSERT_EQ(got, 'y');
    EXPECT_EQ(eng::SingleInstance::claim(data.path.string(), "app", [] {}), nullptr) << "held by the child";
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Its lock file and socket file are still there; neither holds anything.
    EXPECT_TRUE(fs::exists(eng::instanceSocketPath(data.path.string(), "app")));
    std::atomic<int> asked{0};
    auto next = eng::SingleInstance::claim(data.path.string(), "app", [&] { ++asked; });
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(eng::askRunningInstance(data.path.string(), "app", 1000)) << "the new run listens on the old name";
    EXPECT_EQ(asked.load(), 1);
}

TEST_F(SingleInstance, WithoutARuntimeFolderTheLockStillHolds) {
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(eng::instanceSocketPath(data.path.string(), "app"), "");
    auto first = eng::SingleInstance::claim(data.path.string(), "app", [] {});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(eng::SingleInstance::claim(data.path.string(), "app", [] {}), nullptr);
    EXPECT_FALSE(eng::askRunningInstance(data.path.string(), "app", 100));
}

}  // namespace
