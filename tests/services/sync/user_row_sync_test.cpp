/*
 * Checks the per-user row sync from single writes up to whole-collection merges. Most backend
 * tests sign in to a ProcessBackend, write through UserRowSync and read the result back with
 * fetch, while the merge tests call the pure merge functions with no backend at all. UserSession
 * and the UserRowSyncRefresh registry are static state shared by the whole process, so cleanup
 * resets both between tests. The Link helpers supply a small item type and the callbacks that
 * syncObjectCollection needs to read, identify, serialise and store it.
 */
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
#include "utils/iso_date_time.h"

#include <QTest>

#include <stdexcept>

// QTest keeps table columns as meta-type values, so refListMerge can carry a list of rows as a
// column only with this type declared.
Q_DECLARE_METATYPE(QList<lectorio::SyncedRow>)

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

const QString kCollection = QStringLiteral("personal_hymn_refs");

// The smallest item that can go through an object sync: an id to match on, content to tell copies
// apart, and a creation time that syncLinks hands over as the item's timestamp.
struct Link {
    QString id;
    QString hymn;
    qint64 createdAt = 0;

    static Link fromJson(const Json &j)
    {
        // Reading createdAt with at() throws when the key is absent, so an incomplete object never
        // turns into a Link with a made-up time.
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

// Takes the merged list by value so the coroutine frame owns it; items is a raw pointer and must
// stay alive until the task has run.
QCoro::Task<> replaceWith(QList<Link> *items, QList<Link> merged)
{
    *items = std::move(merged);
    co_return;
}

// Hands back the task of syncObjectCollection without being a coroutine itself. The callbacks
// capture the pointer, not the list, so the getter reads the caller's current items and the setter
// replaces them in place; the caller keeps the list alive for as long as the sync may use it.
QCoro::Task<> syncLinks(QList<Link> *items)
{
    return syncObjectCollection<Link>([items](QList<Link> merged) { return replaceWith(items, std::move(merged)); }, kCollection,
                                      [items] { return *items; }, &Link::fromJson, [](const Link &l) { return l.id; },
                                      [](const Link &l) { return l.toJson(); },
                                      [](const Link &l) { return QDateTime::fromMSecsSinceEpoch(l.createdAt); });
}

// Builds a row with an empty object as data. A deleted row gets the same moment for updatedAt and
// deletedAt, so syncedRow("a", 5, true) was both changed and deleted at 5 ms after the epoch.
SyncedRow syncedRow(const QString &id, qint64 updatedAtMs, bool deleted = false)
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(updatedAtMs);
    return SyncedRow{id, Json::object(), at, deleted ? std::optional<QDateTime>(at) : std::nullopt};
}

QCoro::Task<> failingRefresh()
{
    throw std::runtime_error("offline");
    // Never reached, but its presence makes the function a coroutine: the exception is then stored
    // in the task and comes out when the task is awaited, not at the call.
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
        // Both of these outlive a test object. A user left here would carry over into the next
        // test, and a registered refresh would keep a pointer to a counter that was a local of the
        // finished test.
        UserSession::setFromSupabaseUserId(std::nullopt);
        UserRowSyncRefresh::clearForTesting();
    }

    void signedOutSendsNothing()
    {
        ProcessBackend backend;
        // Signed out, fetch gives no value at all. That differs from the empty list which a
        // signed-in user without rows gets at the end of the next test.
        QVERIFY(!backend.fetch(kCollection));
        runWithin(UserRowSync::upsertAll(kCollection, {syncedRow(QStringLiteral("a"), 1)}), 5s);
        runWithin(UserRowSync::upsert(kCollection, Json::object(), QStringLiteral("a"), QDateTime::currentDateTime()), 5s);
        runWithin(UserRowSync::tombstone(kCollection, QStringLiteral("a")), 5s);
        // The count covers the fetch and all three writes, so one request from any of them fails
        // the test.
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
        // Looking rows up by id keeps the checks independent of the order in which the backend
        // returns them.
        QHash<QString, SyncedRow> byId;
        for (const SyncedRow &r : *rows)
            byId.insert(r.id, r);
        QCOMPARE(byId.value("a").data, Json({{"hymn", "h1"}}));
        QCOMPARE(byId.value("a").updatedAt, at.toLocalTime());
        QVERIFY(!byId.value("a").deletedAt);
        QVERIFY(byId.value("b").deletedAt);
        // Row c was stored with neither data nor a time. It reads back as an empty object dated
        // local midnight on 1 January 2000, so a missing time becomes an old one and not an
        // invalid one.
        QCOMPARE(byId.value("c").data, Json::object());
        QCOMPARE(byId.value("c").updatedAt, QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime));

