/*
 * Exercises the SQLite-backed preference store: typed values, batches, background writes, refusals
 * to open, and what survives a killed process. Most tests write through the store and then reopen
 * it, so that the later reads come from the file and not from memory. The last test starts this
 * same executable again as a child that writes batches without end, kills it, and checks that the
 * database holds one whole batch.
 */
#include "platform/preference_store.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <sys/stat.h>

#include <sqlite3.h>

using namespace lectorio;
using lectorio::test::TempPreferences;

namespace {

// All keys of a batch get the same generation number, so two keys that disagree reveal a batch
// written only in part.
constexpr int kBatchKeys = 20;

QString batchKey(int i) { return QStringLiteral("batch_%1").arg(i); }

constexpr int kReportEvery = 50;

// Writes batches of generation numbers until killed, printing every 50th.
int writeBatchesForever(const QStringList &args)
{
    auto store = PreferenceStore::open(args.value(0));
    // Has no way out: the parent's SIGKILL ends it, at whatever point of a write it has reached.
    for (qint64 generation = 1;; ++generation) {
        PreferenceBatch batch;
        for (int i = 0; i < kBatchKeys; ++i)
            batch.set(batchKey(i), generation);
        store->write(batch);
        // Standard output to a pipe is buffered in blocks, so without the flush the parent would
        // wait for reports that sit in the child.
        if (generation % kReportEvery == 0)
            std::printf("%lld\n", static_cast<long long>(generation)), std::fflush(stdout);
    }
}

// Reads the writer's reports until it has written `count` more batches.
bool waitForReports(QProcess &writer, int count)
{
    int reports = 0;
    while (reports < count) {
        if (!writer.waitForReadyRead(30000))
            return false;
        // Counts newlines and not reads, as one read may bring several reports or none complete.
        // Each newline stands for 50 finished batches.
        reports += int(writer.readAllStandardOutput().count('\n'));
    }
    return true;
}

// Registered while statics are initialised, so the mode is known before main() looks at the
// arguments.
const bool _child = lectorio::test::registerChildMode("prefs-writer", writeBatchesForever);

} // namespace

class PreferenceStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void valuesKeepTheirKindAcrossReopen()
    {
        TempPreferences prefs;
        prefs.store().setString(QStringLiteral("t"), QStringLiteral("ünïcode"));
        // The largest 64-bit value can't be held by a double, so any detour through floating point
        // would change it.
        prefs.store().setInt(QStringLiteral("i"), std::numeric_limits<qint64>::max());
        prefs.store().setDouble(QStringLiteral("r"), 0.1);
        prefs.store().setBool(QStringLiteral("b"), false);
        // The empty element and the quotes would be lost or split by a careless join of the list
        // into one text.
        prefs.store().setStringList(QStringLiteral("l"), {QStringLiteral("a"), QString(), QStringLiteral("\"c\"")});
        // An empty string is a stored value: after reopening, the getter must return an empty text
        // and not the empty optional of an absent key.
        prefs.store().setString(QStringLiteral("empty"), QString());
        prefs.reopen();
        auto &s = prefs.store();
        QCOMPARE(s.getString(QStringLiteral("t")), QStringLiteral("ünïcode"));
        QCOMPARE(s.getInt(QStringLiteral("i")), std::numeric_limits<qint64>::max());
        QCOMPARE(s.getDouble(QStringLiteral("r")), 0.1);
        QCOMPARE(s.getBool(QStringLiteral("b")), false);
        QCOMPARE(s.getStringList(QStringLiteral("l")),
                 QStringList({QStringLiteral("a"), QString(), QStringLiteral("\"c\"")}));
        QCOMPARE(s.getString(QStringLiteral("empty")), QString());
        QCOMPARE(s.kindAt(QStringLiteral("r")), PreferenceKind::Real);
    }

    void readingTheWrongKindIsAnError()
    {
        TempPreferences prefs;
        prefs.store().setInt(QStringLiteral("n"), 3);
        QVERIFY_THROWS_EXCEPTION(PreferenceKindError, (void)prefs.store().getString(QStringLiteral("n")));
        // Even a lossless change from 3 to 3.0 is refused. An absent key is no error and gives an
        // empty optional, as the last check shows.
        QVERIFY_THROWS_EXCEPTION(PreferenceKindError, (void)prefs.store().getDouble(QStringLiteral("n")));
        QVERIFY(!prefs.store().getString(QStringLiteral("absent")));
    }

    void keysPrefixesAndRemoval()
    {
        TempPreferences prefs;
        auto &s = prefs.store();
        s.setBool(QStringLiteral("nav_a"), true);
        s.setBool(QStringLiteral("nav_b"), true);
        s.setBool(QStringLiteral("other"), true);
        QCOMPARE(s.keysWithPrefix(QStringLiteral("nav_")), QStringList({QStringLiteral("nav_a"), QStringLiteral("nav_b")}));
        QVERIFY(s.remove(QStringLiteral("nav_a")));
        // The result tells whether the key was there, so removing it a second time returns false.
        QVERIFY(!s.remove(QStringLiteral("nav_a")));
        prefs.reopen();
        QCOMPARE(prefs.store().keys(), QStringList({QStringLiteral("nav_b"), QStringLiteral("other")}));
    }

    void batchWritesAndNotifies()
    {
        TempPreferences prefs;
        auto &s = prefs.store();
        // Set before the spy exists, so its own signal isn't part of the count below.
        s.setString(QStringLiteral("gone"), QStringLiteral("x"));
        QSignalSpy spy(&s, &PreferenceStore::valueChanged);
        PreferenceBatch batch;
        batch.set(QStringLiteral("a"), qint64(1)).set(QStringLiteral("b"), QStringLiteral("two")).remove(QStringLiteral("gone"));
        s.write(batch);
        // One signal for each key the batch touches: "a", "b" and the removed "gone".
        QCOMPARE(spy.count(), 3);
        prefs.reopen();
        QCOMPARE(prefs.store().getInt(QStringLiteral("a")), 1);
        QCOMPARE(prefs.store().getString(QStringLiteral("b")), QStringLiteral("two"));
        QVERIFY(!prefs.store().contains(QStringLiteral("gone")));
    }

    void backgroundWritesAreReadAtOnceAndLandInCallOrder()
    {
        using namespace std::chrono_literals;
        TempPreferences prefs;
        QSignalSpy changed(&prefs.store(), &PreferenceStore::valueChanged);
        PreferenceBatch batch;
        batch.set("big", QString(200000, QLatin1Char('x'))).set("gone", true);
        // Stored as text first, so the batch changes both the value and the kind of "gone". It
        // also accounts for one of the 3 signals counted below; the batch's two keys give the
        // others.
        prefs.store().setString("gone", "before");
        auto writing = prefs.store().writeInBackground(batch);
        // Read while `writing` has not yet been waited for: the store shows the batch's values
        // from the moment of the call.
        QCOMPARE(prefs.store().getString("big")->size(), 200000);
        QCOMPARE(prefs.store().getBool("gone"), std::optional<bool>(true));
        QCOMPARE(changed.size(), 3);
        // A plain write after it ends up last in the database too.
        prefs.store().setString("big", "small");
        lectorio::test::runWithin(std::move(writing), 5s);
        prefs.reopen();
        // "small" was set after the batch was handed over. Finding it in the reopened file shows
        // that the background write didn't land later and overwrite it.
        QCOMPARE(prefs.store().getString("big"), std::optional<QString>("small"));
        QCOMPARE(prefs.store().getBool("gone"), std::optional<bool>(true));
    }

    // A refused background write gives the keys their old values back.
    void refusedBackgroundWriteRestoresTheOldValues()
    {
        using namespace std::chrono_literals;
        TempPreferences prefs;
        prefs.store().setString("kept", "old");
        sqlite3 *other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(prefs.path()).constData(), &other), SQLITE_OK);
        // A second connection takes the exclusive lock, so the store's background write can't get
        // in and has to fail.
        QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        PreferenceBatch batch;
        batch.set("kept", QStringLiteral("new")).set("fresh", qint64(1));
        auto writing = prefs.store().writeInBackground(batch);
        QCOMPARE(prefs.store().getString("kept"), std::optional<QString>("new"));
        // Waits for the failure while the lock is still held. Rolling back first could let the
        // write succeed.
        const QString failure = lectorio::test::failureTextOf(std::move(writing));
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        QVERIFY(!failure.isEmpty());
        QCOMPARE(prefs.store().getString("kept"), std::optional<QString>("old"));
        // "fresh" had no earlier value, so undoing the batch means taking the key away altogether.
        QVERIFY(!prefs.store().contains("fresh"));
    }

    void unopenableDatabaseIsAnError()
    {
        QTemporaryDir dir;
        // A regular file where the path needs a folder: nothing can be created under "file/",
        // whatever the permissions.
        QFile blocker(dir.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY_THROWS_EXCEPTION(PreferenceError,
                                 (void)PreferenceStore::open(dir.filePath(QStringLiteral("file/prefs.sqlite"))));
    }

    // What stands at a journal file's name and is no file of its own is
    // named, and nothing is written through it.
    void aCompanionThatIsNoFileIsNamed_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("kind");
        for (const char *suffix : {"-wal", "-shm", "-journal"})
            for (const char *kind : {"a link to a file", "a link to nothing", "a FIFO", "a folder"})
                QTest::addRow("%s, %s", suffix, kind) << QString::fromLatin1(suffix) << QString::fromLatin1(kind);
    }
    void aCompanionThatIsNoFileIsNamed()
    {
        QFETCH(QString, suffix);
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QString path = dir.filePath(QStringLiteral("preferences.sqlite"));
        // Leaves a valid database behind, so only the planted companion can be the cause of a
        // refusal. Deleting the store closes it before anything is planted at the companion's
        // name.
        delete PreferenceStore::open(path).release();
        const QString companion = path + suffix;
        const QString outside = elsewhere.filePath(QStringLiteral("kept"));
        if (kind == QLatin1String("a link to a file")) {
            QFile kept(outside);
            QVERIFY(kept.open(QIODevice::WriteOnly));
            kept.write("kept");
        }
        if (kind.startsWith(QLatin1String("a link")))
            QVERIFY(QFile::link(outside, companion));
        else if (kind == QLatin1String("a FIFO"))
            QCOMPARE(::mkfifo(QFile::encodeName(companion).constData(), 0600), 0);
        else
            QVERIFY(QDir().mkdir(companion));

        try {
            (void)PreferenceStore::open(path);
            // Reached only when open() doesn't throw. An exception of another type isn't caught
            // here and fails the test as well.
            QFAIL("the store opened");
        } catch (const PreferenceFileError &error) {
            // The error must name the companion, such as preferences.sqlite-wal, and not the
            // database path that was passed in.
            QCOMPARE(error.path(), companion);
            // Both links get the same text whether or not their target exists; the FIFO and the
            // folder share the other one.
            QCOMPARE(error.detail(), kind.startsWith(QLatin1String("a link")) ? QStringLiteral("it is a link")
                                                                             : QStringLiteral("it is not a regular file"));
        }
        if (kind == QLatin1String("a link to a file")) {
            QFile kept(outside);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), QByteArray("kept"));
        } else if (kind == QLatin1String("a link to nothing")) {
            // SQLite creates files it finds missing, so following the dangling link would have
            // made this one.
            QVERIFY(!QFileInfo::exists(outside));
        }
    }

    void killedBatchLeavesAllOldOrAllNew()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.sqlite"));
        // The rounds share one database, so the second and third also open and overwrite what a
        // killed writer left.
        for (int round = 0; round < 3; ++round) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--child"), QStringLiteral("prefs-writer"), path});
            QVERIFY(child.waitForStarted());
            // Killed while it writes on, later in each round.
            QVERIFY(waitForReports(child, 1 + round));
            ::kill(pid_t(child.processId()), SIGKILL);
            // The process has to be gone, and its file locks with it, before the store is opened
            // here.
            QVERIFY(child.waitForFinished());

            auto store = PreferenceStore::open(path);
            const auto first = store->getInt(batchKey(0));
            // At least one report, and so 50 batches, came before the kill, so a missing value
            // would mean that finished batches were lost.
            QVERIFY(first.has_value());
            // A writer killed during generation 63 may leave 62 or 63, but the same number under
            // all 20 keys; a mixture means the batch wasn't atomic.
            for (int i = 1; i < kBatchKeys; ++i)
                QCOMPARE(store->getInt(batchKey(i)), first);
        }
    }
};

LECTORIO_TEST(PreferenceStoreTest)
#include "preference_store_test.moc"
