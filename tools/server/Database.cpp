/*
 * Wraps one SQLite connection so that callers deal in rows and exceptions instead of status codes.
 * A query's text finds or makes a compiled statement, its values are bound, its rows are copied
 * out, and the statement is left ready for its next use. Scripts bypass that path and its count of
 * rows read. The last insert id and the change count belong to the connection, so a caller reads
 * them before the next write.
 */
#include "server/Database.h"

#include <sqlite3.h>

namespace kelvos::server {

namespace {

// A busy database is waited for this long; only a second server on the same folder would keep it busy.
constexpr int BUSY_MILLISECONDS = 5000;

}  // namespace

struct Database::Handle {
    sqlite3* connection = nullptr;
    // By their text, so that each is compiled once.
    std::unordered_map<std::string, sqlite3_stmt*> statements;

    // Statements go first, because sqlite3_close_v2 keeps a connection alive while any of its
    // statements is left.
    ~Handle() {
        for (const auto& [sql, statement] : statements) {
            sqlite3_finalize(statement);
        }
        sqlite3_close_v2(connection);
    }

    [[noreturn]] void Fail(std::string_view what) const {
        throw Error(fmt::format("{}: {}", what, connection ? sqlite3_errmsg(connection) : "out of memory"));
    }

    // Each distinct text stays cached until the database closes, so changing values belong in
    // placeholders; written into the text, they would add a statement each time.
    sqlite3_stmt* Prepare(std::string_view sql) {
        const auto known = statements.find(std::string(sql));
        if (known != statements.end()) {
            return known->second;
        }
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(connection, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                               &statement, nullptr) != SQLITE_OK) {
            Fail("cannot prepare a statement");
        }
        statements.emplace(std::string(sql), statement);
        return statement;
    }
};

Database::Database(const std::string& path, bool readOnly) : handle(std::make_unique<Handle>()) {
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // A failed open usually still yields a connection, which supplies the error text and is closed
    // by the handle as the exception leaves.
    if (sqlite3_open_v2(path.c_str(), &handle->connection, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        handle->Fail("cannot open the world's database");
    }
    sqlite3_busy_timeout(handle->connection, BUSY_MILLISECONDS);
}

Database::~Database() = default;

std::vector<Database::Row> Database::Query(std::string_view sql, std::initializer_list<Value> values) {
    sqlite3_stmt* statement = handle->Prepare(sql);
    // Runs on every way out, exceptions included. A cached statement left in mid-run could not be
    // bound again, and a reset alone would keep the old values.
    const ScopeGuard reset([statement] {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    });
    // SQLite numbers placeholders from 1. With too few values the remaining placeholders read as
    // NULL; one value too many fails to bind.
    int place = 1;
    for (const Value& value : values) {
        int status = SQLITE_OK;
        if (const auto* number = std::get_if<int64_t>(&value)) {
            status = sqlite3_bind_int64(statement, place, *number);
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            status = sqlite3_bind_text64(statement, place, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        } else {
            status = sqlite3_bind_null(statement, place);
        }
        if (status != SQLITE_OK) {
            handle->Fail("cannot bind a value");
        }
        ++place;
    }

    std::vector<Row> rows;
    for (;;) {
        const int status = sqlite3_step(statement);
        if (status == SQLITE_DONE) {
            return rows;
        }
        if (status != SQLITE_ROW) {
            handle->Fail("a statement failed");
        }
        ++rowsRead;
        Row& row = rows.emplace_back();
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            switch (sqlite3_column_type(statement, column)) {
                case SQLITE_INTEGER:
                    row.emplace_back(static_cast<int64_t>(sqlite3_column_int64(statement, column)));
                    break;
                case SQLITE_NULL:
                    row.emplace_back(nullptr);
                    break;
                default: {
                    // Text, blobs and floating-point numbers all arrive as strings, so a stored
                    // 0.5 comes out as "0.5". The pointer is null for an empty blob, and the
                    // length is asked for afterwards because fetching may convert the value.
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_blob(statement, column));
                    row.emplace_back(std::string(text ? text : "", sqlite3_column_bytes(statement, column)));
                }
            }
        }
    }
}

// A NULL in the first row gives a filled optional holding nullptr, while no row at all gives
// nullopt. Every row is fetched before the first is picked.
std::optional<Database::Value> Database::QueryOne(std::string_view sql, std::initializer_list<Value> values) {
    std::vector<Row> rows = Query(sql, values);
    if (rows.empty() || rows.front().empty()) {
        return std::nullopt;
    }
    return std::move(rows.front().front());
}

// A failure stops the script there; the statements before it stay in effect unless a transaction
// was open.
void Database::Execute(const std::string& script) {
    char* message = nullptr;
    if (sqlite3_exec(handle->connection, script.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string reason = message ? message : "unknown";
        sqlite3_free(message);
        throw Error("a statement failed: " + reason);
    }
}

int64_t Database::LastInsertId() const {
    return sqlite3_last_insert_rowid(handle->connection);
}

// Speaks of the last completed insert, update or delete; a SELECT leaves the number as it was.
int64_t Database::ChangeCount() const {
    return sqlite3_changes64(handle->connection);
}

bool Database::InTransaction() const {
    return sqlite3_get_autocommit(handle->connection) == 0;
}

int64_t Database::TotalChangeCount() const {
    return sqlite3_total_changes64(handle->connection);
}

}  // namespace kelvos::server
