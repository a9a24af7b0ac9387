// The cubbies' table: one row a child's symbol, in the order the grown-up gave them.
#include <sqlite3.h>

#include "app/database/database.h"

namespace app {

std::vector<std::string> Database::loadCubbies() {
    std::vector<std::string> symbols;
    if (!open()) return symbols;
    const std::string sql = "SELECT symbol FROM " + cubbiesTable + " ORDER BY slot;";
    sqlite3_stmt* stmt = nullptr;
    // A table that does not exist yet fails here, giving the same empty list as cubbies that are
    // turned off.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK)
        while (sqlite3_step(stmt) == SQLITE_ROW)
            if (const unsigned char* text = sqlite3_column_text(stmt, 0))
                symbols.emplace_back(reinterpret_cast<const char*>(text));
    sqlite3_finalize(stmt);
    close();
    return symbols;
}

// Replaces the whole list or nothing: the old rows are deleted and the new ones inserted in one
// transaction. An empty list leaves an empty table behind.
bool Database::saveCubbies(const std::vector<std::string>& symbols) {
    if (!open()) return false;
    const std::string create =
        "CREATE TABLE IF NOT EXISTS " + cubbiesTable + " (slot INTEGER PRIMARY KEY, symbol TEXT NOT NULL UNIQUE);";
    const std::string clear = "DELETE FROM " + cubbiesTable + ";";
    bool ok = sqlite3_exec(db, "BEGIN;", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, clear.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    const std::string insert = "INSERT INTO " + cubbiesTable + " VALUES (?, ?);";
    for (size_t i = 0; ok && i < symbols.size(); ++i) {
        sqlite3_stmt* stmt = nullptr;
        ok = sqlite3_prepare_v2(db, insert.c_str(), -1, &stmt, nullptr) == SQLITE_OK;
        if (ok) {
            // Bound, never pasted into the statement.
            sqlite3_bind_int(stmt, 1, int(i));
            sqlite3_bind_text(stmt, 2, symbols[i].c_str(), -1, SQLITE_TRANSIENT);
            // UNIQUE makes a repeated symbol fail. With {"sun", "sun"} the second insert stops the
            // loop, and the rollback brings the previous list back.
            ok = sqlite3_step(stmt) == SQLITE_DONE;
        }
        sqlite3_finalize(stmt);
    }
    ok = ok && sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    // Also runs when BEGIN itself failed; the rollback then only returns an error, which is
    // ignored.
    if (!ok) sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    close();
    return ok;
}

}  // namespace app
