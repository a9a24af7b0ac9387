/*
 * Stores permission, sound, flag and parental gate data in one SQLite file. Each load or save
 * opens a connection, runs its statements, finalizes them and closes again. They all share the
 * member `db`, and open() first closes whatever is there, so operations must not be nested. Loads
 * treat a table that does not exist yet like a missing row, while the saves for sound, flags and
 * the gate create their table on the same connection before writing.
 */
#include "app/database/database.h"

#include <sqlite3.h>

#include "engine/system/system.h"

namespace app {

Database::Database(const std::string& name, const std::string& documentsDir, LogFn log)
    : dbName(name), path(documentsDir + "/" + name), documentsDir_(documentsDir), log_(std::move(log)) {
    // Tables come first because the permission query and insert need them. If the file cannot be
    // opened, these steps do nothing and the object is still constructed; later loads then come
    // back empty and saves report failure.
    createTables();
    const auto permission = loadPermission();
    if (!permission.count("has_permission")) insertPermission(0);
}

Database::~Database() { close(); }

bool Database::filesArePlain() const {
    // SQLite follows links: a linked database (or journal) would turn a file elsewhere into
    // a database. Such an entry is left alone and the app goes without its database.
    const eng::Documents docs(documentsDir_);
    // A single refused name is enough to give up, because SQLite reads and creates the side files
    // by itself once the database is open.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        if (!docs.canWrite(dbName + suffix)) return false;
    return true;
}

// On true, `db` holds a connection that the caller must close; on false, `db` is null.
bool Database::open() {
    close();
    if (!filesArePlain()) return false;
    // Opening never truncates or replaces an existing file: a file that is not a database
    // (or is locked) makes the statements fail and is left exactly as it was.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and that handle has to be
        // closed too.
        close();
        return false;
    }
    // With no waiting time, a statement that meets another connection's lock fails at once instead
    // of holding up the caller.
    sqlite3_busy_timeout(db, 0);
    return true;
}

// SQLite refuses to close a connection that still has unfinalized statements, which is why the
// methods finalize before calling this. Resetting `db` makes a second call harmless, such as the
// one from the destructor.
void Database::close() {
    if (db) sqlite3_close(db);
    db = nullptr;
}

// IF NOT EXISTS keeps the rows of earlier runs. The results of both statements are ignored; a
// table that could not be made shows up later as a failed query or insert.
void Database::createTables() {
    if (log_) log_("Create tables");
    if (!open()) return;
    const std::string score =
        "CREATE TABLE IF NOT EXISTS " + scoreTable + " (id INTEGER PRIMARY KEY, name, score INTEGER, date INTEGER);";
    const std::string permission =
        "CREATE TABLE IF NOT EXISTS " + permissionTable + " (id INTEGER PRIMARY KEY, has_permission INTEGER);";
    sqlite3_exec(db, score.c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, permission.c_str(), nullptr, nullptr, nullptr);
    close();
}

std::map<std::string, std::string> Database::loadPermission() {
    std::map<std::string, std::string> row;
    if (!open()) return row;
    const std::string sql = "SELECT * FROM " + permissionTable;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            // Clearing for each row leaves only the last one. Values arrive as text, so a stored 0
            // reads as "0". A NULL column gets no key at all, and the constructor would take a
            // NULL has_permission for a missing row.
            row.clear();
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                const unsigned char* text = sqlite3_column_text(stmt, i);
                if (text) row[sqlite3_column_name(stmt, i)] = reinterpret_cast<const char*>(text);
            }
        }
    }
    sqlite3_finalize(stmt);
    close();
    return row;
}

// Adds a row on each call and never replaces one; the NULL in the first column lets SQLite choose
// the id.
int Database::insertPermission(int hasPermission) {
    if (!open()) return SQLITE_CANTOPEN;
    // The value is bound as a parameter rather than pasted into the statement text.
    const std::string sql = "INSERT INTO " + permissionTable + " VALUES (NULL, ?);";
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_int(stmt, 1, hasPermission);
        rc = sqlite3_step(stmt);
        // A finished insert reports SQLITE_DONE, which is turned into SQLITE_OK so that callers
        // have one success code to test.
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    close();
    return rc;
}

}  // namespace app

