#include "features/paths/application/path_progress.h"
#include "features/paths/application/paths_row_sync.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

PathProgress progressAt(qint64 ms, int correct)
{
    PathProgress progress;
    progress.correct = correct;
    progress.updatedAtMs = ms;
    return progress;
}

SyncedRow serverRow(const QString &id, qint64 ms) { return {id, Json::object(), QDateTime::fromMSecsSinceEpoch(ms), {}}; }

} // namespace

class PathsRowSyncTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Only what is newer than the server's copy goes back, under its row id,
    // stamped with its own time and carrying its own values.
    void onlyNewerValuesArePushed_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("pushed");
        QTest::newRow("rows named by key") << QString() << QStringList{QStringLiteral("a"), QStringLiteral("c")};
        QTest::newRow("rows named with a prefix")
            << QStringLiteral("chapter:") << QStringList{QStringLiteral("chapter:a"), QStringLiteral("chapter:c")};
    }
    void onlyNewerValuesArePushed()
    {
        QFETCH(QString, prefix);
        QFETCH(QStringList, pushed);
        // a: newer than the server; b: the same time; c: the server has none; d: the server is newer.
        const PathsKeyedEntries<PathProgress> entries{{QStringLiteral("a"), progressAt(2000, 1)},
                                                      {QStringLiteral("b"), progressAt(1500, 2)},
                                                      {QStringLiteral("c"), progressAt(10, 3)},
                                                      {QStringLiteral("d"), progressAt(100, 4)}};
        const QHash<QString, qint64> stamps = serverRowStamps(
            {serverRow(prefix + QStringLiteral("a"), 1000), serverRow(prefix + QStringLiteral("b"), 1500),
             serverRow(prefix + QStringLiteral("d"), 900)});
        QList<SyncedRow> push;
        appendNewerEntries(push, stamps, entries, prefix);
        QStringList ids;
        for (const SyncedRow &row : push)
            ids.append(row.id);
        QCOMPARE(ids, pushed);
        QCOMPARE(push.at(0).updatedAt.toMSecsSinceEpoch(), 2000);
        QCOMPARE(PathProgress::fromJson(push.at(0).data).correct, 1);
        QCOMPARE(PathProgress::fromJson(push.at(1).data).correct, 3);
        QVERIFY(!push.at(1).deletedAt);
    }

    // A row the server keeps under another name does not hide a value.
    void aRowOfAnotherNameDoesNotCount()
    {
        QList<SyncedRow> push;
        appendIfNewer(push, serverRowStamps({serverRow(QStringLiteral("stats-old"), 5000)}), QStringLiteral("stats"),
                      progressAt(1, 0));
        QCOMPARE(push.size(), 1);
        QCOMPARE(push.constFirst().id, QStringLiteral("stats"));
    }
};

LECTORIO_TEST(PathsRowSyncTest)
#include "paths_row_sync_test.moc"
