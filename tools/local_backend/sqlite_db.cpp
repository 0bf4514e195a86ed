/*
 * Wraps one SQLite connection: each exec or query prepares a Statement, binds its values and steps
 * it to the end, and errors come out as SqlError. All work draws on one budget kept in SqliteDb.
 * The progress handler charges it for SQLite's own steps, and a replacement for LIKE charges it
 * for comparisons, which happen inside a single step. When the budget is spent, either path stops
 * the statement with SQLITE_INTERRUPT, which isWorkSpent recognises.
 */
#include "sqlite_db.h"

#include <QFile>

#include <sqlite3.h>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lectorio::local {
namespace {

// Owns one prepared statement for the length of one call. Copying is forbidden because two owners
// would finalize the same statement.
class Statement {
public:
    Statement(sqlite3 *db, const QString &sql) : _db(db)
    {
        const QByteArray utf8 = sql.toUtf8();
        // The null last argument drops the rest of the text, so only the first statement in `sql`
        // is compiled and run.
        if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &_stmt, nullptr) != SQLITE_OK)
            throw SqlError(sqlite3_errmsg(db), sqlite3_extended_errcode(db));
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Keeps pointers to the bytes of blobs, so `params` must stay alive and unchanged until the
    // last step.
    void bind(const QList<SqlValue> &params)
    {
        for (int i = 0; i < params.size(); ++i) {
            // SQLite numbers its parameters from 1, the list from 0.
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
                // SQLITE_TRANSIENT makes SQLite copy the text, which it must, since `utf8` is gone
                // at the end of this branch.
                sqlite3_bind_text(_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            } else {
                const QByteArray &b = std::get<QByteArray>(v);
                // The values outlive the statement's run, so large uploads are not copied again.
                sqlite3_bind_blob(_stmt, index, b.constData(), int(b.size()), SQLITE_STATIC);
            }
        }
    }