namespace app {

// An unopened file, a missing table and a missing row all end as nullopt, so the caller has to
// supply its own defaults. Finalizing is fine in each case, since SQLite ignores a null statement.
std::optional<Database::SoundSettings> Database::loadSoundSettings() {
    if (!open()) return std::nullopt;
    const std::string sql = "SELECT music, effects FROM " + soundTable + " WHERE id = 1;";
    sqlite3_stmt* stmt = nullptr;
    std::optional<SoundSettings> settings;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        settings = SoundSettings{sqlite3_column_int(stmt, 0) != 0, sqlite3_column_int(stmt, 1) != 0};
    sqlite3_finalize(stmt);
    close();
    return settings;
}

bool Database::saveSoundSettings(const SoundSettings& s) {
    if (!open()) return false;
    const std::string create = "CREATE TABLE IF NOT EXISTS " + soundTable +
                               " (id INTEGER PRIMARY KEY, music INTEGER NOT NULL, effects INTEGER NOT NULL);";
    bool ok = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // One row, key 1; the values are bound, never pasted into the statement.
    const std::string upsert = "INSERT OR REPLACE INTO " + soundTable + " VALUES (1, ?, ?);";
    sqlite3_stmt* stmt = nullptr;
    // Once a step has failed, `ok` skips the remaining ones, but finalize and close still run.
    // Parameters count from 1, whereas the result columns in the loads count from 0.
    ok = ok && sqlite3_prepare_v2(db, upsert.c_str(), -1, &stmt, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_bind_int(stmt, 1, s.music ? 1 : 0);
        sqlite3_bind_int(stmt, 2, s.effects ? 1 : 0);
        ok = sqlite3_step(stmt) == SQLITE_DONE;
    }
    sqlite3_finalize(stmt);
    close();
    return ok;
}

}  // namespace app

namespace app {

// The callback borrows the connection: it must finalize its own statements before returning, and
// must not call other methods of this object that open or close, because they would close the
// connection under it.
bool Database::withConnection(const std::function<bool(sqlite3*)>& statements) {
    if (!open()) return false;
    const bool ok = statements(db);
    close();
    return ok;
}

// A stored 0 comes back as 0, which differs from nullopt, so callers can tell "off" from "never
// stored".
std::optional<int> Database::loadFlag(const std::string& name) {
    if (!open()) return std::nullopt;
    const std::string sql = "SELECT value FROM " + flagTable + " WHERE name = ?;";
    sqlite3_stmt* stmt = nullptr;
    std::optional<int> value;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    close();
    return value;
}

bool Database::saveFlag(const std::string& name, int value) {
    if (!open()) return false;
    const std::string create =
        "CREATE TABLE IF NOT EXISTS " + flagTable + " (name TEXT PRIMARY KEY, value INTEGER NOT NULL);";
    bool ok = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // `name` is the primary key, so saving an existing flag again overwrites its value instead of
    // adding a row.
    const std::string upsert = "INSERT OR REPLACE INTO " + flagTable + " VALUES (?, ?);";
    sqlite3_stmt* stmt = nullptr;
    ok = ok && sqlite3_prepare_v2(db, upsert.c_str(), -1, &stmt, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_bind_text(stmt, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(stmt, 2, value);
        ok = sqlite3_step(stmt) == SQLITE_DONE;
    }
    sqlite3_finalize(stmt);
    close();
    return ok;
}

std::optional<Database::GateState> Database::loadGateState() {
    if (!open()) return std::nullopt;
    const std::string sql = "SELECT wrong_tries, failures, locked_from, lock_ms FROM " + gateTable + " WHERE id = 1;";
    sqlite3_stmt* stmt = nullptr;
    std::optional<GateState> state;
    // The lock's start and length are read as 64-bit values: a 32-bit int of milliseconds
    // overflows after about 24.9 days, far too short for epoch time.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        state = GateState{sqlite3_column_int(stmt, 0), sqlite3_column_int(stmt, 1), sqlite3_column_int64(stmt, 2),
                          sqlite3_column_int64(stmt, 3)};
    sqlite3_finalize(stmt);
    close();
    return state;
}

bool Database::saveGateState(const GateState& s) {
    if (!open()) return false;
    const std::string create = "CREATE TABLE IF NOT EXISTS " + gateTable +
                               " (id INTEGER PRIMARY KEY, wrong_tries INTEGER NOT NULL, failures INTEGER NOT NULL,"
                               " locked_from INTEGER NOT NULL, lock_ms INTEGER NOT NULL);";
    bool ok = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // No columns are named, so the bind order below must match the CREATE statement. An existing
    // table keeps its old shape, so adding a column there needs a migration as well; otherwise the
    // insert fails on files already in use.
    const std::string upsert = "INSERT OR REPLACE INTO " + gateTable + " VALUES (1, ?, ?, ?, ?);";
    sqlite3_stmt* stmt = nullptr;
    ok = ok && sqlite3_prepare_v2(db, upsert.c_str(), -1, &stmt, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_bind_int(stmt, 1, s.wrongTries);
        sqlite3_bind_int(stmt, 2, s.failures);
        sqlite3_bind_int64(stmt, 3, s.lockedFromMs);
        sqlite3_bind_int64(stmt, 4, s.lockMs);
        ok = sqlite3_step(stmt) == SQLITE_DONE;
    }
    sqlite3_finalize(stmt);
    close();
    return ok;
}

}  // namespace app
