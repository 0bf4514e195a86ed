/*
 * Keeps typed preferences in a SQLite table with a full copy in memory, from which all reads are
 * answered. open() prepares the file and loads the copy. Plain writes commit first and then change
 * memory; background writes change memory at once, commit on a single worker thread and put the
 * old values back if that fails. Both kinds go through commitOps and applyToMemory and share one
 * connection, so a plain write first waits for the queued ones. Serial numbers record which write
 * last touched a key.
 */
#include "platform/preference_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <sys/stat.h>

namespace lectorio {
namespace {

PreferenceStore *g_instance = nullptr;

// Text lists are stored as a JSON array of strings.
QByteArray encodeList(const QStringList &list)
{
    nlohmann::json array = nlohmann::json::array();
    for (const QString &s : list)
        array.push_back(s.toStdString());
    return QByteArray::fromStdString(array.dump());
}

QStringList decodeList(const QByteArray &text)
{
    // Throws on malformed JSON and on an element that is not a string; loadAll catches both for
    // the one key.
    QStringList out;
    for (const auto &e : nlohmann::json::parse(text.constBegin(), text.constEnd()))
        out.push_back(QString::fromStdString(e.get<std::string>()));
    return out;
}

// Owns a prepared statement, so that it is finalized on every way out, exceptions included. It
// must go before its connection is closed.
class Statement {
public:
    Statement(sqlite3 *db, const char *sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK)
            throw PreferenceError(std::string("preferences: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    sqlite3_stmt *get() const { return _stmt; }

private:
    sqlite3_stmt *_stmt = nullptr;
};

void bindText(sqlite3_stmt *stmt, int index, const QByteArray &utf8)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which callers need because they pass
    // temporaries that are gone before the statement is stepped.
    sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// An absent key gives nullopt, but a key of another kind throws: an integer 1 read through getBool
// is an error, not true.
template <typename T> std::optional<T> typedGet(const PreferenceStore &store, const QString &key, PreferenceKind kind)
{
    const auto value = store.get(key);
    if (!value)
        return std::nullopt;
    if (kindOf(*value) != kind)
        throw PreferenceKindError("preference '" + key.toStdString() + "' holds " + kindName(kindOf(*value))
                                  + ", read as " + kindName(kind));
    return std::get<T>(*value);
}

} // namespace

namespace {

// SQLite writes beside the database at these names; what stands there and is
// no file of its own would be taken for the folder refusing writes.
void requireNoOddCompanion(const QString &path)
{
    for (const char *suffix : {"-wal", "-shm", "-journal"}) {
        const QString companion = path + QLatin1String(suffix);
        // lstat describes the link itself, so a link is noticed even when it points at a regular
        // file or at nothing. A name where nothing can be found is passed over.
        struct stat info {};
        if (::lstat(QFile::encodeName(companion).constData(), &info) != 0)
            continue;
        if (S_ISLNK(info.st_mode))
            throw PreferenceFileError(companion, PreferenceFileError::Problem::notAFile, "it is a link");
        if (!S_ISREG(info.st_mode))
            throw PreferenceFileError(companion, PreferenceFileError::Problem::notAFile, "it is not a regular file");
    }
}

} // namespace

// The kind is the variant's index, so the enum and the variant's alternatives must keep the same
// order. The number is also stored in each row, so reordering them would change what existing
// files mean.
PreferenceKind kindOf(const PreferenceValue &value) { return PreferenceKind(value.index()); }

const char *kindName(PreferenceKind kind)
{
    switch (kind) {
    case PreferenceKind::Text: return "text";
    case PreferenceKind::Integer: return "integer";
    case PreferenceKind::Real: return "real";
    case PreferenceKind::Boolean: return "boolean";
    case PreferenceKind::TextList: return "text list";
    }
    return "value";
}

PreferenceBatch &PreferenceBatch::set(const QString &key, PreferenceValue value)
{
    _ops.push_back({key, std::move(value)});
    return *this;
}

PreferenceBatch &PreferenceBatch::remove(const QString &key)
{
    // An operation without a value stands for a deletion, here and in everything that handles
    // operations below.
    _ops.push_back({key, std::nullopt});
    return *this;
}

std::unique_ptr<PreferenceStore> PreferenceStore::open(const QString &path)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        throw PreferenceFileError(info.absolutePath(), PreferenceFileError::Problem::unwritable,
                                  "the folder cannot be created");
    // Checked before SQLite opens the database, while the reason can still be named exactly.
    requireNoOddCompanion(path);
    sqlite3 *db = nullptr;
    const QByteArray file = QFile::encodeName(path);
    // The worker and the calling thread use this one connection, so it is opened in SQLite's
    // serialized mode.
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr)
        != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails. It holds the message and
        // must still be closed; it is null when there was no memory for it.
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw PreferenceFileError(path, PreferenceFileError::Problem::unwritable, "cannot open: " + message);
    }
    // The user's alone: it may keep the signed-in session. Its journal files take the same mode.
    for (const QString &part : {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")})
        if (QFile::exists(part))
            QFile::setPermissions(part, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // From here the store owns the connection, and an exception below closes it through the
    // destructor.
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(path, db));
    // Waits up to 5000 ms for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db, 5000);
    try {
        store->exec("PRAGMA journal_mode=WAL");
        store->exec("PRAGMA synchronous=NORMAL");
        // A BLOB column converts nothing, so a number stays a number and text stays text, as
        // commitOps bound them.
        store->exec("CREATE TABLE IF NOT EXISTS preferences ("
                    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value BLOB)");
        store->loadAll();
    } catch (const PreferenceError &) {
        // The low byte is the primary result code; extended codes add detail above it. With it, a
        // refused write is told apart from content that cannot be read.
        const int code = sqlite3_errcode(db) & 0xff;
        const bool unwritable = code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_PERM;
        throw PreferenceFileError(path,
                                  unwritable ? PreferenceFileError::Problem::unwritable
                                             : PreferenceFileError::Problem::unreadable,
                                  sqlite3_errmsg(db));
    }
    return store;
}

struct PreferenceStore::Background {
    // One thread, so queued transactions commit in call order.
    QThreadPool pool;
    Background() { pool.setMaxThreadCount(1); }
};

PreferenceStore::PreferenceStore(QString path, sqlite3 *db)
    : _path(std::move(path)), _db(db), _background(std::make_unique<Background>())
{
}

PreferenceStore::~PreferenceStore()
{
    // Queued commits still use the connection and this object, so they must end before either
    // goes.
    waitForBackgroundWrites();
    if (g_instance == this)
        g_instance = nullptr;
    sqlite3_close(_db);
}

PreferenceStore &PreferenceStore::instance()
{
    if (!g_instance)
        throw PreferenceError("preferences: no store is open");
    return *g_instance;
}

bool PreferenceStore::hasInstance() { return g_instance != nullptr; }

// The store is borrowed; whoever opened it keeps ownership, and its destructor clears this
// pointer.
void PreferenceStore::setInstance(PreferenceStore *store) { g_instance = store; }

void PreferenceStore::exec(const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied before the buffer it may come from is freed.
        const std::string message = error ? error : sqlite3_errmsg(_db);
        sqlite3_free(error);
        throw PreferenceError("preferences: " + message);
    }
}

void PreferenceStore::loadAll()
{
    Statement select(_db, "SELECT key, kind, value FROM preferences");
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        const auto *keyText = reinterpret_cast<const char *>(sqlite3_column_text(select.get(), 0));
        const QString key = QString::fromUtf8(keyText);
        const int kind = sqlite3_column_int(select.get(), 1);
        const auto *blob = static_cast<const char *>(sqlite3_column_blob(select.get(), 2));
        // SQLite returns a null pointer for an empty value, which then becomes an empty array.
        const QByteArray raw(blob ? blob : "", sqlite3_column_bytes(select.get(), 2));
        switch (PreferenceKind(kind)) {
        case PreferenceKind::Text: _values.insert(key, QString::fromUtf8(raw)); break;
        case PreferenceKind::Integer: _values.insert(key, qint64(sqlite3_column_int64(select.get(), 2))); break;
        case PreferenceKind::Real: _values.insert(key, sqlite3_column_double(select.get(), 2)); break;
        case PreferenceKind::Boolean: _values.insert(key, sqlite3_column_int(select.get(), 2) != 0); break;
        case PreferenceKind::TextList:
            // One damaged list costs that key alone, not the whole store. Its row stays in the
            // table.
            try {
                _values.insert(key, decodeList(raw));
            } catch (const std::exception &) {
                qWarning("[prefs] unreadable text list under %s skipped", qUtf8Printable(key));
            }
            break;
        default: qWarning("[prefs] value of unknown kind under %s skipped", qUtf8Printable(key));
        }
    }
    // The loop ends on any result but a row, so a read error must be told apart from the end of
    // the table.
    if (rc != SQLITE_DONE)
        throw PreferenceError(std::string("preferences: ") + sqlite3_errmsg(_db));
}

