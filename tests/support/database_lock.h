#pragma once

#include <QFile>
#include <QString>

#include <sqlite3.h>

namespace lectorio::test {

// Holds the database's write lock from a second connection, so writes fail.
class DatabaseLock final {
public:
    explicit DatabaseLock(const QString &path)
    {
        sqlite3_open(QFile::encodeName(path).constData(), &_db);
        _held = sqlite3_exec(_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~DatabaseLock() { release(); }
    DatabaseLock(const DatabaseLock &) = delete;
    DatabaseLock &operator=(const DatabaseLock &) = delete;
    // Lets writes through again.
    void release()
    {
        if (!_db)
            return;
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(_db);
        _db = nullptr;
        _held = false;
    }
    [[nodiscard]] bool held() const { return _held; }

private:
    sqlite3 *_db = nullptr;
    bool _held = false;
};

} // namespace lectorio::test
