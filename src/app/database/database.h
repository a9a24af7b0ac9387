#pragma once
// The app database: a small SQLite file in the documents folder with an (empty) score
// table and a permission table holding one row, and the parents' sound settings, the
// play timer, the app's flags and the parental gate in tables of their own that appear
// only once they are first stored. Every operation opens a fresh connection and closes it
// again; nothing stays open between operations.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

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
    std::string flagTable = "app_flags";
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

    /// A whole number kept under `name` in the flags table ("started_before", "calm_mode");
    /// nullopt when it was never stored (the table appears with the first flag stored).
    std::optional<int> loadFlag(const std::string& name);
    /// Stores a flag (creating the table when missing); true on success.
    bool saveFlag(const std::string& name, int value);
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

    /// The play timer a grown-up has set: minutes of play (0: off), counted a day or per
    /// turn, and the rest after a turn (0: until tomorrow).
    struct PlayTimerSettings {
        int minutes = 0;
        bool perTurn = false;
        int restMinutes = 30;
        bool operator==(const PlayTimerSettings&) const = default;
    };
    /// Where the play timer stands, kept so that a restart neither ends a rest nor starts
    /// a fresh turn: the play counted (ms), the local day it counts for (yyyymmdd), whether
    /// the world sleeps, the rest still to go (ms) and the wall time of the last update.
    struct PlayTimerState {
        double playedMs = 0;
        int64_t day = 0;
        bool asleep = false;
        double restLeftMs = 0;
        int64_t checkedAt = 0;
        bool operator==(const PlayTimerState&) const = default;
    };
    std::string playTimerTable = "play_timer";
    std::string playStateTable = "play_timer_state";
    /// nullopt when never stored (or unreadable); the tables appear on the first save.
    std::optional<PlayTimerSettings> loadPlayTimer();
    bool savePlayTimer(const PlayTimerSettings& s);
    std::optional<PlayTimerState> loadPlayTimerState();
    bool savePlayTimerState(const PlayTimerState& s);

    /// The cubbies' symbols in their order (the first is the first child's); empty while
    /// cubbies are off. The table appears when they are first turned on.
    std::string cubbiesTable = "cubbies";
    std::vector<std::string> loadCubbies();
    /// Replaces the symbols (none: cubbies off) in one transaction; true on success.
    bool saveCubbies(const std::vector<std::string>& symbols);

    /// Runs `statements` on a fresh connection in `db`, closed again afterwards, and returns
    /// what they return; false, without running them, when the file cannot be opened. For the
    /// tables that other classes of this folder keep in the same file (kept_outfits.h).
    bool withConnection(const std::function<bool(sqlite3*)>& statements);

private:
    bool open();
    bool filesArePlain() const;
    std::string documentsDir_;
    LogFn log_;
};

}  // namespace app