std::optional<PreferenceValue> PreferenceStore::get(const QString &key) const
{
    const auto it = _values.constFind(key);
    if (it == _values.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<PreferenceKind> PreferenceStore::kindAt(const QString &key) const
{
    const auto it = _values.constFind(key);
    if (it == _values.constEnd())
        return std::nullopt;
    return kindOf(*it);
}

std::optional<QString> PreferenceStore::getString(const QString &key) const
{
    return typedGet<QString>(*this, key, PreferenceKind::Text);
}

std::optional<qint64> PreferenceStore::getInt(const QString &key) const
{
    return typedGet<qint64>(*this, key, PreferenceKind::Integer);
}

std::optional<double> PreferenceStore::getDouble(const QString &key) const
{
    return typedGet<double>(*this, key, PreferenceKind::Real);
}

std::optional<bool> PreferenceStore::getBool(const QString &key) const
{
    return typedGet<bool>(*this, key, PreferenceKind::Boolean);
}

std::optional<QStringList> PreferenceStore::getStringList(const QString &key) const
{
    return typedGet<QStringList>(*this, key, PreferenceKind::TextList);
}

bool PreferenceStore::contains(const QString &key) const { return _values.contains(key); }

QStringList PreferenceStore::keys() const
{
    QStringList out = _values.keys();
    // Sorted, so that callers do not depend on the container's order.
    out.sort();
    return out;
}

QStringList PreferenceStore::keysWithPrefix(const QString &prefix) const
{
    QStringList out;
    for (auto it = _values.constBegin(); it != _values.constEnd(); ++it)
        if (it.key().startsWith(prefix))
            out.push_back(it.key());
    out.sort();
    return out;
}

void PreferenceStore::set(const QString &key, const PreferenceValue &value)
{
    applyInTransaction({{key, value}});
}

bool PreferenceStore::remove(const QString &key)
{
    // An absent key needs no transaction and sends no change signal.
    if (!_values.contains(key))
        return false;
    applyInTransaction({{key, std::nullopt}});
    return true;
}

void PreferenceStore::write(const PreferenceBatch &batch)
{
    if (!batch.isEmpty())
        applyInTransaction(batch._ops);
}

void PreferenceStore::waitForBackgroundWrites() { _background->pool.waitForDone(); }

// Everything before the co_await runs during the call itself, so readers see the new values as
// soon as it returns a task. A failed commit reaches whoever awaits the task, after the old values
// are back.
QCoro::Task<> PreferenceStore::writeInBackground(PreferenceBatch batch)
{
    struct BackgroundCommit {
        std::exception_ptr error;
        // The values the batch replaced, handed back only when the commit failed.
        QList<PreferenceBatch::Op> replaced;
    };
    if (batch.isEmpty())
        co_return;
    // The store may be destroyed while this coroutine is suspended, so members are reached through
    // this guard afterwards.
    QPointer<PreferenceStore> self(this);
    QList<PreferenceBatch::Op> ops = std::move(batch._ops);
    QList<PreferenceBatch::Op> previous;
    previous.reserve(ops.size());
    // Taken before memory changes. A key that occurs twice in the batch gets its value from before
    // the batch both times.
    for (const auto &op : ops)
        previous.push_back({op.key, get(op.key)});
    // The number applyToMemory is about to assign: after 7 it is 8. It is worked out beforehand
    // because a handler of valueChanged may write again and move the counter on.
    const quint64 serial = _lastSerial + 1;
    applyToMemory(ops);
    // The worker owns both lists, so large replaced values are freed there
    // and not on the caller's thread.
    QFuture<BackgroundCommit> committing = QtConcurrent::run(
        &_background->pool, [this, ops = std::move(ops), previous = std::move(previous)]() mutable -> BackgroundCommit {
            BackgroundCommit outcome;
            try {
                // Using the store from the worker is sound because its destructor waits for the
                // pool.
                commitOps(ops);
            } catch (...) {
                outcome.error = std::current_exception();
                outcome.replaced = std::move(previous);
            }
            ops.clear();
            previous.clear();
            return outcome;
        });
    co_await committing;
    const BackgroundCommit outcome = committing.takeResult();
    if (!outcome.error)
        co_return;
    if (self) {
        QStringList restored;
        for (const auto &op : outcome.replaced) {
            // A key written again since then keeps its newer value: if batch 8 fails after write 9
            // set the same key, 9 is not equal to 8 and the key is skipped. A key already handled
            // for this batch is skipped too.
            if (self->_writeSerial.value(op.key) != serial || restored.contains(op.key))
                continue;
            restored.push_back(op.key);
            if (op.value)
                self->_values.insert(op.key, *op.value);
            else
                self->_values.remove(op.key);
            self->_writeSerial.remove(op.key);
        }
        // Signals follow once all the values are back, so a handler does not find the batch half
        // undone.
        for (const QString &key : std::as_const(restored))
            Q_EMIT self->valueChanged(key);
    }
    // Thrown even when the store is gone, so the caller still learns that the write was lost.
    std::rethrow_exception(outcome.error);
}

// One serial covers the whole batch. Operations run in order, so the last one for a repeated key
// wins, and signals wait until all values are in place; a repeated key is signalled once per
// operation.
void PreferenceStore::applyToMemory(const QList<PreferenceBatch::Op> &ops)
{
    const quint64 serial = ++_lastSerial;
    for (const auto &op : ops) {
        if (op.value)
            _values.insert(op.key, *op.value);
        else
            _values.remove(op.key);
        _writeSerial.insert(op.key, serial);
    }
    for (const auto &op : ops)
        Q_EMIT valueChanged(op.key);
}

void PreferenceStore::applyInTransaction(const QList<PreferenceBatch::Op> &ops)
{
    // Keeps commits in call order and keeps this BEGIN from landing inside a transaction the
    // worker has open on the same connection.
    waitForBackgroundWrites();
    // Commits before touching memory: if it throws, readers keep the old values and no signal is
    // sent.
    commitOps(ops);
    applyToMemory(ops);
}

void PreferenceStore::commitOps(const QList<PreferenceBatch::Op> &ops)
{
    // Takes the write lock at the start, so that waiting for another writer happens here and not
    // halfway through the batch.
    exec("BEGIN IMMEDIATE");
    try {
        Statement upsert(_db, "INSERT INTO preferences(key, kind, value) VALUES(?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
        Statement erase(_db, "DELETE FROM preferences WHERE key = ?1");
        for (const auto &op : ops) {
            sqlite3_stmt *stmt = op.value ? upsert.get() : erase.get();
            // Both statements serve many operations. A stepped one must be reset before it is
            // bound again, and clearing drops the previous operation's values.
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            bindText(stmt, 1, op.key.toUtf8());
            if (op.value) {
                const PreferenceValue &v = *op.value;
                sqlite3_bind_int(stmt, 2, int(kindOf(v)));
                switch (kindOf(v)) {
                case PreferenceKind::Text: bindText(stmt, 3, std::get<QString>(v).toUtf8()); break;
                case PreferenceKind::Integer: sqlite3_bind_int64(stmt, 3, std::get<qint64>(v)); break;
                case PreferenceKind::Real: sqlite3_bind_double(stmt, 3, std::get<double>(v)); break;
                case PreferenceKind::Boolean: sqlite3_bind_int(stmt, 3, std::get<bool>(v) ? 1 : 0); break;
                case PreferenceKind::TextList: bindText(stmt, 3, encodeList(std::get<QStringList>(v))); break;
                }
            }
            if (sqlite3_step(stmt) != SQLITE_DONE)
                throw PreferenceError(std::string("preferences: ") + sqlite3_errmsg(_db));
        }
        // Inside the try, so that a failed commit is rolled back as well.
        exec("COMMIT");
    } catch (...) {
        // Called directly and its result ignored, so that a failing rollback cannot replace the
        // error being rethrown. Both statements are already finalized here.
        sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace lectorio