        // Saving b again after its deletion brings it back.
        runWithin(UserRowSync::upsert(kCollection, Json::object(), QStringLiteral("b"), QDateTime::currentDateTime().addSecs(60)), 5s);
        // The upsert above is stamped 60 seconds ahead so that it is clearly later than the
        // tombstone; a live copy from the deletion's own moment or before would be refused.
        const auto again = backend.fetch(kCollection);
        QVERIFY(again);
        for (const SyncedRow &r : *again)
            QVERIFY2(!r.deletedAt || r.id != QLatin1String("b"), qPrintable(r.id));

        backend.signOut();
        backend.signIn(QStringLiteral("other@example.org"));
        const auto others = backend.fetch(kCollection);
        // The second user's fetch succeeds with an empty list, although the first user's three
        // rows are still in the same collection.
        QVERIFY(others);
        QVERIFY(others->isEmpty());
    }

    // Each row stores one card, attempts one write and says whether the write wins. Against a live
    // card a write wins when its time is equal or later, so t over t is accepted. Against a
    // deleted card it must be strictly later: t is refused and t + 1 brings the card back.
    void aRowNeverGoesBackToAnOlderCopy_data()
    {
        QTest::addColumn<bool>("storedDeleted");
        QTest::addColumn<qint64>("storedMs");
        QTest::addColumn<QString>("write");
        QTest::addColumn<qint64>("writeMs");
        QTest::addColumn<bool>("replaced");
        const qint64 t = 1'700'000'000'000;
        // Lies far beyond the present clock. A tombstone takes no time from the caller, so its
        // rows leave writeMs at 0 and vary the stored time instead: t is in the past and the
        // delete wins, farFuture is ahead and it loses.
        const qint64 farFuture = 32'503'680'000'000;
        QTest::newRow("an older card after a newer one") << false << t << "upsert" << t - 1 << false;
        QTest::newRow("an older card in a batch") << false << t << "upsertAll" << t - 1000 << false;
        QTest::newRow("the same card again") << false << t << "upsert" << t << true;
        QTest::newRow("a newer card") << false << t << "upsertAll" << t + 1 << true;
        QTest::newRow("an older live copy after a delete") << true << t << "upsert" << t - 1 << false;
        QTest::newRow("a live copy of the deletion's moment") << true << t << "upsertAll" << t << false;
        QTest::newRow("a change after the delete") << true << t << "upsert" << t + 1 << true;
        QTest::newRow("a delete after the change") << false << t << "tombstone" << qint64(0) << true;
        QTest::newRow("a delete before a later change") << false << farFuture << "tombstone" << qint64(0) << false;
    }

    void aRowNeverGoesBackToAnOlderCopy()
    {
        QFETCH(bool, storedDeleted);
        QFETCH(qint64, storedMs);
        QFETCH(QString, write);
        QFETCH(qint64, writeMs);
        QFETCH(bool, replaced);
        const QString cards = QStringLiteral("review_leitner");
        ProcessBackend backend;
        const QString userId = backend.signIn(QStringLiteral("cards@example.org"));
        UserSession::setFromSupabaseUserId(userId);
        const QString storedAt = toIso8601String(QDateTime::fromMSecsSinceEpoch(storedMs, Qt::UTC));
        // Seeding the server directly puts the exact stored time and deletion state in place
        // without passing through the write rules under test.
        backend.server().seedRows(QStringLiteral("user_synced_rows"),
                                  Json{{"user_id", userId.toStdString()}, {"collection", cards.toStdString()}, {"id", "card-1"},
                                       {"data", Json{{"box", 1}}}, {"updated_at", storedAt.toStdString()},
                                       {"deleted_at", storedDeleted ? Json(storedAt.toStdString()) : Json()}});
        // Registered under the collection's own name, which is how a refused write finds the
        // refresh to run.
        int pulls = 0;
        UserRowSyncRefresh::registerRefresh(cards, [&pulls] { return countingRefresh(&pulls); });

        const QDateTime at = QDateTime::fromMSecsSinceEpoch(writeMs);
        if (write == "upsert")
            runWithin(UserRowSync::upsert(cards, Json{{"box", 2}}, QStringLiteral("card-1"), at), 5s);
        else if (write == "upsertAll")
            runWithin(UserRowSync::upsertAll(cards, {SyncedRow{QStringLiteral("card-1"), Json{{"box", 2}}, at, std::nullopt}}), 5s);
        else
            runWithin(UserRowSync::tombstone(cards, QStringLiteral("card-1")), 5s);

        const auto rows = backend.fetch(cards);
        QVERIFY(rows && rows->size() == 1);
        const SyncedRow &row = rows->first();
        // An accepted tombstone leaves the card deleted. For the other writes it stays deleted
        // only if it was so before and the write was refused: a card deleted at t is still deleted
        // after an upsert at t - 1, and live again after one at t + 1.
        const bool nowDeleted = write == "tombstone" ? replaced : storedDeleted && !replaced;
        QCOMPARE(row.deletedAt.has_value(), nowDeleted);
        // The stored card has box 1 and the written one box 2, so the box shows which copy
        // survived. A tombstone brings no card data to compare.
        if (write != "tombstone")
            QCOMPARE(row.data, Json({{"box", replaced ? 2 : 1}}));
        // A refused write pulls the collection.
        QCOMPARE(pulls, replaced ? 0 : 1);
    }

    void syncSendsOnlyWhatTheBackendNeverSaw()
    {
        ProcessBackend backend;
        UserSession::setFromSupabaseUserId(backend.signIn(QStringLiteral("links@example.org")));
        // The backend starts with b, c and d stamped a few milliseconds after the epoch, and d is
        // then deleted. That tombstone is far later than d's 7 ms, so it is accepted.
        SyncedRow b = syncedRow(QStringLiteral("b"), 5);
        b.data = Link{QStringLiteral("b"), QStringLiteral("remote words"), 2}.toJson();
        SyncedRow c = syncedRow(QStringLiteral("c"), 6);
        c.data = Link{QStringLiteral("c"), QStringLiteral("from another device"), 3}.toJson();
        runWithin(UserRowSync::upsertAll(kCollection, {b, c, syncedRow(QStringLiteral("d"), 7)}), 5s);
        runWithin(UserRowSync::tombstone(kCollection, QStringLiteral("d")), 5s);

        // Each local item covers one case: a is unknown to the backend, b exists there with other
        // words, and d was deleted there.
        QList<Link> items{{QStringLiteral("a"), QStringLiteral("new here"), 1},
                          {QStringLiteral("b"), QStringLiteral("local words"), 2},
                          {QStringLiteral("d"), QStringLiteral("deleted elsewhere"), 4}};
        runWithin(syncLinks(&items), 5s);
        QStringList ids;
        for (const Link &l : items)
            ids.append(l.id);
        // d is dropped because of its tombstone and c arrives from the backend. For b, known on
        // both sides, the local words stay.
        QCOMPARE(ids, QStringList({"a", "b", "c"}));
        QCOMPARE(items.at(1).hymn, QStringLiteral("local words"));

        // The upload runs on its own; only a goes up.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const auto rows = backend.fetch(kCollection);
                // Four rows are a, b, c and the tombstone of d, since fetch returns deleted rows
                // too. Polling is needed because syncLinks may finish before the upload does.
                return rows && rows->size() == 4;
            }(),
            5000);
        const auto synced = backend.fetch(kCollection);
        QVERIFY(synced);
        for (const SyncedRow &r : *synced) {
            if (r.id == QLatin1String("a"))
                QCOMPARE(r.data, items.at(0).toJson());
            // Local and remote words for b still differ after the sync: an id the backend already
            // has is not sent again, even when its content is different.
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
        // The tombstone takes a out and leaves b. The new rows go in front by time, c at 20 before
        // d at 10, which gives c, d, b.
        QTest::newRow("new rows newest first, tombstone removes")
            << QStringList{"a", "b"} << QList<SyncedRow>{syncedRow("d", 10), syncedRow("c", 20), syncedRow("a", 5, true)} << true
            << QStringList{"c", "d", "b"};
        // The rows arrive as b, a with differing times, yet the local order stays and no change is
        // reported; times place new ids and do not reorder known ones.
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
        // Without hymn and createdAt this row cannot be read as a Link. It is skipped alone,
        // without failing the merge or counting as a change.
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
        // Registering a name again keeps its first position and adds no second entry, so the calls
        // expected below are one for first and one for last.
        UserRowSyncRefresh::registerRefresh("first", [&calls] { return countingRefresh(&calls); });
        UserRowSyncRefresh::registerRefresh("last", [&calls] { return countingRefresh(&calls); });
        QCOMPARE(UserRowSyncRefresh::names(), QStringList({"first", "broken", "last"}));
        LogCapture log;
        // The broken refresh sits before last on purpose: a count of 2 is reached only if its
        // exception is caught and logged and the run goes on.
        runWithin(UserRowSyncRefresh::refreshAll(), 5s);
        QCOMPARE(calls, 2);
        QVERIFY(log.contains(QStringLiteral("[RowSync] refresh broken failed: offline")));
    }
};

LECTORIO_TEST(UserRowSyncTest)
#include "user_row_sync_test.moc"
