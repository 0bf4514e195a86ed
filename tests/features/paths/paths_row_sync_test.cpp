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

// The server's live row of `value`, stamped with its time.
SyncedRow serverRow(const QString &id, const PathProgress &value)
{
    return {id, value.toJson(), QDateTime::fromMSecsSinceEpoch(value.updatedAtMs), {}};
}

} // namespace

class PathsRowSyncTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Only what is newer than the server's copy, or stamped alike and holding
    // more (a merge kept the best of both), goes back, under its row id,
    // stamped with its own time and carrying its own values.
    void onlyNewerValuesArePushed_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("pushed");
        QTest::newRow("rows named by key") << QString() << QStringList{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("e")};
        QTest::newRow("rows named with a prefix")
            << QStringLiteral("chapter:")
            << QStringList{QStringLiteral("chapter:a"), QStringLiteral("chapter:c"), QStringLiteral("chapter:e")};
    }
    void onlyNewerValuesArePushed()
    {
        QFETCH(QString, prefix);
        QFETCH(QStringList, pushed);
        // a: newer than the server; b: the same time and values; c: the server has none; d: the server is
        // newer; e: the same time, more right answers kept by a merge; f: the same time, the server's row deleted.
        const PathsKeyedEntries<PathProgress> entries{{QStringLiteral("a"), progressAt(2000, 1)},
                                                      {QStringLiteral("b"), progressAt(1500, 2)},
                                                      {QStringLiteral("c"), progressAt(10, 3)},
                                                      {QStringLiteral("d"), progressAt(100, 4)},
                                                      {QStringLiteral("e"), progressAt(1200, 5)},
                                                      {QStringLiteral("f"), progressAt(1300, 6)}};
        SyncedRow deleted = serverRow(prefix + QStringLiteral("f"), progressAt(1300, 1));
        deleted.deletedAt = deleted.updatedAt;
        const ServerRowCopies server = serverRowCopies(
            {serverRow(prefix + QStringLiteral("a"), progressAt(1000, 1)), serverRow(prefix + QStringLiteral("b"), progressAt(1500, 2)),
             serverRow(prefix + QStringLiteral("d"), progressAt(900, 4)), serverRow(prefix + QStringLiteral("e"), progressAt(1200, 2)),
             deleted});
        QList<SyncedRow> push;
        appendNewerEntries(push, server, entries, prefix);
        QStringList ids;
        for (const SyncedRow &row : push)
            ids.append(row.id);
        QCOMPARE(ids, pushed);
        QCOMPARE(push.at(0).updatedAt.toMSecsSinceEpoch(), 2000);
        QCOMPARE(PathProgress::fromJson(push.at(0).data).correct, 1);
        QCOMPARE(PathProgress::fromJson(push.at(1).data).correct, 3);
        QVERIFY(!push.at(1).deletedAt);
        QCOMPARE(PathProgress::fromJson(push.at(2).data).correct, 5);
        QCOMPARE(push.at(2).updatedAt.toMSecsSinceEpoch(), 1200);
    }

    // A server copy stamped alike that cannot be read is replaced by the value, and the sync goes on.
    void anUnreadableCopyStampedAlikeIsReplaced()
    {
        QList<SyncedRow> push;
        const SyncedRow unreadable{QStringLiteral("a"), Json{{"correct", "many"}}, QDateTime::fromMSecsSinceEpoch(700), {}};
        appendIfNewer(push, serverRowCopies({unreadable}), QStringLiteral("a"), progressAt(700, 2));
        QCOMPARE(push.size(), 1);
        QCOMPARE(PathProgress::fromJson(push.constFirst().data).correct, 2);
    }

    // A row the server keeps under another name does not hide a value.
    void aRowOfAnotherNameDoesNotCount()
    {
        QList<SyncedRow> push;
        appendIfNewer(push, serverRowCopies({serverRow(QStringLiteral("stats-old"), progressAt(5000, 0))}),
                      QStringLiteral("stats"), progressAt(1, 0));
        QCOMPARE(push.size(), 1);
        QCOMPARE(push.constFirst().id, QStringLiteral("stats"));
    }
};

LECTORIO_TEST(PathsRowSyncTest)
#include "paths_row_sync_test.moc"
