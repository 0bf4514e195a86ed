/*
 * Checks what happens to stored and synced data when the signed-in user changes. Some tests feed
 * UserSessionLifecycle through enqueue with fake steps that log to a LifecycleProbe, which makes
 * order and failures exact. Others run the real stores against a local backend, where a sign-up or
 * sign-in on the process's client sets off the namespace change, the reloads and the pull. Two
 * call mergeGuestDataInto directly and watch the sync service's notices. The session, client and
 * several stores are process-wide, so cleanup resets the session and client after each test, and
 * tests wait for running syncs before their server goes away.
 */
#include "bootstrap/user_session_lifecycle.h"
#include "data/remote_bible_study_repository.h"
#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/review/application/review_store.h"
#include "services/study/bible_study_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "local_backend.h"
#include "services/backend/backend_client.h"
#include "services/backend/session_vault.h"
#include "services/devotional/devotional_stores_startup.h"
#include "services/devotional/devotional_sync.h"
#include "services/devotional/progress/devotional_profile_store.h"
#include "services/devotional/progress/devotional_reading_plan_store.h"
#include "services/devotional/progress/devotional_streak_store.h"
#include "services/session/supabase_edge_http.h"
#include "services/session/supabase_service.h"
#include "services/session/user_session.h"
#include "platform/preference_store.h"
#include "services/sync/sync_service.h"
#include "services/sync/unsent_study_edits.h"
#include "support/console_capture.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Shared by the helper that creates accounts and the tests that later sign in to them, so both
// sides must use this constant.
const QString kPassword = QStringLiteral("correct horse battery");

// Passages differ in their id alone, which is what the tests compare after a pull.
BiblePassage passage(const QString &id)
{
    BiblePassage p;
    p.id = id;
    p.reference = BibleReference{QStringLiteral("John"), 3, 16, std::nullopt};
    p.text = QStringLiteral("For God so loved the world");
    return p;
}

// What another device of the user left on the backend.
QString seedOtherDevice(local::LocalBackend &server, const QString &email)
{
    // A separate client with its own in-memory session stands for the other device, so signing up
    // here leaves the process's client signed out.
    BackendClient client(SupabaseEdgeHttp::client(), BackendConfig{server.url(), server.options().publishableKey, 10s},
                         std::make_shared<MemorySessionVault>());
    // This client lives only until the function returns, so no background refresh is wanted.
    client.auth().setAutoRefresh(false);
    runWithin(client.auth().signUp(email, kPassword), 10s);
    BackendClient *raw = &client;
    // The repository gets the client through a raw pointer. It is declared after the client and
    // therefore destroyed before it, which keeps the pointer valid for the repository's whole
    // life.
    SupabaseBibleStudyRepository repository([raw] { return raw; }, []() -> QCoro::Task<QString> { co_return QStringLiteral("other"); });
    BibleStudySnapshot snapshot;
    snapshot.passages = {passage(QStringLiteral("remote-p"))};
    runWithin(repository.save(snapshot, false, {}), 10s);
    return client.auth().currentUserId();
}

// Starts the backend, leaves another device's data for the user there and
// points the process's client at it; the user id.
QString startBackendWithOtherDevice(local::LocalBackend &server, const QString &email)
{
    // The schema goes in before the server starts, so the tables exist for the first request.
    local::registerDefaultSchema(server);
    // QVERIFY cannot be used here, since on failure it returns without a value and this function
    // must return a string. Ending the process also avoids a row of misleading failures later.
    if (!server.start(0))
        qFatal("local backend did not start");
    // Seeding comes before the process's client is set up, so a later sign-in in the test finds
    // data on the server that this device has not seen.
    const QString userId = seedOtherDevice(server, email);
    runWithin(SupabaseService::instance().initialize(BackendConfig{server.url(), server.options().publishableKey, 10s},
                                                     std::make_shared<MemorySessionVault>()),
              10s);
    return userId;
}

