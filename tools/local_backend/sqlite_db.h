#pragma once

// A thin SQLite connection with bound parameters only.

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>

struct sqlite3;

namespace lectorio::local {

using SqlValue = std::variant<std::nullptr_t, qint64, double, QString, QByteArray>;
using SqlRow = QList<SqlValue>;

class SqlError : public std::runtime_error {
public:
    SqlError(const std::string &message, int code) : std::runtime_error(message), _code(code) {}
    // SQLite's extended result code.
    [[nodiscard]] int code() const { return _code; }
    [[nodiscard]] bool isConstraint() const;
    // The statement stopped when the work budget was spent (SqliteDb::setWorkBudget).
    [[nodiscard]] bool isWorkSpent() const;

private:
    int _code;
};

class SqliteDb final {
public:
    // ":memory:" for a database that lives as long as this object.
    explicit SqliteDb(const QString &path);
    ~SqliteDb();
    SqliteDb(const SqliteDb &) = delete;
    SqliteDb &operator=(const SqliteDb &) = delete;

    void exec(const QString &sql, const QList<SqlValue> &params = {});
    [[nodiscard]] QList<SqlRow> query(const QString &sql, const QList<SqlValue> &params = {});

    // The work statements may do from now on, together: SQLite's steps and
    // LIKE's comparisons; a statement past it fails with isWorkSpent().
    // None: unbounded.
    void setWorkBudget(std::optional<qint64> units) { _workLeft = units.value_or(-1); }
    // Takes `units` from the budget; false once it is spent.
    bool spendWork(qint64 units);
    [[nodiscard]] bool isWorkSpent() const { return _workLeft == 0; }

    // Runs fn inside one transaction; rolls back when it throws.
    template <typename Fn> auto transaction(Fn &&fn)
    {
        exec(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            if constexpr (std::is_void_v<decltype(fn())>) {
                fn();
                exec(QStringLiteral("COMMIT"));
            } else {
                auto result = fn();
                exec(QStringLiteral("COMMIT"));
                return result;
            }
        } catch (...) {
            // Undoing is never refused for want of work.
            const qint64 left = std::exchange(_workLeft, -1);
            exec(QStringLiteral("ROLLBACK"));
            _workLeft = left;
            throw;
        }
    }

    [[nodiscard]] static QString quoteIdentifier(const QString &name);

private:
    sqlite3 *_db = nullptr;
    qint64 _workLeft = -1;
};

} // namespace lectorio::local
