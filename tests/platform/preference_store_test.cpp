#include "platform/preference_store.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace lectorio;
using lectorio::test::TempPreferences;

namespace {

constexpr int kBatchKeys = 20;

QString batchKey(int i) { return QStringLiteral("batch_%1").arg(i); }

// Writes batches of generation numbers until killed.
int writeBatchesForever(const QStringList &args)
{
    auto store = PreferenceStore::open(args.value(0));
    for (qint64 generation = 1;; ++generation) {
        PreferenceBatch batch;
        for (int i = 0; i < kBatchKeys; ++i)
            batch.set(batchKey(i), generation);
        store->write(batch);
        if (generation == 50)
            std::printf("ready\n"), std::fflush(stdout);
    }
}

const bool _child = lectorio::test::registerChildMode("prefs-writer", writeBatchesForever);

} // namespace

class PreferenceStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void valuesKeepTheirKindAcrossReopen()
    {
        TempPreferences prefs;
        prefs.store().setString(QStringLiteral("t"), QStringLiteral("ünïcode"));
        prefs.store().setInt(QStringLiteral("i"), std::numeric_limits<qint64>::max());
        prefs.store().setDouble(QStringLiteral("r"), 0.1);
        prefs.store().setBool(QStringLiteral("b"), false);
        prefs.store().setStringList(QStringLiteral("l"), {QStringLiteral("a"), QString(), QStringLiteral("\"c\"")});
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
        QVERIFY(!s.remove(QStringLiteral("nav_a")));
        prefs.reopen();
        QCOMPARE(prefs.store().keys(), QStringList({QStringLiteral("nav_b"), QStringLiteral("other")}));
    }

    void batchWritesAndNotifies()
    {
        TempPreferences prefs;
        auto &s = prefs.store();
        s.setString(QStringLiteral("gone"), QStringLiteral("x"));
        QSignalSpy spy(&s, &PreferenceStore::valueChanged);
        PreferenceBatch batch;
        batch.set(QStringLiteral("a"), qint64(1)).set(QStringLiteral("b"), QStringLiteral("two")).remove(QStringLiteral("gone"));
        s.write(batch);
        QCOMPARE(spy.count(), 3);
        prefs.reopen();
        QCOMPARE(prefs.store().getInt(QStringLiteral("a")), 1);
        QCOMPARE(prefs.store().getString(QStringLiteral("b")), QStringLiteral("two"));
        QVERIFY(!prefs.store().contains(QStringLiteral("gone")));
    }

    void unopenableDatabaseIsAnError()
    {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY_THROWS_EXCEPTION(PreferenceError,
                                 (void)PreferenceStore::open(dir.filePath(QStringLiteral("file/prefs.sqlite"))));
    }

    void killedBatchLeavesAllOldOrAllNew()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("prefs.sqlite"));
        for (int round = 0; round < 3; ++round) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--child"), QStringLiteral("prefs-writer"), path});
            QVERIFY(child.waitForStarted());
            QVERIFY(child.waitForReadyRead(30000));
            QTest::qWait(20 + round * 15);
            ::kill(pid_t(child.processId()), SIGKILL);
            QVERIFY(child.waitForFinished());

            auto store = PreferenceStore::open(path);
            const auto first = store->getInt(batchKey(0));
            QVERIFY(first.has_value());
            for (int i = 1; i < kBatchKeys; ++i)
                QCOMPARE(store->getInt(batchKey(i)), first);
        }
    }
};

LECTORIO_TEST(PreferenceStoreTest)
#include "preference_store_test.moc"
