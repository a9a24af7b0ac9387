#pragma once
// The app database: a small SQLite file in the documents folder with an (empty) score
// table and a permission table holding one row, and the parents' sound settings in a table
// of their own that appears only once a parent has changed them. Every operation opens a fresh connection
// and closes it again; nothing stays open between operations.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

struct sqlite3;

namespace app {

class Database {
public:
    using LogFn = std::function<void(const std::string&)>;
    /// Sets up the fields and runs the start-up procedure (tables, permission row).
    Database(const std::string& name, const std::string& documentsDir, LogFn log);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    std::string dbName;
    std::string path;
    std::string scoreTable = "score";
    std::string permissionTable = "permission";
    std::string soundTable = "sound_settings";
    std::string gateTable = "parental_gate";
    sqlite3* db = nullptr;

    void createTables();
    /// The last row of the permission table as column → value; empty when there is none.
    std::map<std::string, std::string> loadPermission();
    /// Inserts a permission row; returns SQLite's result code.
    int insertPermission(int hasPermission = 0);

    /// Music and effects switched on or off by a parent.
    struct SoundSettings {
        bool music = true, effects = true;
        bool operator==(const SoundSettings&) const = default;
    };
    /// The stored sound settings; nullopt when none were ever stored (or cannot be read).
    std::optional<SoundSettings> loadSoundSettings();
    /// Stores the sound settings (creating their table when missing); true on success.
    bool saveSoundSettings(const SoundSettings& s);

    /// The parental gate's record: wrong tries not yet counted as a failed visit, failed
    /// visits in a row, and the last lock-out (its start on the wall clock and its length).
    struct GateState {
        int wrongTries = 0, failures = 0;
        int64_t lockedFromMs = 0, lockMs = 0;  ///< epoch milliseconds; a length of 0: no lock
        bool operator==(const GateState&) const = default;
    };
    /// The stored gate record; nullopt when none was ever stored (or it cannot be read).
    std::optional<GateState> loadGateState();
    /// Stores the gate record (creating its table when missing); true on success.
    bool saveGateState(const GateState& s);
    void close();

private:
    bool open();
    bool filesArePlain() const;
    std::string documentsDir_;
    LogFn log_;
};

}  // namespace app