// What the fake steps saw, in order.
struct LifecycleProbe {
    // Entries have the form step:namespace, such as study:user_A, so one list shows both the order
    // of the steps and the user each one ran for.
    QStringList events;
    int assetChecks = 0;
    int syncStarts = 0;
    // While this namespace is current, the study reload pauses for 150 ms, which gives later
    // changes time to pile up.
    QString slowNamespace;
    // While this namespace is current, the study reload throws and leaves no event.
    QString failingStudyNamespace;
};

QCoro::Task<> probeStudyReload(LifecycleProbe *probe)
{
    // Read before the pause, so the event names the namespace the reload began with even if the
    // session were to change during the wait.
    const QString ns = UserSession::currentNamespace();
    if (ns == probe->slowNamespace)
        co_await sleepFor(150ms);
    if (ns == probe->failingStudyNamespace)
        throw std::runtime_error("study unreadable");
    probe->events.append(QStringLiteral("study:") + ns);
}

// The name is taken by value, because a coroutine must not depend on a temporary that its caller
// built.
QCoro::Task<> probeReload(LifecycleProbe *probe, QString name)
{
    probe->events.append(name + QLatin1Char(':') + UserSession::currentNamespace());
    co_return;
}

QCoro::Task<> throwingReload()
{
    throw std::runtime_error("disk says no");
    // Unreachable, yet needed to make this a coroutine, so that the error comes out of awaiting
    // the reload and not out of calling the step.
    co_return;
}

// Takes the namespace only to fit the signature of the migrate step.
QCoro::Task<> throwingMigration(QString)
{
    throw std::runtime_error("migration broke");
    co_return;
}

QCoro::Task<> quietStep() { co_return; }

// Builds steps that touch no store or server. They hold the raw probe pointer, so the probe has to
// outlive the lifecycle; the tests see to that by declaring the probe first.
UserSessionLifecycle::Steps probeSteps(LifecycleProbe *probe)
{
    UserSessionLifecycle::Steps steps;
    steps.checkAssetPacks = [probe](SessionLifecycleStores) { ++probe->assetChecks; };
    steps.migrate = [](QString) { return quietStep(); };
    steps.reloadStudy = [probe](SessionLifecycleStores) { return probeStudyReload(probe); };
    // The order in this list is the order the tests expect in the log: location, then journal.
    steps.reloads = {[probe](SessionLifecycleStores) { return probeReload(probe, QStringLiteral("location")); },
                     [probe](SessionLifecycleStores) { return probeReload(probe, QStringLiteral("journal")); }};
    steps.repushWidget = [](SessionLifecycleStores) { return quietStep(); };
    steps.syncs = {[probe](SessionLifecycleStores) { ++probe->syncStarts; }};
    return steps;
}

// Adds start and end marks around the steps' own events. Tests that leave this call out see the
// steps alone in the log, so their expected lists have no such marks.
void recordHandlers(UserSessionLifecycle &lifecycle, LifecycleProbe &probe)
{
    QObject::connect(&lifecycle, &UserSessionLifecycle::handlerStarted, &lifecycle,
                     [&probe](const QString &ns) { probe.events.append(QStringLiteral("start:") + ns); });
    QObject::connect(&lifecycle, &UserSessionLifecycle::handlerFinished, &lifecycle,
                     [&probe](const QString &ns) { probe.events.append(QStringLiteral("end:") + ns); });
}

} // namespace

class UserSessionLifecycleTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        SupabaseService::instance().resetForTesting();
        // No user id means the guest, whose namespace is user_1. The next test thus starts signed
        // out, whichever account this one ended with.
        UserSession::setFromSupabaseUserId(std::nullopt);
    }

    // What a guest marked and noted moves into the account made at sign-up and reaches the server.
    // First of the class: no earlier test's push is left waiting on a retry in the process's sync service.
    void aGuestsMarksAndNotesReachTheServerAfterSignUp()
    {
        TempPreferences prefs;
        local::LocalBackend server;
        local::registerDefaultSchema(server);
        QVERIFY(server.start(0));
        runWithin(SupabaseService::instance().initialize(BackendConfig{server.url(), server.options().publishableKey, 10s},
                                                         std::make_shared<MemorySessionVault>()),
                  10s);
        BibleStudyStore store;
        runWithin(BibleStudyStoreLifecycle::initialize(&store), 5s);
        // Attached after the store has loaded the guest's data and before the sign-up, so the
        // change of user is noticed and there is something to move.
        attachUserSessionLifecycle({.study = &store});
        QCOMPARE(store.loadedNamespace(), QStringLiteral("user_1"));
        // The returned mark is kept for its id: the server row must later carry the same one,
        // which shows that the guest's mark was moved and not made anew.
        const Markup mark = runWithin(
            store.addReaderMark(std::nullopt, QStringLiteral("john"), 3, 36, QStringLiteral("#4A6FA5"), false, std::nullopt,
                                TextSelection{.verseIndex = 16, .startWordIndex = 3, .endWordIndex = 3,
                                              .verseWordCounts = QList<int>{25}},
                                QStringLiteral("kjv"), MarkupType::highlight),
            5s);
        runWithin(store.saveOrCreateVerseNote(QStringLiteral("john"), 3, QStringLiteral("[{\"insert\":\"Loved\\n\"}]"),
                                              QStringLiteral("Guest note"), 16),
                  5s);

        BackendClient &client = SupabaseService::instance().client();
        QVERIFY(runWithin(client.auth().signUp(QStringLiteral("guest@example.org"), kPassword), 10s));
        const QString userId = client.auth().currentUserId();
        // The sign-up call returns before the store has necessarily switched, so the test polls
        // for the new namespace before it asks the server for rows.
        QTRY_COMPARE_WITH_TIMEOUT(store.loadedNamespace(), QStringLiteral("user_") + userId, 10000);
        // Sends a new query on every call. The polling macros evaluate their expression again and
        // again, so each try sees the table as it is then.
        const auto serverRows = [&](const QString &table, const char *field) {
            QStringList values;
            for (const Json &row : runWithin(client.from(table).select().eq(QStringLiteral("user_id"), userId).execute(), 10s))
                values.append(json::toQString(row[field]));
            return values;
        };
        // Within the sync's one retry (20 s), should another process-wide upload be failing meanwhile.
        QTRY_COMPARE_WITH_TIMEOUT(serverRows(QStringLiteral("user_markups"), "id"), QStringList{mark.id}, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(serverRows(QStringLiteral("user_verse_notes"), "title"),
                                  QStringList{QStringLiteral("Guest note")}, 30000);
        // Lets the upload and pull finish while the store and server still exist; both are local
        // to this test.
        QTRY_VERIFY_WITH_TIMEOUT(!store.isSyncing(), 5000);
        // One of each: merging the guest's data and pulling it back from the server must not leave
        // duplicates.
        QCOMPARE(store.currentSnapshot().markups.size(), 1);
        QCOMPARE(store.currentSnapshot().verseNotes.size(), 1);
    }

    // A guest's streak day, path step and trivia chapter move into the account made at sign-up and reach
    // the server then: another device signed in on the account meanwhile sees them at once.
    void aGuestsPracticeReachesTheAccountAtSignUp()
    {
        TempPreferences prefs;
        local::LocalBackend server;
        local::registerDefaultSchema(server);
        QVERIFY(server.start(0));
        // Used for both clients, so that the other device reaches the same backend as the process
        // does.
        const BackendConfig config{server.url(), server.options().publishableKey, 10s};
        runWithin(SupabaseService::instance().initialize(config, std::make_shared<MemorySessionVault>()), 10s);
        // The devotional, path and trivia stores are process-wide objects, so they are initialized
        // here, after the temporary preferences have been created.
        runWithin(initializeProcessDevotionalStores(), 5s);
        runWithin(PathProgressStore::instance().initialize(), 5s);
        runWithin(TriviaProgressStore::instance().initialize(), 5s);
        attachUserSessionLifecycle({.devotionalProfile = &DevotionalProfileStore::instance(),
                                    .devotionalReadingPlan = &DevotionalReadingPlanStore::instance(),
                                    .devotionalStreak = &DevotionalStreakStore::instance()});
        QCOMPARE(DevotionalStreakStore::instance().loadedNamespace(), QStringLiteral("user_1"));
        const QString pathStep = QStringLiteral("foundations:1");
        runWithin(PathProgressStore::instance().complete(pathStep, 4, 5), 5s);
        runWithin(TriviaProgressStore::instance().completeChapter(QStringLiteral("genesis"), 1, 4, 5), 5s);
        // Nothing above banks the day by name. It is expected to be banked through the practice
        // just completed.
        QVERIFY(DevotionalStreakStore::instance().isTodayBanked());
        // Taken from the store instead of the system clock, so that the comparison with the server
        // uses the store's own idea of a day and its format.
        const QString today = DevotionalStreakStore::instance().currentDayKey();

        // The other device signs in to the account the moment it exists.
        const QString email = QStringLiteral("guest-practice@example.org");
        QVERIFY(runWithin(SupabaseService::instance().client().auth().signUp(email, kPassword), 10s));
        const QString userId = SupabaseService::instance().client().auth().currentUserId();
        // Has its own session vault and none of the process's stores, so whatever it finds must
        // have come through the server.
        BackendClient other(SupabaseEdgeHttp::client(), config, std::make_shared<MemorySessionVault>());
        other.auth().setAutoRefresh(false);
        runWithin(other.auth().signInWithPassword(email, kPassword), 10s);
        QCOMPARE(other.auth().currentUserId(), userId);
        // A missing row or a row without banked_days yields an empty list, so polling can begin
        // before the push has arrived.
        const auto bankedDays = [&] {
            const Json rows = runWithin(other.from(QStringLiteral("user_devotional_state"))
                                            .select()
                                            .eq(QStringLiteral("user_id"), userId)
                                            .execute(),
                                        10s);
            QStringList days;
            for (const Json &row : rows)
                for (const Json &day : row.value("banked_days", Json::array()))
                    days.append(json::toQString(day));
            return days;
        };
        // Path steps and trivia chapters share one table and are told apart by collection, so the
        // filter is needed to check each kind by itself.
        const auto syncedIds = [&](const QString &collection) {
            QStringList ids;
            for (const Json &row : runWithin(other.from(QStringLiteral("user_synced_rows"))
                                                 .select()
                                                 .eq(QStringLiteral("user_id"), userId)
                                                 .eq(QStringLiteral("collection"), collection)
                                                 .execute(),
                                             10s))
                ids.append(json::toQString(row["id"]));
            return ids;
        };
        // The whole list is compared, so a day that was banked twice would fail as surely as a
        // missing one.
        QTRY_COMPARE_WITH_TIMEOUT(bankedDays(), QStringList{today}, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(syncedIds(PathProgressStore::kCollection).contains(pathStep), 10000);
        // Asks only that some trivia row arrived, which keeps the test free of how the store
        // builds its ids.
        QTRY_VERIFY_WITH_TIMEOUT(!syncedIds(TriviaProgressStore::kCollection).isEmpty(), 10000);
        QCOMPARE(DevotionalStreakStore::instance().loadedNamespace(), QStringLiteral("user_") + userId);
        QVERIFY(DevotionalStreakStore::instance().isTodayBanked());
        // A push may still be running after its rows are visible, and it should end before the
        // server is destroyed.
        QTRY_VERIFY_WITH_TIMEOUT(!DevotionalSync::instance().isPushing(), 5000);
    }

    // A guest's devotional settings that lose to the account's later ones at a sign-in are told; a guest's
    // never changed are not.
    void aGuestsSettingsReplacedAtASignInAreTold()
    {
        TempPreferences prefs;
        // Writes a profile and the time it was last changed under separate keys, which lets the
        // test decide which side is newer.
        const auto settings = [&](const QString &ns, const char *depth, qint64 changedAt) {
            prefs.store().setString(QStringLiteral("devotional_profile_") + ns,
                                    QStringLiteral(R"({"depth":"%1"})").arg(QLatin1String(depth)));
            prefs.store().setInt(QStringLiteral("devotional_profile_at_") + ns, changedAt);
        };
        // The account's change at 2000 is later than the guest's at 1000, so the account's passage
        // setting wins and the guest's verse setting is the one replaced.
        settings(QStringLiteral("user_u9"), "passage", 2000);
        settings(QStringLiteral("user_1"), "verse", 1000);
        (void)SyncService::instance().takeUntoldKeptEdits();
        QSignalSpy told(&SyncService::instance(), &SyncService::conflictingEditsKept);
        // Calls the merge itself, with no sign-in or backend, so the notice can come from nothing
        // else.
        runToEnd(mergeGuestDataInto(QStringLiteral("user_u9")));
        QCOMPARE(told.size(), 1);
        const auto kept = told.first().first().value<KeptEdits>();
        QCOMPARE(kept.replacedSettings, 1);
        QVERIFY(keptEditsNotice(kept).contains(QStringLiteral("devotional settings")));
        // Emitting the signal does not use the notice up: it can still be taken afterwards.
        QCOMPARE(SyncService::instance().takeUntoldKeptEdits().replacedSettings, 1);

        // A change time of 0 marks settings the guest never changed, so losing them is not worth a
        // notice even though the depths still differ.
        settings(QStringLiteral("user_1"), "verse", 0);
        runToEnd(mergeGuestDataInto(QStringLiteral("user_u9")));
        // The spy goes on counting across both merges, so a total still at 1 means the second one
        // told nothing.
        QCOMPARE(told.size(), 1);
    }

    // A guest's value that could not be read is kept aside at the sign-in, and the user is told.
    void aDamagedGuestValueAtASignInIsNoticed()
    {
        TempPreferences prefs;
        // The account's value is valid JSON, so the single unreadable value counted below can only
        // be the guest's.
        prefs.store().setString(QStringLiteral("bible_notes_user_u9"), QStringLiteral(R"([{"id":"n1"}])"));
        // Cut off in the middle of an object, so it cannot be parsed.
        prefs.store().setString(QStringLiteral("bible_notes_user_1"), QStringLiteral("[{\"id\":\"n2\",\"title\":"));
        (void)SyncService::instance().takeUntoldKeptEdits();
        QSignalSpy told(&SyncService::instance(), &SyncService::conflictingEditsKept);
        runToEnd(mergeGuestDataInto(QStringLiteral("user_u9")));
        QCOMPARE(told.size(), 1);
        const auto kept = told.first().first().value<KeptEdits>();
        QCOMPARE(kept.unreadableValues, 1);
        QVERIFY(keptEditsNotice(kept).contains(QStringLiteral("could not be read")));
        // Told before any window listens (as at a boot): held until it is taken to be shown, once.
        QCOMPARE(SyncService::instance().takeUntoldKeptEdits().unreadableValues, 1);
        // Taking the notice empties it, so a second take finds a count of 0 and the user is not
        // told twice.
        QCOMPARE(SyncService::instance().takeUntoldKeptEdits().count(), 0);

        // Nothing damaged: nothing to tell.
        prefs.store().setString(QStringLiteral("bible_notes_user_1"), QStringLiteral(R"([{"id":"n3"}])"));
        // Merges again with a readable guest value in place of the damaged one, and the signal
        // count must stay where it was.
        runToEnd(mergeGuestDataInto(QStringLiteral("user_u9")));
        QCOMPARE(told.size(), 1);
    }

    void handlersRunOneAfterAnotherAcrossSignOutAndSignIn()
    {
        TempPreferences prefs;
        LifecycleProbe probe;
        // The first user's study reload sleeps for 150 ms, so the two later changes are waiting
        // while it runs. If handlers overlapped, start:user_1 would appear in the log before
        // study:user_A.
        probe.slowNamespace = QStringLiteral("user_A");
        UserSessionLifecycle lifecycle({}, probeSteps(&probe));
        recordHandlers(lifecycle, probe);

        // A burst: sign-in, sign-out and another sign-in arrive together.
        lifecycle.enqueue(QStringLiteral("A"));
        lifecycle.enqueue(std::nullopt);
        // All three calls are made without returning to the event loop, and each must still get
        // its full turn. Jumping straight to the last user would leave the first two groups out of
        // the log.
        lifecycle.enqueue(QStringLiteral("B"));
        QTRY_VERIFY_WITH_TIMEOUT(lifecycle.isIdle(), 5000);

        const QStringList expected{
            "start:user_A", "study:user_A", "location:user_A", "journal:user_A", "end:user_A",
            "start:user_1", "study:user_1", "location:user_1", "journal:user_1", "end:user_1",
            "start:user_B", "study:user_B", "location:user_B", "journal:user_B", "end:user_B",
        };
        QCOMPARE(probe.events, expected);
        // Two syncs for three changes: A and B each start one, the signed-out user in between
        // starts none. The asset checks follow the same pattern.
        QCOMPARE(probe.syncStarts, 2);
        QCOMPARE(probe.assetChecks, 2);
        QCOMPARE(UserSession::currentNamespace(), QStringLiteral("user_B"));
    }

    void sameUserAgainOnlyChecksAssetPacks()
    {
        TempPreferences prefs;
        LifecycleProbe probe;
        UserSessionLifecycle lifecycle({}, probeSteps(&probe));
        lifecycle.enqueue(QStringLiteral("A"));
        QTRY_VERIFY_WITH_TIMEOUT(lifecycle.isIdle(), 5000);
        probe.events.clear();
        // Clears what the first sign-in counted, so that the numbers below belong to the repeated
        // one.
        probe.assetChecks = probe.syncStarts = 0;

        // A token refresh of A, then the signed-out initial state while already signed out.
        lifecycle.enqueue(QStringLiteral("A"));
        QTRY_VERIFY_WITH_TIMEOUT(lifecycle.isIdle(), 5000);
        QCOMPARE(probe.assetChecks, 1);
        QCOMPARE(probe.syncStarts, 0);
        // No reload ran, as the study, location and journal steps would each have left an event.
        QVERIFY(probe.events.isEmpty());
        QCOMPARE(UserSession::currentNamespace(), QStringLiteral("user_A"));

        // This first null is a real sign-out from A and reloads the guest's data. The one after it
        // repeats a state already reached and must do nothing.
        lifecycle.enqueue(std::nullopt);
        QTRY_VERIFY_WITH_TIMEOUT(lifecycle.isIdle(), 5000);
        lifecycle.enqueue(std::nullopt);
        QTRY_VERIFY_WITH_TIMEOUT(lifecycle.isIdle(), 5000);
        // Still the single check made for the repeated A: neither sign-out looks at the asset
        // packs.
        QCOMPARE(probe.assetChecks, 1);
        QCOMPARE(probe.events.count(QStringLiteral("study:user_1")), 1);
    }

    void aFailingStepIsLoggedAndTheChainGoesOn()
    {
        TempPreferences prefs;
        LifecycleProbe probe;
        UserSessionLifecycle::Steps steps = probeSteps(&probe);
        steps.migrate = throwingMigration;
        // Index 1 puts the failing reload between location and journal, so one working store comes
        // before it and one after it.
        steps.reloads.insert(1, [](SessionLifecycleStores) { return throwingReload(); });
        UserSessionLifecycle lifecycle({}, steps);
        ConsoleCapture console;

        lifecycle.enqueue(QStringLiteral("B"));
        QTRY_VERIFY_WITH_TIMEOUT(lifecycle.isIdle(), 5000);
        QCOMPARE(console.linesStartingWith("[lifecycle] namespace migration failed for user_B: migration broke").size(), 1);
        // Just the start of the line is matched, so this check does not fix the reason that
        // follows it.
        QCOMPARE(console.linesStartingWith("[lifecycle] store reload failed for user_B: ").size(), 1);
        // The migration's failure did not stop the reloads, and the store after the failing one still reloaded.
        QCOMPARE(probe.events, (QStringList{"study:user_B", "location:user_B", "journal:user_B"}));
        // The sync starts even though the migration and one of the reloads failed.
        QCOMPARE(probe.syncStarts, 1);

        // The next change is still handled.
        lifecycle.enqueue(std::nullopt);
        QTRY_VERIFY_WITH_TIMEOUT(lifecycle.isIdle(), 5000);
        // The failing steps are still in place for this change, so reaching the journal again
        // shows that errors do not wear the queue out.
        QVERIFY(probe.events.contains(QStringLiteral("journal:user_1")));
    }

    void failedStudyReloadLeavesTheUsersStoredDataAlone()
    {
        TempPreferences prefs;
        local::LocalBackend server;
        local::registerDefaultSchema(server);
        QVERIFY(server.start(0));
        // The account has a passage on the server, so a pull would have something to write over
        // the local value if it were let through.
        const QString userId = seedOtherDevice(server, QStringLiteral("reload-fails@example.org"));
        const QString ns = QStringLiteral("user_") + userId;
        const QString storedKey = QStringLiteral("bible_passages_") + ns;
        // Deliberately broken JSON with an id of its own. Since the store could not rebuild it,
        // finding the same string at the end proves that nobody rewrote the key.
        const QString stored = QStringLiteral("[{\"id\": \"local-only\", broken");
        prefs.store().setString(storedKey, stored);

        runWithin(SupabaseService::instance().initialize(BackendConfig{server.url(), server.options().publishableKey, 10s},
                                                         std::make_shared<MemorySessionVault>()),
                  10s);
        BibleStudyStore store;
        runWithin(BibleStudyStoreLifecycle::initialize(&store), 5s);
        LifecycleProbe probe;
        // Makes the study reload throw for this user alone, in the middle of otherwise real steps.
        probe.failingStudyNamespace = ns;
        UserSessionLifecycle::Steps steps = UserSessionLifecycle::defaultSteps();
        steps.reloadStudy = [&probe](SessionLifecycleStores) { return probeStudyReload(&probe); };
        UserSessionLifecycle lifecycle({.study = &store}, steps);
        // Subscribed by hand, because this test needs a lifecycle with its own steps.
        lifecycle.subscribe(SupabaseService::instance().client().auth());
        ConsoleCapture console;

        runWithin(SupabaseService::instance().client().auth().signInWithPassword(
                      QStringLiteral("reload-fails@example.org"), kPassword),
                  10s);
        // Both conditions are needed: the lifecycle is also idle before the sign-in reaches it, so
        // idleness alone could end the wait too early.
        QTRY_VERIFY_WITH_TIMEOUT(lifecycle.isIdle() && UserSession::currentNamespace() == ns, 5000);
        QCOMPARE(console.linesStartingWith("[lifecycle] namespace reload failed for " + ns + ": study unreadable").size(), 1);
        // After a failed reload the store belongs to nobody: it is not loaded, names no namespace
        // and shows no passages. Keeping the guest's data in it would risk saving that data under
        // the new user.
        QVERIFY(!store.isLoaded());
        QVERIFY(store.loadedNamespace().isEmpty());
        QVERIFY(store.currentSnapshot().passages.isEmpty());

        // The pull finds the store not loaded and writes nothing over the user's data.
        runWithin(SyncService::instance().pullAndRefresh(&store), 10s);
        QTRY_VERIFY_WITH_TIMEOUT(!store.isSyncing(), 5000);
        // The text is compared whole, so even a rewrite with equal meaning would be noticed.
        QCOMPARE(prefs.store().getString(storedKey), std::optional<QString>(stored));
        QVERIFY(!store.isLoaded());
    }

    void storeLoadsItsNamespaceAndKeepsLocalOnlyListsOnRefresh()
    {
        TempPreferences prefs;
        BibleStudyStore store;
        runWithin(BibleStudyStoreLifecycle::initialize(&store), 5s);
        QVERIFY(store.isLoaded());
        QCOMPARE(store.loadedNamespace(), UserSession::currentNamespace());

        BibleStudySnapshot merged;
        merged.passages = {passage(QStringLiteral("p1"))};
        // Put into the merged snapshot to show that a refresh does not take this list over from
        // it.
        merged.deletedTopicIds = {QStringLiteral("ignored")};
        QSignalSpy changed(&store, &BibleStudyStore::changed);
        runWithin(store.refreshFromSync(merged), 5s);
        // A refresh announces itself once, however many lists it replaces.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(store.currentSnapshot().passages.size(), 1);
        // The deleted built-in topics are this device's own, not the pull's.
        QVERIFY(store.currentSnapshot().deletedTopicIds.isEmpty());

        // A second store reads the same preferences, so finding the passage there shows that the
        // refresh was saved and not just held in memory.
        BibleStudyStore reloaded;
        runWithin(BibleStudyStoreLifecycle::initialize(&reloaded), 5s);
        QCOMPARE(reloaded.currentSnapshot().passages.size(), 1);
    }

    void signInLoadsTheUsersDataAndPullsIt()
    {
        TempPreferences prefs;
        local::LocalBackend server;
        const QString userId = startBackendWithOtherDevice(server, QStringLiteral("lifecycle@example.org"));
        BibleStudyStore store;
        runWithin(BibleStudyStoreLifecycle::initialize(&store), 5s);
        // Must precede the sign-in, since the attached lifecycle is what carries the change of
        // user to the store.
        attachUserSessionLifecycle({.study = &store});

        runWithin(SupabaseService::instance().client().auth().signInWithPassword(QStringLiteral("lifecycle@example.org"), kPassword),
                  10s);
        // The preferences start out without this passage, so it can only arrive through the pull
        // that follows the reload.
        QTRY_COMPARE_WITH_TIMEOUT(store.currentSnapshot().passages.size(), 1, 10000);
        QCOMPARE(store.loadedNamespace(), QStringLiteral("user_") + userId);
        QCOMPARE(store.currentSnapshot().passages.first().id, QStringLiteral("remote-p"));
        // The pull is allowed to end before the sign-out, so that it cannot overlap with the
        // switch back to the guest.
        QTRY_VERIFY_WITH_TIMEOUT(!store.isSyncing(), 5000);

        runWithin(SupabaseService::instance().client().auth().signOut(), 10s);
        QTRY_COMPARE_WITH_TIMEOUT(store.loadedNamespace(), QStringLiteral("user_1"), 5000);
        // The user's passage must not remain visible to the guest.
        QVERIFY(store.currentSnapshot().passages.isEmpty());
    }

    // Every namespace change reads the review states stored for the new user.
    void aNamespaceChangeReloadsTheReviewStore()
    {
        TempPreferences prefs;
        local::LocalBackend server;
        const QString userId = startBackendWithOtherDevice(server, QStringLiteral("reviewer@example.org"));
        // Stored under the user's own key before the sign-in, so the review store can show it only
        // after the namespace has changed.
        prefs.store().setString(QStringLiteral("review_leitner_user_") + userId,
                                QStringLiteral("{\"lexicon:G2316\":{\"box\":4,\"due\":\"2026-03-11\",\"g\":1}}"));
        BibleStudyStore store;
        runWithin(BibleStudyStoreLifecycle::initialize(&store), 5s);
        attachUserSessionLifecycle({.study = &store});
        ReviewStore &review = ReviewStore::instance();

        runWithin(SupabaseService::instance().client().auth().signInWithPassword(QStringLiteral("reviewer@example.org"), kPassword),
                  10s);
        // Waits for the state to exist before the lines below dereference it.
        QTRY_VERIFY_WITH_TIMEOUT(review.stateOf(QStringLiteral("lexicon:G2316")).has_value(), 10000);
        QVERIFY(review.isLoaded());
        QCOMPARE(review.stateOf(QStringLiteral("lexicon:G2316"))->box, 4);
        // The study pull of the sign-in ends before the sign-out.
        QTRY_COMPARE_WITH_TIMEOUT(store.currentSnapshot().passages.size(), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!store.isSyncing(), 5000);

        runWithin(SupabaseService::instance().client().auth().signOut(), 10s);
        // The guest has no review states stored in this test, so after the reload the list has to
        // be empty instead of still holding the box 4 entry.
        QTRY_VERIFY_WITH_TIMEOUT(review.states().isEmpty(), 5000);
        // Gives the store's remote work time to finish while the server is still there to answer
        // it.
        QTRY_VERIFY_WITH_TIMEOUT(!review.hasPendingRemoteWork(), 10000);
    }
};

LECTORIO_TEST(UserSessionLifecycleTest)
#include "user_session_lifecycle_test.moc"
