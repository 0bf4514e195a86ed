#include "sqlite_db.h"

#include <QFile>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lectorio::local {
namespace {

class Statement {
public:
    Statement(sqlite3 *db, const QString &sql) : _db(db)
    {
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &_stmt, nullptr) != SQLITE_OK)
            throw SqlError(sqlite3_errmsg(db), sqlite3_extended_errcode(db));
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void bind(const QList<SqlValue> &params)
    {
        for (int i = 0; i < params.size(); ++i) {
            const int index = i + 1;
            const SqlValue &v = params[i];
            if (std::holds_alternative<std::nullptr_t>(v)) {
                sqlite3_bind_null(_stmt, index);
            } else if (auto *n = std::get_if<qint64>(&v)) {
                sqlite3_bind_int64(_stmt, index, *n);
            } else if (auto *d = std::get_if<double>(&v)) {
                sqlite3_bind_double(_stmt, index, *d);
            } else if (auto *s = std::get_if<QString>(&v)) {
                const QByteArray utf8 = s->toUtf8();
                sqlite3_bind_text(_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            } else {
                const QByteArray &b = std::get<QByteArray>(v);
                // The values outlive the statement's run, so large uploads are not copied again.
                sqlite3_bind_blob(_stmt, index, b.constData(), int(b.size()), SQLITE_STATIC);
            }
        }
    }

    bool step()
    {
        const int rc = sqlite3_step(_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw SqlError(sqlite3_errmsg(_db), sqlite3_extended_errcode(_db));
    }

    SqlRow row() const
    {
        SqlRow out;
        const int count = sqlite3_column_count(_stmt);
        for (int i = 0; i < count; ++i) {
            switch (sqlite3_column_type(_stmt, i)) {
            case SQLITE_INTEGER:
                out.append(qint64(sqlite3_column_int64(_stmt, i)));
                break;
            case SQLITE_FLOAT:
                out.append(sqlite3_column_double(_stmt, i));
                break;
            case SQLITE_TEXT:
                out.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(_stmt, i)),
                                             sqlite3_column_bytes(_stmt, i)));
                break;
            case SQLITE_BLOB:
                out.append(QByteArray(static_cast<const char *>(sqlite3_column_blob(_stmt, i)),
                                      sqlite3_column_bytes(_stmt, i)));
                break;
            default:
                out.append(nullptr);
            }
        }
        return out;
    }

private:
    sqlite3 *_db;
    sqlite3_stmt *_stmt = nullptr;
};

// The database holds the token secret and every account: its file and the
// journals SQLite makes beside it (with the file's mode) are the user's alone.
void makePrivate(const QString &path)
{
    if (path.isEmpty() || path == QLatin1String(":memory:") || path.startsWith(QLatin1String("file:")))
        return;
    const QByteArray file = QFile::encodeName(path);
    const int fd = ::open(file.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return; // sqlite3_open_v2 says why
    (void)::fchmod(fd, 0600);
    ::close(fd);
    for (const char *journal : {"-wal", "-shm", "-journal"})
        (void)::chmod((file + journal).constData(), 0600);
}

} // namespace

bool SqlError::isConstraint() const { return (_code & 0xff) == SQLITE_CONSTRAINT; }

SqliteDb::SqliteDb(const QString &path)
{
    makePrivate(path);
    if (sqlite3_open_v2(path.toUtf8().constData(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        const std::string message = _db ? sqlite3_errmsg(_db) : "cannot open database";
        sqlite3_close(_db);
        _db = nullptr;
        throw SqlError(message, SQLITE_CANTOPEN);
    }
    sqlite3_extended_result_codes(_db, 1);
    exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    // Postgres compares LIKE patterns case-sensitively.
    exec(QStringLiteral("PRAGMA case_sensitive_like=ON"));
}

SqliteDb::~SqliteDb() { sqlite3_close(_db); }

void SqliteDb::exec(const QString &sql, const QList<SqlValue> &params)
{
    Statement statement(_db, sql);
    statement.bind(params);
    while (statement.step()) {
    }
}

QList<SqlRow> SqliteDb::query(const QString &sql, const QList<SqlValue> &params)
{
    Statement statement(_db, sql);
    statement.bind(params);
    QList<SqlRow> rows;
    while (statement.step())
        rows.append(statement.row());
    return rows;
}

QString SqliteDb::quoteIdentifier(const QString &name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

} // namespace lectorio::local
