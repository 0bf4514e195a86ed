/*
 * Checks how devotional settings, reading plan and streak travel between a device's local stores
 * and the one row an account keeps for them. Each test builds one or two simulated devices against
 * the same backend, signs them in or out, changes a store and then compares three places: the
 * store, the account's row and a new store read from the same preferences, which stands for a
 * restart. Pushes and pulls run in the background, so a test waits for them to end before it
 * reads. The preference instance and the sync service are shared by the whole process, so what one
 * test leaves there can reach the next.
 */
#include "services/devotional/progress/devotional_profile_store.h"
#include "services/devotional/progress/devotional_reading_plan_store.h"
#include "services/devotional/progress/devotional_streak_codec.h"
#include "services/devotional/progress/devotional_streak_store.h"
#include "platform/preference_store.h"
#include "services/devotional/devotional_sync.h"
#include "services/session/user_session.h"
#include "services/sync/study_sync_fixture.h"
#include "services/sync/sync_service.h"
#include "services/sync/unsent_study_edits.h"
#include "support/run_task.h"
#include "utils/async.h"
#include "support/state_wait.h"
#include "support/test_registry.h"

#include <QTemporaryDir>
#include <QFloat16>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

const QString kDevotionalStateTable = QStringLiteral("user_devotional_state");
// A fixed mid-morning time: an hour later is still the same devotional day, and one day earlier is
// yesterday, whatever the time at which the tests run.
const QDateTime kStoresSyncNow(QDate(2026, 6, 15), QTime(9, 30));

// Both simulated devices give this same id, so nothing in these tests can rely on the id to tell
// them apart.
QCoro::Task<QString> storesSyncDeviceId()
{
    co_return QStringLiteral("device-stores");
}

// One device of a user: its own preferences, backend session, stores and sync.
struct DevotionalStoresDevice {
    // The lambdas handed to the stores and to the sync hold this object's address, so a device has
    // to stay where it was built.
    explicit DevotionalStoresDevice(const BackendConfig &config)
        : prefs(PreferenceStore::open(dir.filePath(QStringLiteral("prefs.sqlite")))), account(config),
          sync([this] { return &account.client(); }, storesSyncDeviceId), profile(keys(), clock()),
          plan(keys(), clock()), streak(keys(), clock())
    {
    }

    // The namespace is looked up at each call and not copied. Changing ns therefore points the
    // stores at another user's keys, but what they hold in memory changes only when they are
    // initialized again. The guest's banked days, for example, lie under
    // devotional_completed_days_user_1.
    UserKeys keys()
    {
        return UserKeys{[this]() -> PreferenceStore & { return *prefs; }, [this] { return ns; },
                        [this](const QString &base) { return devotionalKeyIn(base, ns); }};
    }
    // Reads now at each call, so a test can set a device's time after building it.
    DevotionalClock clock()
    {
        return [this] { return now; };
    }
    // For a device whose stores are first loaded for a signed-in user. The namespace is set before
    // the stores load, or they would read the guest's keys, and the sync is attached only once
    // they hold that user's data.
    void signInAndLoad(const QString &email)
    {
        ns = QStringLiteral("user_") + account.signIn(email);
        runToEnd(profile.initialize());
        runToEnd(plan.initialize());
        runToEnd(streak.initialize());
        sync.attach(&profile, &plan, &streak);
    }
    void reload()
    {
        runToEnd(profile.initialize());
        runToEnd(plan.initialize());
        runToEnd(streak.initialize());
    }
    // As a start signed out: the stores bound while no one is signed in.
    void bootSignedOut()
    {
        reload();
        sync.attach(&profile, &plan, &streak);
    }
    // A sign-in that brings the guest's keys in and reloads the stores for
    // the user before the pull starts, as the session lifecycle does.
    void signInAndReload(const QString &email)
    {
        // The order matters: the sign-in gives the user's namespace, the guest's keys are moved
        // into it, the stores reload to see them, and only then does the pull start. A pull
        // started before the reload would merge the account's row with the guest's old view.
        ns = QStringLiteral("user_") + account.signIn(email);
        // The migration is given only a namespace, so it finds this device's preferences through
        // the process-wide instance. That is cleared right after, so that the other device's work
        // cannot land in this store.
        PreferenceStore::setInstance(prefs.get());
        // As the lifecycle's merge step reports it.
        SyncService::instance().reportKeptEdits(
            KeptEdits{.replacedSettings = runToEnd(UserSession::migrateAdminNamespaceTo(ns)).replacedSettings});
        PreferenceStore::setInstance(nullptr);
        reload();
        // Not awaited, so a test can look at the device while the pull is still under way. Callers
        // wait for the log line or for a store to change.
        startDetached(sync.pullAndMerge());
    }
    // Goes back to the guest's namespace. The user's keys stay in the preferences, so a later
    // sign-in here finds an older copy of the account's data.
    void signOutAndReload()
    {
        account.signOut();
        ns = QStringLiteral("user_1");
        reload();
    }
    // Waits up to 10 seconds for pushes only. A pull may still be running when this returns true,
    // so tests that depend on one wait for it separately.
    [[nodiscard]] bool settle() { return test::waitForState([this] { return !sync.isPushing(); }, 10000); }

