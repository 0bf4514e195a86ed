/*
 * Checks the caches behind the dashboard: when a ReportFamily fetches, shares, refreshes and drops
 * a report. The first slots use HandFetch, which holds each answer back until the test raises a
 * counter, so loading states can be inspected without timing luck. One slot then runs the real
 * providers against a local backend and counts the requests, and the last one covers the switches.
 */
#include "features/admin/application/admin_providers.h"
#include "http_message.h"
#include "support/local_backend_env.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A fetch the test answers by hand, one pending answer per call.
struct HandFetch {
    // The keys in the order they were requested. Its length is the number of fetches, which is how
    // the tests prove sharing and refetching.
    QList<qint64> asked;
    // Calls answered so far, in order.
    qsizetype released = 0;
    // Read only once a call is released, so a test can set it while that call is still pending.
    bool failing = false;

    // A static coroutine taking plain parameters: they are copied into its frame and outlive the
    // call. The object behind self is not copied and must stay alive as long as a call is pending.
    static QCoro::Task<QString> answerWhenReleased(HandFetch *self, qint64 key, qsizetype call)
    {
        // Call 0 passes once released is 1, call 1 once it is 2. Until then the coroutine gives
        // way to the event loop each round.
        while (self->released <= call)
            co_await nextTurn();
        if (self->failing)
            throw std::runtime_error("fetch failed");
        // The text carries key and call number, so a test can tell a fresh answer from an old one
        // for the same key.
        co_return QStringLiteral("report %1 #%2").arg(key).arg(call);
    }
    [[nodiscard]] std::function<QCoro::Task<QString>(qint64)> fetch()
    {
        return [this](qint64 key) {
            // Appended first, so that size - 1 is the index of this very call, starting at 0.
            asked.append(key);
            return answerWhenReleased(this, key, asked.size() - 1);
        };
    }
};

} // namespace

class AdminProvidersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void watchersOfAKeyShareOneFetch()
    {
        HandFetch fetch;
        ReportFamily<qint64, QString> family(fetch.fetch());
        int firstHeard = 0;
        int secondHeard = 0;
        auto first = family.watch(720, [&] { ++firstHeard; });
        // Joins the member the first watch created, so no second key is recorded, yet both
        // callbacks run when the one answer arrives.
        auto second = family.watch(720, [&] { ++secondHeard; });
        QCOMPARE(fetch.asked, (QList<qint64>{720}));
        QVERIFY(first->state().loading);
        fetch.released = 1;
        QTRY_COMPARE(firstHeard, 1);
        QCOMPARE(secondHeard, 1);
        QCOMPARE(second->state().value, std::optional<QString>(QStringLiteral("report 720 #0")));
        QVERIFY(!second->state().loading);
    }

    void anUnwatchedMemberIsDroppedAndFetchedAnew()
    {
        HandFetch fetch;
        ReportFamily<qint64, QString> family(fetch.fetch());
        // Far more than the calls made here, so no fetch is held back.
        fetch.released = 100;
        // The window picker: 30 days, 24 hours, 30 days, 24 hours.
        auto shown = family.watch(720, [] {});
        QTRY_VERIFY(shown->state().value);
        for (const qint64 hours : {24, 720, 24}) {
            // The old watch goes before the new one is made, which leaves the family with no
            // member at all. Going back to 720 therefore has to fetch again.
            shown.reset();
            QVERIFY(!family.isWatched(720) && !family.isWatched(24));
            shown = family.watch(hours, [] {});
            QTRY_VERIFY(shown->state().value);
        }
        QCOMPARE(fetch.asked, (QList<qint64>{720, 24, 720, 24}));
    }

    void invalidatingKeepsTheLastValueShownUntilTheNewOne()
    {
        HandFetch fetch;
        ReportFamily<qint64, QString> family(fetch.fetch());
        auto shown = family.watch(24, [] {});
        fetch.released = 1;
        QTRY_VERIFY(shown->state().value);
        family.invalidate(24);
        QVERIFY(shown->state().loading);
        QCOMPARE(shown->state().value, std::optional<QString>(QStringLiteral("report 24 #0")));
        // Set after the refresh has begun and before its release, so call 1 is the one that fails.
        fetch.failing = true;
        fetch.released = 2;
        QTRY_VERIFY(!shown->state().loading);
        // A failed refresh keeps the value beside its failure.
        QVERIFY(shown->state().failure);
        QCOMPARE(shown->state().value, std::optional<QString>(QStringLiteral("report 24 #0")));
        fetch.failing = false;
        family.invalidate(24);
        fetch.released = 3;
        QTRY_COMPARE(shown->state().value, std::optional<QString>(QStringLiteral("report 24 #2")));
        QVERIFY(!shown->state().failure);
        // Nobody watches 168: nothing to refetch.
        family.invalidate(168);
        // One fetch for the first watch and one for each of the two refreshes of 24.
        QCOMPARE(fetch.asked.size(), 3);
    }

    void anAnswerForADroppedMemberIsLost()
    {
        HandFetch fetch;
        ReportFamily<qint64, QString> family(fetch.fetch());
        int heard = 0;
        auto shown = family.watch(24, [&] { ++heard; });
        shown.reset();
        // The first call is still pending, but its member is gone, so the same key starts call 1.
        // Both callbacks raise the same counter, so a final 1 means the dropped one stayed silent.
        auto again = family.watch(24, [&] { ++heard; });
        QCOMPARE(fetch.asked.size(), 2);
        // Both answers come; only the watched member's own reaches its watcher.
        fetch.released = 2;
        QTRY_COMPARE(again->state().value, std::optional<QString>(QStringLiteral("report 24 #1")));
        QCOMPARE(heard, 1);
    }

    void snapshotsAndUsageReportsOverTheBackend()
    {
        LocalBackendEnv env;
        auto client = env.signedUpClient(QStringLiteral("operator@example.org"));
        // Has to happen after sign-up, which yields the user id, and before the first watch, which
        // already sends a request.
        env.server().seedRows(QStringLiteral("admin_allowlist"),
                              Json::array({{{"user_id", client->auth().currentUserId().toStdString()}}}));
        int functionCalls = 0;
        env.server().setRequestObserver([&functionCalls](const local::HttpRequest &request) {
            if (request.path.endsWith("/admin-billing"))
                ++functionCalls;
        });
        AdminBillingService service(*client);
        AdminProviders providers(service);
        auto snapshot = providers.billing.watch(720, [] {});
        auto alsoSnapshot = providers.billing.watch(720, [] {});
        auto paths = providers.pathsUsage.watch({.hours = 720, .includeMyRuns = false}, [] {});
        QTRY_VERIFY_WITH_TIMEOUT(snapshot->state().value && paths->state().value, 10000);
        // Three watches but two requests: the two snapshots share one, the usage report needs its
        // own.
        QCOMPARE(functionCalls, 2);
        QCOMPARE(alsoSnapshot->state().value->hours, 720);
        QCOMPARE((*paths->state().value)->users, 57);
        // Refreshing the snapshot leaves the usage member alone.
        providers.billing.invalidate(720);
        QTRY_VERIFY_WITH_TIMEOUT(!snapshot->state().loading, 10000);
        QCOMPARE(functionCalls, 3);
        QVERIFY(!paths->state().loading);
        // The observer holds a reference to functionCalls, which is destroyed before env, so it is
        // taken out first.
        env.server().setRequestObserver({});
    }

    void switchesStartOnAndTellTheirChange()
    {
        AdminIncludeMySwitches switches;
        QVERIFY(switches.devotions() && switches.runs() && switches.paths());
        int changes = 0;
        connect(&switches, &AdminIncludeMySwitches::changed, this, [&] { ++changes; });
        switches.setRuns(false);
        // Setting the value it already has must not signal again, or listeners would rebuild for
        // nothing.
        switches.setRuns(false);
        QVERIFY(!switches.runs());
        QCOMPARE(changes, 1);
    }
};

LECTORIO_TEST(AdminProvidersTest)
#include "admin_providers_test.moc"
