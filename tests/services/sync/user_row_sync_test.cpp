#include "services/backend/backend_client.h"
#include "services/backend/session_vault.h"
#include "services/session/supabase_service.h"
#include "services/session/user_session.h"
#include "services/sync/user_row_sync.h"
#include "services/sync/user_row_sync_objects.h"
#include "services/sync/user_row_sync_refresh.h"
#include "study_sync_fixture.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

#include <stdexcept>

Q_DECLARE_METATYPE(QList<lectorio::SyncedRow>)

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

const QString kCollection = QStringLiteral("personal_hymn_refs");

struct Link {
    QString id;
    QString hymn;
    qint64 createdAt = 0;

    static Link fromJson(const Json &j)
    {
        return Link{json::requireString(j, "id"), json::requireString(j, "hymn"), j.at("createdAt").get<qint64>()};
    }
    [[nodiscard]] Json toJson() const
    {
        Json j = Json::object();
        j["id"] = id;
        j["hymn"] = hymn;
        j["createdAt"] = createdAt;
        return j;
    }
};

QCoro::Task<> replaceWith(QList<Link> *items, QList<Link> merged)
{
    *items = std::move(merged);
    co_return;
}

QCoro::Task<> syncLinks(QList<Link> *items)
{
    return syncObjectCollection<Link>([items](QList<Link> merged) { return replaceWith(items, std::move(merged)); }, kCollection,
                                      [items] { return *items; }, &Link::fromJson, [](const Link &l) { return l.id; },
                                      [](const Link &l) { return l.toJson(); },
                                      [](const Link &l) { return QDateTime::fromMSecsSinceEpoch(l.createdAt); });
}

SyncedRow syncedRow(const QString &id, qint64 updatedAtMs, bool deleted = false)
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(updatedAtMs);
    return SyncedRow{id, Json::object(), at, deleted ? std::optional<QDateTime>(at) : std::nullopt};
}

QCoro::Task<> failingRefresh()
{
    throw std::runtime_error("offline");
    co_return;
}

QCoro::Task<> countingRefresh(int *calls)
{
    ++*calls;
    co_return;
}


} // namespace

class UserRowSyncTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        UserSession::setFromSupabaseUserId(std::nullopt);
        UserRowSyncRefresh::clearForTesting();
    }

    void signedOutSendsNothing()
    {
        ProcessBackend backend;
        QVERIFY(!backend.fetch(kCollection));
        runWithin(UserRowSync::upsertAll(kCollection, {syncedRow(QStringLiteral("a"), 1)}), 5s);
        runWithin(UserRowSync::upsert(kCollection, Json::object(), QStringLiteral("a"), QDateTime::currentDateTime()), 5s);
        runWithin(UserRowSync::tombstone(kCollection, QStringLiteral("a")), 5s);
        QCOMPARE(backend.restRequests, 0);
    }

    void rowsRoundTripAndStayWithTheirUser()
    {
        ProcessBackend backend;
        backend.signIn(QStringLiteral("rows@example.org"));
        LogCapture log;
        const QDateTime at = QDateTime(QDate(2024, 3, 1), QTime(12, 30), Qt::UTC);
        SyncedRow a = syncedRow(QStringLiteral("a"), 0);
        a.data = Json{{"hymn", "h1"}};
        a.updatedAt = at;
        runWithin(UserRowSync::upsertAll(kCollection, {a, syncedRow(QStringLiteral("b"), 0)}), 5s);
        QVERIFY(log.contains(QStringLiteral("[RowSync:personal_hymn_refs] push OK: 2 rows")));
        runWithin(UserRowSync::tombstone(kCollection, QStringLiteral("b")), 5s);
        // A row written without an update time.
        runWithin(backend.client()
                      .from(QStringLiteral("user_synced_rows"))
                      .upsert(Json{{"collection", kCollection.toStdString()}, {"id", "c"}},
                              {QStringLiteral("user_id"), QStringLiteral("collection"), QStringLiteral("id")})
                      .asCurrentUser()
                      .execute(),
                  5s);

        const auto rows = backend.fetch(kCollection);
        QVERIFY(rows);
        QVERIFY(log.contains(QStringLiteral("[RowSync:personal_hymn_refs] pull OK: 3 rows")));
        QHash<QString, SyncedRow> byId;
        for (const SyncedRow &r : *rows)
            byId.insert(r.id, r);
        QCOMPARE(byId.value("a").data, Json({{"hymn", "h1"}}));
        QCOMPARE(byId.value("a").updatedAt, at.toLocalTime());
        QVERIFY(!byId.value("a").deletedAt);
        QVERIFY(byId.value("b").deletedAt);
        QCOMPARE(byId.value("c").data, Json::object());
        QCOMPARE(byId.value("c").updatedAt, QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime));

        // Saving b again brings it back.
        runWithin(UserRowSync::upsert(kCollection, Json::object(), QStringLiteral("b"), at), 5s);
        const auto again = backend.fetch(kCollection);
        QVERIFY(again);
        for (const SyncedRow &r : *again)
            QVERIFY2(!r.deletedAt || r.id != QLatin1String("b"), qPrintable(r.id));

        backend.signOut();
        backend.signIn(QStringLiteral("other@example.org"));
        const auto others = backend.fetch(kCollection);
        QVERIFY(others);
        QVERIFY(others->isEmpty());
    }

    void syncSendsOnlyWhatTheBackendNeverSaw()
    {
        ProcessBackend backend;
        UserSession::setFromSupabaseUserId(backend.signIn(QStringLiteral("links@example.org")));
        SyncedRow b = syncedRow(QStringLiteral("b"), 5);
        b.data = Link{QStringLiteral("b"), QStringLiteral("remote words"), 2}.toJson();
        SyncedRow c = syncedRow(QStringLiteral("c"), 6);
        c.data = Link{QStringLiteral("c"), QStringLiteral("from another device"), 3}.toJson();
        runWithin(UserRowSync::upsertAll(kCollection, {b, c, syncedRow(QStringLiteral("d"), 7)}), 5s);
        runWithin(UserRowSync::tombstone(kCollection, QStringLiteral("d")), 5s);

        QList<Link> items{{QStringLiteral("a"), QStringLiteral("new here"), 1},
                          {QStringLiteral("b"), QStringLiteral("local words"), 2},
                          {QStringLiteral("d"), QStringLiteral("deleted elsewhere"), 4}};
        runWithin(syncLinks(&items), 5s);
        QStringList ids;
        for (const Link &l : items)
            ids.append(l.id);
        QCOMPARE(ids, QStringList({"a", "b", "c"}));
        QCOMPARE(items.at(1).hymn, QStringLiteral("local words"));

        // The upload runs on its own; only a goes up.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const auto rows = backend.fetch(kCollection);
                return rows && rows->size() == 4;
            }(),
            5000);
        const auto synced = backend.fetch(kCollection);
        QVERIFY(synced);
        for (const SyncedRow &r : *synced) {
            if (r.id == QLatin1String("a"))
                QCOMPARE(r.data, items.at(0).toJson());
            if (r.id == QLatin1String("b"))
                QCOMPARE(r.data["hymn"], Json("remote words"));
            if (r.id == QLatin1String("d"))
                QVERIFY(r.deletedAt);
        }
    }

    void refListMerge_data()
    {
        QTest::addColumn<QStringList>("local");
        QTest::addColumn<QList<SyncedRow>>("rows");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QStringList>("merged");
        QTest::newRow("new rows newest first, tombstone removes")
            << QStringList{"a", "b"} << QList<SyncedRow>{syncedRow("d", 10), syncedRow("c", 20), syncedRow("a", 5, true)} << true
            << QStringList{"c", "d", "b"};
        QTest::newRow("rows repeating the local ids") << QStringList{"a", "b"} << QList<SyncedRow>{syncedRow("b", 2), syncedRow("a", 1)}
                                                      << false << QStringList{"a", "b"};
        QTest::newRow("no rows") << QStringList{"a"} << QList<SyncedRow>{} << false << QStringList{"a"};
    }
    void refListMerge()
    {
        QFETCH(QStringList, local);
        QFETCH(QList<SyncedRow>, rows);
        QFETCH(bool, changed);
        QFETCH(QStringList, merged);
        const auto result = mergeSyncedRefList(local, rows);
        QCOMPARE(result.first, changed);
        QCOMPARE(result.second, merged);
    }

    void objectMergeKeepsLocalContentAndSkipsUnreadableRows()
    {
        SyncedRow same = syncedRow("a", 9);
        same.data = Link{"a", "remote", 1}.toJson();
        SyncedRow broken = syncedRow("x", 9);
        broken.data = Json{{"id", "x"}};
        const auto [changed, merged] = mergeSyncedObjects<Link>({{"a", "local", 1}}, {same, broken}, &Link::fromJson,
                                                                [](const Link &l) { return l.id; });
        QVERIFY(!changed);
        QCOMPARE(merged.size(), 1);
        QCOMPARE(merged.at(0).hymn, QStringLiteral("local"));
    }

    void refreshesRunInRegistrationOrderPastFailures()
    {
        int calls = 0;
        UserRowSyncRefresh::registerRefresh("first", [&calls] { return countingRefresh(&calls); });
        UserRowSyncRefresh::registerRefresh("broken", [] { return failingRefresh(); });
        UserRowSyncRefresh::registerRefresh("first", [&calls] { return countingRefresh(&calls); });
        UserRowSyncRefresh::registerRefresh("last", [&calls] { return countingRefresh(&calls); });
        QCOMPARE(UserRowSyncRefresh::names(), QStringList({"first", "broken", "last"}));
        LogCapture log;
        runWithin(UserRowSyncRefresh::refreshAll(), 5s);
        QCOMPARE(calls, 2);
        QVERIFY(log.contains(QStringLiteral("[RowSync] refresh broken failed: offline")));
    }
};

LECTORIO_TEST(UserRowSyncTest)
#include "user_row_sync_test.moc"