    // True means a row is ready for row(), false that the statement is done. Anything else throws,
    // a spent budget included.
    bool step()
    {
        const int rc = sqlite3_step(_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw SqlError(sqlite3_errmsg(_db), sqlite3_extended_errcode(_db));
    }

    // Copies each value out, because SQLite's pointers to text and blobs stop being valid at the
    // next step.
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
            // What is left is SQLITE_NULL.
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
    // These names are not plain file paths, so there is nothing here to create or change.
    if (path.isEmpty() || path == QLatin1String(":memory:") || path.startsWith(QLatin1String("file:")))
        return;
    const QByteArray file = QFile::encodeName(path);
    // Creating the file here with mode 0600 means it never exists with wider rights; the fchmod
    // below narrows a file that was already there.
    const int fd = ::open(file.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return; // sqlite3_open_v2 says why
    (void)::fchmod(fd, 0600);
    ::close(fd);
    // Covers journals left by an earlier run. For those that do not exist chmod fails, and that is
    // ignored.
    for (const char *journal : {"-wal", "-shm", "-journal"})
        (void)::chmod((file + journal).constData(), 0600);
}

// SQLite's steps between two looks at the budget.
constexpr int kStepsPerLook = 1000;
// LIKE's comparisons between two looks at the budget.
constexpr qint64 kComparisonsPerLook = 4096;

// SQLite calls this after about every kStepsPerLook instructions of its virtual machine; a result
// other than 0 interrupts the running statement.
int spendSteps(void *db) { return static_cast<SqliteDb *>(db)->spendWork(kStepsPerLook) ? 0 : 1; }

// One code point of UTF-8 at `at`, and where the next begins.
char32_t codePointAt(const unsigned char *text, qsizetype size, qsizetype &at)
{
    // The lead byte tells how many bytes follow and loses its marker bits. For C3 A9 one byte
    // follows: C3 & 1F is 3, and 3 << 6 | 29 is E9, the letter é. A sequence that is cut short
    // ends at the first byte that does not continue it, so each call moves on by at least one
    // byte.
    const unsigned char lead = text[at++];
    const int more = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    char32_t point = more == 0 ? lead : lead & (0x3F >> more);
    for (int i = 0; i < more && at < size && (text[at] & 0xC0) == 0x80; ++i)
        point = (point << 6) | (text[at++] & 0x3F);
    return point;
}

// One element of a compiled pattern: `any` is %, `one` is _, and only a literal uses `point`.
struct LikeToken {
    enum Kind { any, one, literal } kind;
    char32_t point = 0;
};

// LIKE as SQLite's with case_sensitive_like on, case-sensitive and with an
// optional escape, in comparisons bounded by the budget: SQLite's own
// backtracks inside one step, where no step count can stop it.
void boundedLike(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return sqlite3_result_null(context);
    auto *db = static_cast<SqliteDb *>(sqlite3_user_data(context));
    // SQLite hands `text LIKE pattern ESCAPE e` over as like(pattern, text, e), so the pattern
    // comes first.
    const auto *pattern = sqlite3_value_text(argv[0]);
    const qsizetype patternSize = sqlite3_value_bytes(argv[0]);
    const auto *text = sqlite3_value_text(argv[1]);
    const qsizetype size = sqlite3_value_bytes(argv[1]);
    std::optional<char32_t> escape;
    if (argc == 3) {
        const auto *given = sqlite3_value_text(argv[2]);
        qsizetype at = 0;
        const qsizetype escapeSize = sqlite3_value_bytes(argv[2]);
        if (escapeSize > 0)
            escape = codePointAt(given, escapeSize, at);
        // Decoding one code point must use up the whole escape string; an empty string or a second
        // character is an error.
        if (escapeSize == 0 || at != escapeSize)
            return sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
    }
    QList<LikeToken> tokens;
    for (qsizetype at = 0; at < patternSize;) {
        char32_t point = codePointAt(pattern, patternSize, at);
        if (escape && point == *escape && at < patternSize)
            tokens.append(LikeToken{LikeToken::literal, codePointAt(pattern, patternSize, at)});
        else if (point == U'%')
            tokens.append(LikeToken{LikeToken::any});
        else if (point == U'_')
            tokens.append(LikeToken{LikeToken::one});
        else
            tokens.append(LikeToken{LikeToken::literal, point});
    }
    // Greedy matching that goes back to the last % only: at most
    // text × pattern comparisons, each one counted.
    qsizetype token = 0;
    // Matching "abbc" with a%bc: a matches, and % is noted with starAt 1. Then b matches, but c
    // meets the second b, so starAt moves to 2 and matching resumes after the %, where b and c fit
    // to the end.
    qsizetype at = 0;
    qsizetype starToken = -1;
    qsizetype starAt = 0;
    qint64 compared = 0;
    while (at < size) {
        // Charged in blocks of 4096, so a short match takes nothing from the budget here.
        if (++compared == kComparisonsPerLook) {
            compared = 0;
            if (!db->spendWork(kComparisonsPerLook)) {
                // The message goes first because sqlite3_result_error also sets the code to a
                // general error; the next call then changes it to the interrupt that isWorkSpent
                // looks for.
                sqlite3_result_error(context, "the request's work is spent", -1);
                return sqlite3_result_error_code(context, SQLITE_INTERRUPT);
            }
        }
        // Lets % stand for nothing at first and remembers where to come back to. A later %
        // replaces the earlier one, which never needs to be tried again.
        if (token < tokens.size() && tokens[token].kind == LikeToken::any) {
            starToken = token++;
            starAt = at;
            continue;
        }
        qsizetype next = at;
        const char32_t point = codePointAt(text, size, next);
        if (token < tokens.size() &&
            (tokens[token].kind == LikeToken::one || tokens[token].point == point)) {
            ++token;
            at = next;
            continue;
        }
        // A mismatch with no % before it cannot be mended by trying another position.
        if (starToken < 0)
            return sqlite3_result_int(context, 0);
        // Lets the last % take one more code point of the text and tries the rest of the pattern
        // again from there.
        token = starToken + 1;
        (void)codePointAt(text, size, starAt);
        at = starAt;
    }
    // The text is used up, so what remains of the pattern may only be % signs, which match
    // nothing: a% matches "a", but a_ does not.
    while (token < tokens.size() && tokens[token].kind == LikeToken::any)
        ++token;
    sqlite3_result_int(context, token == tokens.size() ? 1 : 0);
}

} // namespace

// The low byte of an extended code is the primary one: 2067, a unique violation, gives 19, which
// is SQLITE_CONSTRAINT.
bool SqlError::isConstraint() const { return (_code & 0xff) == SQLITE_CONSTRAINT; }

bool SqlError::isWorkSpent() const { return (_code & 0xff) == SQLITE_INTERRUPT; }

// A negative budget means no limit, so the remainder stops at 0 and cannot slip below it. With
// 1500 left, taking 1000 leaves 500 and gives true; the next 1000 leaves 0 and gives false, as
// does each later call until a new budget is set.
bool SqliteDb::spendWork(qint64 units)
{
    if (_workLeft < 0)
        return true;
    _workLeft = std::max<qint64>(0, _workLeft - units);
    return _workLeft > 0;
}

SqliteDb::SqliteDb(const QString &path)
{
    // Comes before the open, so that SQLite finds the file with its narrow mode and gives its
    // journals the same.
    makePrivate(path);
    if (sqlite3_open_v2(path.toUtf8().constData(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        const std::string message = _db ? sqlite3_errmsg(_db) : "cannot open database";
        // SQLite can hand back a connection even when opening fails, and the destructor does not
        // run after a constructor throws, so it is closed here.
        sqlite3_close(_db);
        _db = nullptr;
        throw SqlError(message, SQLITE_CANTOPEN);
    }
    sqlite3_extended_result_codes(_db, 1);
    exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    // Postgres compares LIKE patterns case-sensitively.
    exec(QStringLiteral("PRAGMA case_sensitive_like=ON"));
    // After the pragma, which defines LIKE anew.
    for (const int arguments : {2, 3})
        sqlite3_create_function_v2(_db, "like", arguments, SQLITE_UTF8 | SQLITE_DETERMINISTIC, this, boundedLike,
                                   nullptr, nullptr, nullptr);
    // Both this handler and the LIKE functions hold `this`, which is one reason a SqliteDb must
    // not be copied.
    sqlite3_progress_handler(_db, kStepsPerLook, spendSteps, this);
}

SqliteDb::~SqliteDb() { sqlite3_close(_db); }

void SqliteDb::exec(const QString &sql, const QList<SqlValue> &params)
{
    Statement statement(_db, sql);
    statement.bind(params);
    while (statement.step()) {
    }
}

// Gathers the whole result in memory before returning, so no statement stays open between calls.
QList<SqlRow> SqliteDb::query(const QString &sql, const QList<SqlValue> &params)
{
    Statement statement(_db, sql);
    statement.bind(params);
    QList<SqlRow> rows;
    while (statement.step())
        rows.append(statement.row());
    return rows;
}

// Doubles quotes inside the name and wraps it in quotes: a"b becomes "a""b". Names need this
// because bound parameters can only stand for values.
QString SqliteDb::quoteIdentifier(const QString &name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

} // namespace lectorio::local
