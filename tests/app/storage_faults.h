#pragma once
// A documents folder whose storage fails in one of the ways a device's does: the database
// file corrupt, locked by another program, a folder where the file should be, the folder
// read-only, the disk full. The last two need a file system of their own: as root the
// folder is a small tmpfs (remounted read-only, or filled up); without one, read-only
// falls back to the folder's permissions and a full disk cannot be made (usable() false).
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace faults {

namespace fs = std::filesystem;

enum class Fault { Corrupt, Locked, Folder, ReadOnly, Full };

inline const char* faultName(Fault f) {
    switch (f) {
        case Fault::Corrupt: return "CorruptDatabase";
        case Fault::Locked: return "LockedDatabase";
        case Fault::Folder: return "FolderForDatabase";
        case Fault::ReadOnly: return "ReadOnlyFolder";
        case Fault::Full: return "FullDisk";
    }
    return "";
}

constexpr Fault kAllFaults[] = {Fault::Corrupt, Fault::Locked, Fault::Folder, Fault::ReadOnly, Fault::Full};

class FaultyDocuments {
public:
    static constexpr const char* kDatabase = "app_data";

    explicit FaultyDocuments(Fault fault) : fault_(fault) {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = fs::temp_directory_path() / ("tidewisp_fault_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(path_);
        fs::create_directories(path_);
        if (fault_ == Fault::ReadOnly || fault_ == Fault::Full)
            mounted_ = ::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=4m,mode=0755") == 0;
    }
    ~FaultyDocuments() {
        lift();
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    FaultyDocuments(const FaultyDocuments&) = delete;
    FaultyDocuments& operator=(const FaultyDocuments&) = delete;

    const fs::path& path() const { return path_; }
    /// Whether this fault can be made here.
    bool usable() const {
        if (fault_ == Fault::Full) return mounted_;
        if (fault_ == Fault::ReadOnly) return mounted_ || ::geteuid() != 0;  // root ignores permissions
        return true;
    }

    /// Breaks the storage (after the app has made its files).
    void apply() {
        const fs::path db = path_ / kDatabase;
        switch (fault_) {
            case Fault::Corrupt: std::ofstream(db, std::ios::binary | std::ios::trunc) << std::string(4096, 'x'); break;
            case Fault::Locked:
                sqlite3_open(db.c_str(), &holder_);
                sqlite3_exec(holder_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
                break;
            case Fault::Folder:
                fs::remove(db);
                fs::create_directories(db);
                break;
            case Fault::ReadOnly:
                if (mounted_)
                    ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr);
                else
                    setWritable(false);
                break;
            case Fault::Full: fill(); break;
        }
    }
    /// Mends what can be mended (the lock released, the folder writable, the disk emptied);
    /// a corrupt file or a folder in the file's place stay.
    void lift() {
        if (holder_) {
            sqlite3_exec(holder_, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(holder_);
            holder_ = nullptr;
        }
        if (fault_ == Fault::ReadOnly) {
            if (mounted_)
                ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_NOSUID | MS_NODEV, nullptr);
            else
                setWritable(true);
        }
        if (fault_ == Fault::Full) {
            std::error_code ec;
            fs::remove(path_ / "filler", ec);
        }
    }

private:
    void setWritable(bool writable) {
        for (const auto& e : fs::recursive_directory_iterator(path_))
            if (e.is_directory())
                fs::permissions(e.path(), fs::perms::owner_write,
                                writable ? fs::perm_options::add : fs::perm_options::remove);
        fs::permissions(path_, fs::perms::owner_write, writable ? fs::perm_options::add : fs::perm_options::remove);
    }
    // Writes until the file system has no block left.
    void fill() {
        const int fd = ::open((path_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {}
        ::close(fd);
    }

    Fault fault_;
    fs::path path_;
    bool mounted_ = false;
    sqlite3* holder_ = nullptr;
};

}  // namespace faults
