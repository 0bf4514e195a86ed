#pragma once

// The key-value preference store every store persists through.
//
// Values are typed (text, 64-bit integer, real, boolean, text list) and keep
// their kind. Backed by one SQLite database in WAL mode; every write, and every
// batch as a whole, is one transaction, so a crash never leaves half of one.
// Reads come from an in-memory copy loaded at open.
//
// `writeInBackground` is the path for large writes: memory (and so every read)
// takes the new values at once, and the transaction runs on a worker of its
// own, one at a time in call order. A synchronous write waits for those
// queued before it, so the database always ends in call order.

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <variant>

struct sqlite3;

namespace lectorio {

enum class PreferenceKind { Text = 0, Integer = 1, Real = 2, Boolean = 3, TextList = 4 };

using PreferenceValue = std::variant<QString, qint64, double, bool, QStringList>;

[[nodiscard]] PreferenceKind kindOf(const PreferenceValue &value);
[[nodiscard]] const char *kindName(PreferenceKind kind);

// The database could not be opened, read or written.
class PreferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The preference file (or its folder) could not be opened or read: what the
// boot-failure screen names, with the remedy that fits.
class PreferenceFileError final : public PreferenceError {
public:
    // notAFile: a link or anything but a regular file stands at the name
    // of the database's journal (path names it).
    enum class Problem { unreadable, unwritable, notAFile };
    PreferenceFileError(QString path, Problem problem, const std::string &detail)
        : PreferenceError("preferences: " + detail + " (" + path.toStdString() + ")"), _path(std::move(path)),
          _problem(problem), _detail(QString::fromStdString(detail))
    {
    }
    [[nodiscard]] const QString &path() const { return _path; }
    [[nodiscard]] Problem problem() const { return _problem; }
    [[nodiscard]] const QString &detail() const { return _detail; }

private:
    QString _path;
    Problem _problem;
    QString _detail;
};

// A value was read as another kind than it holds.
class PreferenceKindError : public PreferenceError {
public:
    using PreferenceError::PreferenceError;
};

// Several sets and removals that land together or not at all.
class PreferenceBatch {
public:
    PreferenceBatch &set(const QString &key, PreferenceValue value);
    PreferenceBatch &remove(const QString &key);
    [[nodiscard]] bool isEmpty() const { return _ops.isEmpty(); }

private:
    friend class PreferenceStore;
    struct Op {
        QString key;
        std::optional<PreferenceValue> value; // none removes
    };
    QList<Op> _ops;
};

class PreferenceStore final : public QObject {
    Q_OBJECT
public:
    // Opens (creating if needed) the database at path. Throws PreferenceError.
    [[nodiscard]] static std::unique_ptr<PreferenceStore> open(const QString &path);
    ~PreferenceStore() override;

    // The store the boot opened, for the services the design reaches statically.
    [[nodiscard]] static PreferenceStore &instance();
    [[nodiscard]] static bool hasInstance();
    static void setInstance(PreferenceStore *store);

    [[nodiscard]] QString path() const { return _path; }

    [[nodiscard]] std::optional<PreferenceValue> get(const QString &key) const;
    [[nodiscard]] std::optional<PreferenceKind> kindAt(const QString &key) const;
    // Each returns none when the key is absent and throws PreferenceKindError
    // when the key holds another kind.
    [[nodiscard]] std::optional<QString> getString(const QString &key) const;
    [[nodiscard]] std::optional<qint64> getInt(const QString &key) const;
    [[nodiscard]] std::optional<double> getDouble(const QString &key) const;
    [[nodiscard]] std::optional<bool> getBool(const QString &key) const;
    [[nodiscard]] std::optional<QStringList> getStringList(const QString &key) const;

    [[nodiscard]] bool contains(const QString &key) const;
    [[nodiscard]] QStringList keys() const;
    [[nodiscard]] QStringList keysWithPrefix(const QString &prefix) const;

    // Writes throw PreferenceError when the database refuses; memory is then unchanged.
    void set(const QString &key, const PreferenceValue &value);
    void setString(const QString &key, const QString &value) { set(key, value); }
    void setInt(const QString &key, qint64 value) { set(key, value); }
    void setDouble(const QString &key, double value) { set(key, value); }
    void setBool(const QString &key, bool value) { set(key, value); }
    void setStringList(const QString &key, const QStringList &value) { set(key, value); }
    // True when the key was there.
    bool remove(const QString &key);
    void write(const PreferenceBatch &batch);
    // Reads see the batch at once; returns when it is in the database. When
    // the database refuses, the keys no later write touched get their old
    // values back and the error is thrown.
    QCoro::Task<> writeInBackground(PreferenceBatch batch);

Q_SIGNALS:
    void valueChanged(const QString &key);

private:
    PreferenceStore(QString path, sqlite3 *db);
    void loadAll();
    void exec(const char *sql);
    void applyInTransaction(const QList<PreferenceBatch::Op> &ops);
    // The transaction alone, without touching memory; safe on a worker.
    void commitOps(const QList<PreferenceBatch::Op> &ops);
    void applyToMemory(const QList<PreferenceBatch::Op> &ops);
    void waitForBackgroundWrites();

    QString _path;
    sqlite3 *_db = nullptr;
    QHash<QString, PreferenceValue> _values;
    // Per key, the number of the latest write that set it in memory.
    QHash<QString, quint64> _writeSerial;
    quint64 _lastSerial = 0;
    struct Background;
    std::unique_ptr<Background> _background;
};

} // namespace lectorio
