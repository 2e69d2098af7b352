#pragma once

#include <variant>

namespace kelvos::server {

// One SQLite database, with statements that are prepared once and given their values apart from their text.
// Every failure throws a Database::Error. Not for use by two threads at once.
class Database {
public:
    struct Error : std::runtime_error {
        using runtime_error::runtime_error;
    };

    using Value = std::variant<std::nullptr_t, int64_t, std::string>;
    using Row = std::vector<Value>;

    // Makes the file when there is none. A read-only database can only be read.
    Database(const std::string& path, bool readOnly = false);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs a statement and answers with its rows. Each `?` of the text takes the next of the values.
    std::vector<Row> Query(std::string_view sql, std::initializer_list<Value> values = {});
    // Only the rows' first column, or its first row.
    std::optional<Value> QueryOne(std::string_view sql, std::initializer_list<Value> values = {});
    // For a script of statements without values, such as a schema.
    void Execute(const std::string& script);

    // Whether a transaction is open. SQLite ends one of its own accord after some errors, such as a full disk.
    bool InTransaction() const;

    int64_t LastInsertId() const;
    int64_t ChangeCount() const;
    // The rows that every statement so far has inserted, updated or deleted, rolled back or not.
    int64_t TotalChangeCount() const;
    // The rows that every statement so far has answered with.
    int64_t TotalRowsRead() const { return rowsRead; }

    static int64_t Int(const Value& value) {
        return std::holds_alternative<int64_t>(value) ? std::get<int64_t>(value) : 0;
    }
    static std::string Text(const Value& value) {
        return std::holds_alternative<std::string>(value) ? std::get<std::string>(value) : std::string();
    }

private:
    struct Handle;
    std::unique_ptr<Handle> handle;
    int64_t rowsRead = 0;
};

}  // namespace kelvos::server
