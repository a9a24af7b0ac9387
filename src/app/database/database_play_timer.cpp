// The play timer's two tables: the grown-up's settings and where the timer stands.
#include <sqlite3.h>

#include "app/database/database.h"

namespace app {
namespace {

// Runs `create`, then the one-row upsert `sql` with `bind` binding its values.
template <class Bind>
bool upsertRow(sqlite3* db, const std::string& create, const std::string& sql, Bind bind) {
    // Neither opens nor closes the connection: the caller has to do both around this call. An
    // existing table passes this step unchanged.
    bool ok = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* stmt = nullptr;
    ok = ok && sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK;
    if (ok) {
        // `bind` is called only with a prepared statement, so it needs no null check. Its own
        // results are not looked at; success is judged by the step alone.
        bind(stmt);
        ok = sqlite3_step(stmt) == SQLITE_DONE;
    }
    // Runs on failure too, so that no statement is left to keep the caller's close from
    // succeeding.
    sqlite3_finalize(stmt);
    return ok;
}

}  // namespace

std::optional<Database::PlayTimerSettings> Database::loadPlayTimer() {
    if (!open()) return std::nullopt;
    const std::string sql = "SELECT minutes, per_turn, rest_minutes FROM " + playTimerTable + " WHERE id = 1;";
    sqlite3_stmt* stmt = nullptr;
    std::optional<PlayTimerSettings> settings;
    // The columns are read by position, so the SELECT list and the field order of
    // PlayTimerSettings must stay in step. If no row can be read, the result stays nullopt rather
    // than becoming the struct's default of 30 rest minutes.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        settings = PlayTimerSettings{sqlite3_column_int(stmt, 0), sqlite3_column_int(stmt, 1) != 0,
                                     sqlite3_column_int(stmt, 2)};
    sqlite3_finalize(stmt);
    close();
    return settings;
}

// Row id 1 is written on each save, so new settings replace the old ones. They live in a different
// table from the timer's progress, and saving them leaves that progress as it was.
bool Database::savePlayTimer(const PlayTimerSettings& s) {
    if (!open()) return false;
    const bool ok =
        upsertRow(db,
                  "CREATE TABLE IF NOT EXISTS " + playTimerTable +
                      " (id INTEGER PRIMARY KEY, minutes INTEGER NOT NULL, per_turn INTEGER NOT NULL,"
                      " rest_minutes INTEGER NOT NULL);",
                  "INSERT OR REPLACE INTO " + playTimerTable + " VALUES (1, ?, ?, ?);", [&](sqlite3_stmt* stmt) {
                      // Parameter numbers follow the column order after `id`, because the INSERT
                      // names no columns.
                      sqlite3_bind_int(stmt, 1, s.minutes);
                      sqlite3_bind_int(stmt, 2, s.perTurn ? 1 : 0);
                      sqlite3_bind_int(stmt, 3, s.restMinutes);
                  });
    close();
    return ok;
}

std::optional<Database::PlayTimerState> Database::loadPlayTimerState() {
    if (!open()) return std::nullopt;
    const std::string sql =
        "SELECT played_ms, day, asleep, rest_left_ms, checked_at FROM " + playStateTable + " WHERE id = 1;";
    sqlite3_stmt* stmt = nullptr;
    std::optional<PlayTimerState> state;
    // The getters match the columns: doubles for the two durations, 64-bit integers for the day
    // and the wall time.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        state = PlayTimerState{sqlite3_column_double(stmt, 0), sqlite3_column_int64(stmt, 1),
                               sqlite3_column_int(stmt, 2) != 0, sqlite3_column_double(stmt, 3),
                               sqlite3_column_int64(stmt, 4)};
    sqlite3_finalize(stmt);
    close();
    return state;
}

// All five values go into one row with a single statement, so a reader never finds a new play time
// beside an old rest.
bool Database::savePlayTimerState(const PlayTimerState& s) {
    if (!open()) return false;
    const bool ok =
        upsertRow(db,
                  "CREATE TABLE IF NOT EXISTS " + playStateTable +
                      " (id INTEGER PRIMARY KEY, played_ms REAL NOT NULL, day INTEGER NOT NULL,"
                      " asleep INTEGER NOT NULL, rest_left_ms REAL NOT NULL, checked_at INTEGER NOT NULL);",
                  "INSERT OR REPLACE INTO " + playStateTable + " VALUES (1, ?, ?, ?, ?, ?);", [&](sqlite3_stmt* stmt) {
                      // The REAL columns keep fractions of a millisecond, so saving and loading
                      // again does not round the counted time.
                      sqlite3_bind_double(stmt, 1, s.playedMs);
                      sqlite3_bind_int64(stmt, 2, s.day);
                      sqlite3_bind_int(stmt, 3, s.asleep ? 1 : 0);
                      sqlite3_bind_double(stmt, 4, s.restLeftMs);
                      // Wall time needs the 64-bit bind; the plain int bind would cut it short.
                      sqlite3_bind_int64(stmt, 5, s.checkedAt);
                  });
    close();
    return ok;
}

}  // namespace app
