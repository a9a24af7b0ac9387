/*
 * Keeps outfits per child and figure, and text records per photo, as rows in the app's own
 * database file. Each operation hands a callback to Database::withConnection, which opens and
 * closes the connection around it. Inside, a short-lived Statement prepares, binds and steps, and
 * is finalized when the callback returns, before the connection closes. Writes that insert create
 * their table first; the others simply fail or find nothing while it is missing.
 */
#include "app/database/kept_outfits.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>

#include "app/database/database.h"

namespace app {
namespace {

/// A prepared statement that finalizes itself; every value is bound, never pasted.
class Statement {
public:
    // A failed prepare, for instance on a missing table, leaves stmt_ null. Every other method
    // tolerates that, so callers can chain binds and look only at the final result.
    Statement(sqlite3* db, const std::string& sql) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    Statement& bind(int i, const std::string& text) {
        // SQLite copies the bytes, so the text may be a temporary such as placeName's result. The
        // explicit length carries text past an embedded zero byte.
        if (stmt_) sqlite3_bind_text(stmt_, i, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    /// Runs a statement without rows; true when it completed.
    bool run() { return stmt_ && sqlite3_step(stmt_) == SQLITE_DONE; }
    /// The first row's first column as text, if there is a row.
    std::optional<std::string> text() {
        if (!stmt_ || sqlite3_step(stmt_) != SQLITE_ROW) return std::nullopt;
        const unsigned char* t = sqlite3_column_text(stmt_, 0);
        if (!t) return std::nullopt;
        // The length is asked for after the text, because fetching the text may convert the value
        // and change its byte count.
        return std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(stmt_, 0)));
    }
    /// Every row's first column as text.
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        while (stmt_ && sqlite3_step(stmt_) == SQLITE_ROW)
            if (const unsigned char* t = sqlite3_column_text(stmt_, 0))
                out.emplace_back(reinterpret_cast<const char*>(t));
        return out;
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

bool exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

const std::string kOutfitTable = KeptOutfits::kTable;
const std::string kRecordTable = PhotoRecords::kTable;

// The key pair (child, figure) is what makes a repeated save replace the outfit instead of adding
// a second one.
bool createOutfitTable(sqlite3* db) {
    return exec(db, "CREATE TABLE IF NOT EXISTS " + kOutfitTable +
                        " (child TEXT NOT NULL, figure TEXT NOT NULL, outfit TEXT NOT NULL,"
                        " PRIMARY KEY (child, figure));");
}

bool createRecordTable(sqlite3* db) {
    return exec(db, "CREATE TABLE IF NOT EXISTS " + kRecordTable +
                        " (place TEXT NOT NULL, name TEXT NOT NULL, record TEXT NOT NULL, PRIMARY KEY (place, name));");
}

// These words are stored in the rows, so changing one would cut off the records already kept under
// it.
std::string placeName(PhotoRecords::Place p) { return p == PhotoRecords::Place::Bin ? "bin" : "photos"; }

}  // namespace

// The database is borrowed, not owned, and must outlive this object. A null pointer is allowed:
// loads then find nothing and saves return false.
KeptOutfits::KeptOutfits(Database* database, std::string child) : database_(database), child_(std::move(child)) {}

std::optional<std::string> KeptOutfits::load(const std::string& figure) const {
    std::optional<std::string> outfit;
    if (!database_) return outfit;
    database_->withConnection([&](sqlite3* db) {
        // A missing table (nothing kept yet) fails the statement: no outfit.
        Statement q(db, "SELECT outfit FROM " + kOutfitTable + " WHERE child = ? AND figure = ?;");
        // The result leaves through the captured variable; withConnection's own return value is
        // not needed here.
        outfit = q.bind(1, child_).bind(2, figure).text();
        return outfit.has_value();
    });
    return outfit;
}

bool KeptOutfits::save(const std::string& figure, const std::string& outfit) {
    if (!database_) return false;
    return database_->withConnection([&](sqlite3* db) {
        if (!createOutfitTable(db)) return false;
        Statement up(db, "INSERT OR REPLACE INTO " + kOutfitTable + " (child, figure, outfit) VALUES (?, ?, ?);");
        return up.bind(1, child_).bind(2, figure).bind(3, outfit).run();
    });
}

std::optional<std::string> PhotoRecords::load(Place place, const std::string& name) const {
    std::optional<std::string> record;
    if (!database_) return record;
    database_->withConnection([&](sqlite3* db) {
        Statement q(db, "SELECT record FROM " + kRecordTable + " WHERE place = ? AND name = ?;");
        record = q.bind(1, placeName(place)).bind(2, name).text();
        return record.has_value();
    });
    return record;
}

// Saving always files the record under Photos; records reach the bin through move.
bool PhotoRecords::save(const std::string& name, const std::string& record) {
    if (!database_) return false;
    return database_->withConnection([&](sqlite3* db) {
        if (!createRecordTable(db)) return false;
        Statement up(db, "INSERT OR REPLACE INTO " + kRecordTable + " (place, name, record) VALUES (?, ?, ?);");
        return up.bind(1, placeName(Place::Photos)).bind(2, name).bind(3, record).run();
    });
}

// Changes place and name in one statement, so the record is never missing from both or present in
// both. A record already kept under the target is replaced. The table is not created here, and
// moving from a missing table returns false.
bool PhotoRecords::move(Place fromPlace, const std::string& from, Place toPlace, const std::string& to) {
    if (!database_) return false;
    return database_->withConnection([&](sqlite3* db) {
        Statement up(db,
                     "UPDATE OR REPLACE " + kRecordTable + " SET place = ?, name = ? WHERE place = ? AND name = ?;");
        return up.bind(1, placeName(toPlace)).bind(2, to).bind(3, placeName(fromPlace)).bind(4, from).run() &&
               sqlite3_changes(db) > 0;
    });
}

// True only when a row was deleted; an unknown name gives false.
bool PhotoRecords::erase(Place place, const std::string& name) {
    if (!database_) return false;
    return database_->withConnection([&](sqlite3* db) {
        Statement del(db, "DELETE FROM " + kRecordTable + " WHERE place = ? AND name = ?;");
        return del.bind(1, placeName(place)).bind(2, name).run() && sqlite3_changes(db) > 0;
    });
}

// Drops the bin records whose name is not in binNames and returns how many went. With records a, b
// and c and binNames holding only b, a and c are erased and the result is 2. An empty binNames
// clears all bin records; those under Photos are untouched.
int PhotoRecords::sweepBin(const std::vector<std::string>& binNames) {
    if (!database_) return 0;
    std::vector<std::string> kept;
    // The names are collected first and erased after this connection has closed, because erase
    // opens its own through the same Database and would close this one in mid-read.
    database_->withConnection([&](sqlite3* db) {
        Statement q(db, "SELECT name FROM " + kRecordTable + " WHERE place = ?;");
        kept = q.bind(1, placeName(Place::Bin)).texts();
        return true;
    });
    int gone = 0;
    for (const auto& name : kept)
        if (std::find(binNames.begin(), binNames.end(), name) == binNames.end() && erase(Place::Bin, name)) ++gone;
    return gone;
}

}  // namespace app