    // The order of these members counts: the folder comes before the database opened in it, and
    // the account before the sync that asks for its client. On destruction the database is closed
    // before its folder is removed.
    QTemporaryDir dir;
    std::unique_ptr<PreferenceStore> prefs;
    QString ns = QStringLiteral("user_1");
    QDateTime now = kStoresSyncNow;
    SignedInClient account;
    DevotionalSync sync;
    DevotionalProfileStore profile;
    DevotionalReadingPlanStore plan;
    DevotionalStreakStore streak;
};

// A guest on a fresh device, or one after an earlier sign-in on this device.
void guestDeviceRows()
{
    QTest::addColumn<bool>("signedInBefore");
    QTest::newRow("a fresh device used as a guest") << false;
    QTest::newRow("a guest after an earlier sign-in here") << true;
}

} // namespace

class DevotionalStoresSyncTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Device a makes one change in each of the three stores, and device b, with empty preferences,
    // must end up with all of them through the account's row.
    void aSecondDeviceContinuesTheStreak()
    {
        StudyBackend backend;
        DevotionalStoresDevice a(backend.config());
        a.signInAndLoad(QStringLiteral("walker@example.org"));
        QTRY_COMPARE_WITH_TIMEOUT(rowsOf(a.account.client(), kDevotionalStateTable).size(), size_t(1), 10000);
        QVERIFY(a.settle());
        // A profile never changed goes up as null with time 0.
        Json row = rowsOf(a.account.client(), kDevotionalStateTable).at(0);
        QVERIFY(row["profile"].is_null());
        QCOMPARE(row["profile_updated_at"], Json(0));

        QVERIFY(runToEnd(a.streak.setStepDone(QStringLiteral("scripture"))));
        runToEnd(a.profile.update([](const DevotionalProfile &p) { return p.copyWith({.depth = DevotionalDepth::passage}); }));
        runToEnd(a.plan.markChapterRead(QStringLiteral("john"), 3));
        const qint64 changedAt = a.profile.profileUpdatedAt();
        QVERIFY(changedAt > 0);
        // Waits for the reading plan, the last of the three changes made, and for no push to be
        // running, before the steps and settings are read from the row.
        QTRY_VERIFY_WITH_TIMEOUT(a.settle() && rowsOf(a.account.client(), kDevotionalStateTable).at(0)["reading_plan"]["completed"].contains("john"), 10000);
        row = rowsOf(a.account.client(), kDevotionalStateTable).at(0);
        QCOMPARE(row["today_steps"], Json::array({"scripture"}));
        QCOMPARE(row["profile"]["depth"], Json("passage"));

        DevotionalStoresDevice b(backend.config());
        b.signInAndLoad(QStringLiteral("walker@example.org"));
        QVERIFY(b.settle());
        runWithin(b.sync.pullAndMerge(), 10s);
        // A single finished step is enough to bank a day, so scripture alone gives device b a
        // banked today and a streak of 1.
        QVERIFY(b.streak.isStepDone(QStringLiteral("scripture")));
        QVERIFY(b.streak.isTodayBanked());
        QCOMPARE(b.streak.currentStreak(), 1);
        QCOMPARE(b.profile.profile().depth, DevotionalDepth::passage);
        // The time of the change travels with the settings. Were it replaced by the time of the
        // merge, a merely copied value would look newer than a real change made elsewhere.
        QCOMPARE(b.profile.profileUpdatedAt(), changedAt);
        QCOMPARE(b.plan.completedChapters().value(QStringLiteral("john")), 3);
        // What B merged is in B's own preferences for the next start.
        DevotionalStreakStore reread(b.keys(), b.clock());
        runToEnd(reread.initialize());
        QCOMPARE(reread.todaySteps(), QStringList{"scripture"});
        QVERIFY(b.settle());
    }

    // A device whose stores reload at a sign-in (a fresh one, or one whose
    // user signed out while another device banked the day) reads the
    // account's row before it writes one: the account's answer held back
    // gives its own copy every chance to go first.
    void aSignInReadsTheAccountsDayBeforeWriting_data()
    {
        QTest::addColumn<bool>("signedInBefore");
        QTest::newRow("a fresh device") << false;
        QTest::newRow("a second sign-in on the same device") << true;
    }
    void aSignInReadsTheAccountsDayBeforeWriting()
    {
        QFETCH(bool, signedInBefore);
        StudyBackend backend;
        const QString email = QStringLiteral("walker@example.org");
        DevotionalStoresDevice b(backend.config());
        b.bootSignedOut();
        // In this row device b already has its own copy of the user's data, saved before device a
        // banks the day. That older copy, with no day in it, is what must not be written over the
        // account's row.
        if (signedInBefore) {
            b.signInAndReload(email);
            QTRY_VERIFY_WITH_TIMEOUT(b.settle() && rowsOf(b.account.client(), kDevotionalStateTable).size() == 1, 10000);
            b.signOutAndReload();
        }
        DevotionalStoresDevice a(backend.config());
        a.signInAndLoad(email);
        QVERIFY(runToEnd(a.streak.setStepDone(QStringLiteral("scripture"))));
        QTRY_VERIFY_WITH_TIMEOUT(a.settle() && rowsOf(a.account.client(), kDevotionalStateTable).size() == 1 &&
                                     rowsOf(a.account.client(), kDevotionalStateTable).at(0)["banked_days"].size() == 1,
                                 10000);
        // Kept so that the row can be compared once device b has finished its pull.
        const Json banked = rowsOf(a.account.client(), kDevotionalStateTable).at(0)["banked_days"];

        // While the account's row is held back, the device writes nothing and its stores stay as loaded.
        local::LocalBackend &server = backend.server();
        QList<QByteArray> writes;
        // Counts only requests on this table that are not reads, since the pull itself has to be
        // let through.
        server.setRequestObserver([&writes](const local::HttpRequest &request) {
            if (request.path.endsWith(kDevotionalStateTable) && request.method != "GET")
                writes.append(request.method);
        });
        // Set only after device a is done, as a hold on reads of this table is not limited to one
        // device. The row is not read again before the release.
        server.holdTable(kDevotionalStateTable, "GET");
        LogCapture log;
        b.signInAndReload(email);
        // A held request proves that the pull has reached the server. Without this wait the empty
        // list of writes could just mean that the sign-in had not got that far.
        QVERIFY(waitForState([&server] { return server.heldRequests(kDevotionalStateTable, "GET") > 0; }));
        QVERIFY(b.settle());
        QCOMPARE(writes, QList<QByteArray>{});
        QVERIFY(!b.streak.isTodayBanked());
        QCOMPARE(b.streak.currentStreak(), 0);
        // Removed before the release: a write that follows the merge is allowed, and the recorder
        // would count it.
        server.setRequestObserver({});
        server.releaseTable(kDevotionalStateTable, "GET");
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("[DevotionalSync] pull OK (remote present)")), 10000);
        QVERIFY(b.settle());
        QCOMPARE(rowsOf(a.account.client(), kDevotionalStateTable).at(0)["banked_days"], banked);
        QVERIFY(b.streak.isTodayBanked());
        QCOMPARE(b.streak.currentStreak(), 1);
        // And after a restart of the second device.
        DevotionalStreakStore reread(b.keys(), b.clock());
        runToEnd(reread.initialize());
        QCOMPARE(reread.currentStreak(), 1);
    }

    // The day a guest finished joins the days the account banked on another
    // device: both count, each once, here, on the account and after a restart.
    void aGuestsDayJoinsTheAccountsDays_data()
    {
        guestDeviceRows();
    }
    // Device a banks yesterday and the guest on device b banks today. Each side alone has a streak
    // of 1; joined, the two days follow each other and make 2.
    void aGuestsDayJoinsTheAccountsDays()
    {
        QFETCH(bool, signedInBefore);
        StudyBackend backend;
        const QString email = QStringLiteral("walker@example.org");
        const QDateTime yesterday = kStoresSyncNow.addDays(-1);
        DevotionalStoresDevice a(backend.config());
        // Set before the step is marked, because the store banks the day its clock shows at that
        // moment.
        a.now = yesterday;
        a.signInAndLoad(email);
        QVERIFY(runToEnd(a.streak.setStepDone(QStringLiteral("scripture"))));
        QTRY_VERIFY_WITH_TIMEOUT(a.settle() && rowsOf(a.account.client(), kDevotionalStateTable).size() == 1
                                     && rowsOf(a.account.client(), kDevotionalStateTable).at(0)["banked_days"].size() == 1,
                                 10000);

        DevotionalStoresDevice b(backend.config());
        b.bootSignedOut();
        if (signedInBefore) {
            b.signInAndReload(email);
            QTRY_VERIFY_WITH_TIMEOUT(b.settle() && b.streak.bankedDays().size() == 1, 10000);
            b.signOutAndReload();
            // The user's banked day is on this device by now, but under the user's namespace; back
            // as a guest, the streak must start at 0.
            QCOMPARE(b.streak.currentStreak(), 0);
        }
        QVERIFY(runToEnd(b.streak.setStepDone(QStringLiteral("scripture"))));
        QCOMPARE(b.streak.currentStreak(), 1);

        // Created after any earlier sign-in, so the line waited for can only come from the pull
        // started below.
        LogCapture log;
        b.signInAndReload(email);
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("[DevotionalSync] pull OK (remote present)")), 10000);
        const QStringList both{devotionalDateKey(yesterday), devotionalDateKey(kStoresSyncNow)};
        // A size of exactly 2 also rules out a day entered twice, which the comparison of the
        // sorted lists confirms.
        QTRY_VERIFY_WITH_TIMEOUT(b.settle() && rowsOf(b.account.client(), kDevotionalStateTable).at(0)["banked_days"].size() == 2, 10000);
        const Json rows = rowsOf(b.account.client(), kDevotionalStateTable);
        QStringList onAccount;
        for (const Json &day : rows.at(0)["banked_days"])
            onAccount << json::toQString(day);
        onAccount.sort();
        QCOMPARE(onAccount, both);
        QStringList here = b.streak.bankedDays();
        here.sort();
        QCOMPARE(here, both);
        QCOMPARE(b.streak.currentStreak(), 2);
        QVERIFY(b.streak.isTodayBanked());
        // The guest's copy went into the account's: a later guest starts afresh.
        QVERIFY(!b.prefs->contains(QStringLiteral("devotional_completed_days_user_1")));
        DevotionalStreakStore reread(b.keys(), b.clock());
        runToEnd(reread.initialize());
        QCOMPARE(reread.currentStreak(), 2);
    }

    // The same day walked on both sides, a step on each: the day is banked
    // once and holds both steps, here, on the account, on the account's other
    // device and after a restart.
    void aDayWalkedOnBothSidesHoldsBothSteps_data()
    {
        guestDeviceRows();
    }
    void aDayWalkedOnBothSidesHoldsBothSteps()
    {
        QFETCH(bool, signedInBefore);
        StudyBackend backend;
        const QString email = QStringLiteral("walker@example.org");
        const QString today = devotionalDateKey(kStoresSyncNow);
        const QStringList bothSteps{QStringLiteral("prayer"), QStringLiteral("scripture")};
        DevotionalStoresDevice a(backend.config());
        a.signInAndLoad(email);
        QVERIFY(runToEnd(a.streak.setStepDone(QStringLiteral("scripture"))));
        QTRY_VERIFY_WITH_TIMEOUT(a.settle() && rowsOf(a.account.client(), kDevotionalStateTable).size() == 1
                                     && rowsOf(a.account.client(), kDevotionalStateTable).at(0)["today_steps"].size() == 1,
                                 10000);

        DevotionalStoresDevice b(backend.config());
        // An hour later but on the same date, so both devices work on one day at different times.
        b.now = kStoresSyncNow.addSecs(3600);
        b.bootSignedOut();
        if (signedInBefore) {
            b.signInAndReload(email);
            QTRY_VERIFY_WITH_TIMEOUT(b.settle() && b.streak.todaySteps().size() == 1, 10000);
            b.signOutAndReload();
        }
        QVERIFY(runToEnd(b.streak.setStepDone(QStringLiteral("prayer"))));

        b.signInAndReload(email);
        // The step count has to be that of the joined set. With scripture on one side and prayer
        // on the other it is 2, and a scripture step already known here from an earlier sign-in
        // must not raise it to 3. The streak stays 1, as it is one day.
        const auto holdsBoth = [&](const DevotionalStreakStore &streak) {
            QStringList steps = streak.todaySteps();
            steps.sort();
            return steps == bothSteps && streak.bankedDays() == QStringList{today} && streak.dayStepCounts().value(today) == 2
                && streak.currentStreak() == 1;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(b.settle() && holdsBoth(b.streak), "this device", 10000);
        QTRY_VERIFY2_WITH_TIMEOUT(b.settle() && rowsOf(b.account.client(), kDevotionalStateTable).at(0)["today_steps"].size() == 2,
                                  "the account", 10000);
        const Json row = rowsOf(b.account.client(), kDevotionalStateTable).at(0);
        QCOMPARE(row["banked_days"], Json::array({today.toStdString()}));
        QCOMPARE(row["day_step_counts"][today.toStdString()], Json(2));
        // Device a knows only its own scripture step until this pull brings it the prayer step
        // from the account.
        runWithin(a.sync.pullAndMerge(), 10s);
        QVERIFY2(holdsBoth(a.streak), "the other device");
        QVERIFY(a.settle());
        DevotionalStreakStore reread(b.keys(), b.clock());
        runToEnd(reread.initialize());
        QVERIFY2(holdsBoth(reread), "after a restart");
    }

    // The devotional settings changed on both sides at different times: the
    // later choice wins here, on the account, on its other device and after
    // a restart; a default never set outranks neither.
    void theLaterSettingsWinAtASignIn_data()
    {
        QTest::addColumn<bool>("signedInBefore");
        QTest::addColumn<bool>("guestChanges");
        QTest::addColumn<bool>("guestLater");
        for (const bool before : {false, true}) {
            const char *where = before ? "a guest after an earlier sign-in here" : "a fresh device used as a guest";
            for (const bool guestLater : {false, true})
                QTest::addRow("%s, %s", where, guestLater ? "the guest's later" : "the account's later")
                    << before << true << guestLater;
            // The guest's clock is the later one here although nothing was changed. If untouched
            // defaults were stamped with the current time they would win, so this row shows that
            // they carry no weight.
            QTest::addRow("%s, the guest's left as they were", where) << before << false << true;
        }
    }
    void theLaterSettingsWinAtASignIn()
    {
        QFETCH(bool, signedInBefore);
        QFETCH(bool, guestChanges);
        QFETCH(bool, guestLater);
        (void)SyncService::instance().takeUntoldKeptEdits();
        StudyBackend backend;
        const QString email = QStringLiteral("walker@example.org");
        const auto depthTo = [](DevotionalDepth depth) {
            return [depth](const DevotionalProfile &p) { return p.copyWith({.depth = depth}); };
        };
        // The guest's verse is expected only if the guest made a change and made it later; in the
        // other rows the account's passage has to stay.
        const DevotionalDepth later = guestChanges && guestLater ? DevotionalDepth::verse : DevotionalDepth::passage;
        DevotionalStoresDevice a(backend.config());
        // The two clocks are an hour apart and guestLater decides which one is ahead: when true,
        // device a is at 9:30 and device b at 10:30.
        a.now = guestLater ? kStoresSyncNow : kStoresSyncNow.addSecs(3600);
        a.signInAndLoad(email);
        runToEnd(a.profile.update(depthTo(DevotionalDepth::passage)));
        QTRY_VERIFY_WITH_TIMEOUT(a.settle() && rowsOf(a.account.client(), kDevotionalStateTable).size() == 1
                                     && rowsOf(a.account.client(), kDevotionalStateTable).at(0)["profile"]["depth"] == Json("passage"),
                                 10000);

        DevotionalStoresDevice b(backend.config());
        b.now = guestLater ? kStoresSyncNow.addSecs(3600) : kStoresSyncNow;
        b.bootSignedOut();
        if (signedInBefore) {
            b.signInAndReload(email);
            QTRY_VERIFY_WITH_TIMEOUT(b.settle() && b.profile.profile().depth == DevotionalDepth::passage, 10000);
            b.signOutAndReload();
        }
        if (guestChanges)
            runToEnd(b.profile.update(depthTo(DevotionalDepth::verse)));

        LogCapture log;
        b.signInAndReload(email);
        // A sign-in may start two pulls; the one that meets the guest's change tells of it, first or last.
        QTRY_VERIFY_WITH_TIMEOUT(
            log.contains(QStringLiteral("[DevotionalSync] pull OK (remote present)")) && !b.sync.isPulling(), 10000);
        QVERIFY(b.settle());
        QCOMPARE(b.profile.profile().depth, later);
        QTRY_VERIFY2_WITH_TIMEOUT(b.settle()
                                      && rowsOf(b.account.client(), kDevotionalStateTable).at(0)["profile"]["depth"]
                                          == Json(later == DevotionalDepth::verse ? "verse" : "passage"),
                                  "the account", 10000);
        // Settings changed on both sides: the user is told the newer ones replaced the others.
        const KeptEdits told = SyncService::instance().takeUntoldKeptEdits();
        // Both the migration at sign-in and the pull can report a replacement, yet one conflict
        // must be told once, whichever side won. With no change by the guest there is nothing to
        // tell.
        QCOMPARE(told.replacedSettings, guestChanges ? 1 : 0);
        if (guestChanges)
            QCOMPARE(keptEditsNotice(told), QStringLiteral("Your devotional settings were changed both before you signed "
                                                           "in and in your account, so the newer ones are used now."));
        // If the guest's choice won, this pull changes device a from passage to verse. That is the
        // normal way for a device to catch up, so it must not raise a notice.
        runWithin(a.sync.pullAndMerge(), 10s);
        QCOMPARE(a.profile.profile().depth, later);
        QVERIFY2(SyncService::instance().takeUntoldKeptEdits().count() == 0, "an ordinary pull on the other device");
        QVERIFY(a.settle());
        // A new store on the same preferences shows that the winning choice was saved, and not
        // just held in memory.
        DevotionalProfileStore reread(b.keys(), b.clock());
        runToEnd(reread.initialize());
        QCOMPARE(reread.profile().depth, later);
    }
};

LECTORIO_TEST(DevotionalStoresSyncTest)
#include "devotional_stores_sync_test.moc"
