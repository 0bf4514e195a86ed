/*
 * Drives a DevotionalSync end to end against a StudyBackend server, with in-memory fakes of the
 * streak, profile and reading plan stores. A DevotionalDevice ties one client to those stores;
 * attaching them while signed in starts a pull, whose row goes through the stores' merge methods,
 * and a push then sends the stores' state back to the user's row. A sync test usually fills the
 * stores before attaching, waits for a log line or a row, and calls settle() before it judges
 * counters and contents. Other tests call DevotionalStateRemote directly to check row decoding and
 * the refusal of older writes.
 */
#include "services/devotional/devotional_state_remote.h"
#include "services/devotional/devotional_sync.h"
#include "services/devotional/devotional_sync_stores.h"
#include "services/sync/study_sync_fixture.h"
#include "support/queued_work.h"
#include "support/run_task.h"
#include "support/state_wait.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

const QString kDevotionalRows = QStringLiteral("user_devotional_state");

// Streak data here only grows: a merge takes the union of days and the higher count per day, so
// local progress survives a remote row that lags behind.
class FakeStreakStore final : public DevotionalStreakSyncStore {
public:
    QString ns;
    // Order matters to the tests: local days stay in front and merged days are appended, which
    // twoDevicesOfOneUserConverge compares exactly.
    QStringList banked;
    QMap<QString, int> counts;
    // Fixed rather than read from the clock, so the pushed today_key can be compared with a
    // literal.
    QString today = QStringLiteral("2026-12-15");
    QStringList steps;
    // Counts calls, including those that change nothing, so zero proves that a pulled row never
    // reached this store.
    int merges = 0;

    QString loadedNamespace() const override { return ns; }
    QStringList bankedDays() const override { return banked; }
    QMap<QString, int> dayStepCounts() const override { return counts; }
    QString currentDayKey() const override { return today; }
    QStringList todaySteps() const override { return steps; }
    // With a local count of 3 for a day, a remote 2 leaves it at 3 and a remote 4 raises it; the
    // result and the signal report a change only in the second case.
    QCoro::Task<bool> mergeRemote(QStringList days, QMap<QString, int> remoteCounts, std::optional<QString> todayKey,
                              QStringList todaySteps) override
    {
        ++merges;
        bool changedSomething = false;
        for (const QString &day : days)
            if (!banked.contains(day)) {
                banked.append(day);
                changedSomething = true;
            }
        // value() gives 0 for an unknown day, so a remote count of 0 neither adds an entry nor
        // counts as a change.
        for (auto it = remoteCounts.cbegin(); it != remoteCounts.cend(); ++it)
            if (it.value() > counts.value(it.key())) {
                counts[it.key()] = it.value();
                changedSomething = true;
            }
        // Steps belong to a single day. An empty optional never equals a string, so steps without
        // a key, or with yesterday's key, are left out of today's list.
        if (todayKey == today)
            for (const QString &step : todaySteps)
                if (!steps.contains(step)) {
                    steps.append(step);
                    changedSomething = true;
                }
        // Emitting only on a real change keeps a merge of identical data from announcing work that
        // would upload the same state again.
        if (changedSomething)
            Q_EMIT changed();
        co_return changedSomething;
    }
};

// The newest profile wins as a whole; fields of the two sides are not mixed. Both the profile and
// its time must move together, since the time decides the next comparison.
class FakeProfileStore final : public DevotionalProfileSyncStore {
public:
    QString ns;
    Json profile = Json::object();
    qint64 updatedAt = 0;
    // Counts each call that carries a profile, even one too old to be taken.
    int applies = 0;

    QString loadedNamespace() const override { return ns; }
    Json profileJson() const override { return profile; }
    qint64 profileUpdatedAt() const override { return updatedAt; }
    QCoro::Task<bool> applyRemoteProfile(std::optional<Json> remote, qint64 remoteTime) override
    {
        // A row without a profile leaves the local one alone and is not counted in applies.
        if (!remote)
            co_return false;
        ++applies;
        // Strictly later: with a local time of 1000, a remote 1000 keeps the local profile and
        // 1001 replaces it.
        if (remoteTime > updatedAt) {
            profile = std::move(*remote);
            // Takes over the remote time instead of the current one, so the next push carries the
            // profile's own age and does not make it look freshly edited.
            updatedAt = remoteTime;
            Q_EMIT changed();
        }
        co_return false;
    }
};

// Chapter counts merge by maximum, as the streak counts do, but the active book is a choice, so a
// local one stays and the remote one only fills a gap.
class FakePlanStore final : public DevotionalReadingPlanSyncStore {
public:
    QString ns;
    QMap<QString, int> chapters;
    std::optional<QString> book;
    int merges = 0;

    QString loadedNamespace() const override { return ns; }
    QMap<QString, int> completed() const override { return chapters; }
    std::optional<QString> activeBookId() const override { return book; }
    QCoro::Task<bool> mergeRemote(std::optional<QString> activeBookId, QMap<QString, int> remoteCompleted) override
    {
        ++merges;
        if (!book && activeBookId)
            book = activeBookId;
        // A snapshot to compare with at the end. The loop's operator[] inserts unknown books, so
        // even a remote count of 0 for a new book makes the maps differ.
        const QMap<QString, int> before = chapters;
        for (auto it = remoteCompleted.cbegin(); it != remoteCompleted.cend(); ++it)
            chapters[it.key()] = std::max(chapters.value(it.key()), it.value());
        co_return chapters != before;
    }
};

// A constant id, so the device_id column can be checked against a literal.
QCoro::Task<QString> fixedDeviceId()
{
    co_return QStringLiteral("device-1");
}

// One device: its client, its three stores and its sync, bound together.
struct DevotionalDevice {
    // The lambda looks at clientInUse on each call, which lets a test change the user while the
    // sync is running. It captures this, so a device must stay where it was built and not be
    // copied or moved.
    explicit DevotionalDevice(const BackendConfig &config)
        : account(config), sync([this] { return clientInUse ? clientInUse : &account.client(); }, fixedDeviceId)
    {
    }

    // Signs in first because the namespace is made from the returned user id. Client and stores
    // must name the same user, or the sync will not push.
    void signIn(const QString &email)
    {
        const QString id = account.signIn(email);
        enterNamespace(QStringLiteral("user_") + id);
    }
    // Changes only the label; the stores' contents stay as they are, so a test that needs empty
    // stores must not have filled them.
    void enterNamespace(const QString &ns)
    {
        streak.ns = ns;
        profile.ns = ns;
        plan.ns = ns;
    }
    // Fill the stores and sign in before this call: attaching starts a pull on its own, without a
    // call to pull().
    void bind() { sync.attach(&profile, &plan, &streak); }
    void pull() { runWithin(sync.pullAndMerge(), 10s); }
    // Waits up to 10 seconds for the push loop to end. It is also true before a push has begun, so
    // tests first wait for the pull's log line, or emit a change, when they need a push to have
    // run.
    [[nodiscard]] bool settle() { return test::waitForState([this] { return !sync.isPushing(); }, 10000); }

    SignedInClient account;
    // Null means the device's own account. A test that points it elsewhere keeps ownership of that
    // client and must outlive its use.
    BackendClient *clientInUse = nullptr;
    FakeStreakStore streak;
    FakeProfileStore profile;
    FakePlanStore plan;
    // Declared last so that it is built after the account and destroyed before the stores whose
    // pointers it was given.
    DevotionalSync sync;
};


} // namespace

// Qt Test runs each private slot, and a slot ending in _data supplies the rows for its namesake.
// Many tests wait for the exact text of a "[DevotionalSync]" log line, so rewording one in the
// sync breaks them.
class DevotionalSyncTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signedOutDoesNothing()
    {
        StudyBackend backend;
        // Created before bind(), so a request caused by attaching would be counted too.
        TableRequests writes(backend.server(), kDevotionalRows);
        DevotionalDevice device(backend.config());
        device.bind();
        device.pull();
        Q_EMIT device.streak.changed();
        // Lets work queued by the change run before the count; checking earlier could pass merely
        // because nothing had been sent yet.
        drainQueuedWork();
        QCOMPARE(writes.reads + writes.posts, 0);
        QVERIFY(!device.sync.isPushing());
    }

    // With no row to merge, the stores' own state must become the first row, and merges must stay
    // 0.
    void aMissingRowIsCreatedByThePushAfterThePull()
    {
        StudyBackend backend;
        DevotionalDevice device(backend.config());
        device.signIn(QStringLiteral("walker@example.org"));
        device.streak.banked = {QStringLiteral("2026-12-14")};
        device.streak.counts = {{QStringLiteral("2026-12-14"), 3}};
        device.plan.chapters = {{QStringLiteral("john"), 4}};
        LogCapture log;
        device.bind();
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("[DevotionalSync] pull OK (remote absent)")), 10000);
        QVERIFY(device.settle());
        QTRY_COMPARE_WITH_TIMEOUT(rowsOf(device.account.client(), kDevotionalRows).size(), size_t(1), 10000);
        const Json row = rowsOf(device.account.client(), kDevotionalRows).at(0);
        QCOMPARE(row["banked_days"], Json::parse(R"(["2026-12-14"])"));
        QCOMPARE(row["day_step_counts"], Json::parse(R"({"2026-12-14":3})"));
        QCOMPARE(row["today_key"], Json("2026-12-15"));
        // The profile was never set: an empty object with time 0 is sent as null, not as an empty
        // profile that another device might adopt.
        QVERIFY(row["profile"].is_null());
        QCOMPARE(row["profile_updated_at"], Json(0));
        // The unset active book is written as an explicit null next to the completed chapters.
        QCOMPARE(row["reading_plan"], Json::parse(R"({"completed":{"john":4},"activeBookId":null})"));
        QCOMPARE(row["device_id"], Json("device-1"));
        // The trailing Z marks the time as UTC.
        QVERIFY(QString::fromStdString(row["updated_at"].get<std::string>()).endsWith(QLatin1Char('Z')));
        QCOMPARE(device.streak.merges, 0);
    }

    // Changes that arrive during an upload are folded together: one push is running, five changes
    // follow, and a single further push carries them all, giving 2 posts and not 6.
    void changesDuringAnUploadCauseExactlyOneMore()
    {
        StudyBackend backend;
        DevotionalDevice device(backend.config());
        device.signIn(QStringLiteral("busy@example.org"));
        LogCapture log;
        device.sync.attach(&device.profile, &device.plan, &device.streak);
        // The pull ends by queueing the push that creates the row.
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("[DevotionalSync] pull OK")), 10000);
        QVERIFY(device.settle());
        // Counting starts only after the row's first push has settled; otherwise that post would
        // be added to the two expected ones.
        TableRequests writes(backend.server(), kDevotionalRows);
        Q_EMIT device.streak.changed();
        // The push must have started within the signal itself, or the changes below would not fall
        // into a running upload.
        QVERIFY(device.sync.isPushing());
        for (int i = 0; i < 5; ++i) {
            device.streak.banked.append(QStringLiteral("2026-12-0%1").arg(i + 1));
            // The days are added to the streak store but announced by the plan store: a change in
            // one store uploads the state of all three.
            Q_EMIT device.plan.changed();
        }
        QVERIFY(device.settle());
        QCOMPARE(writes.posts, 2);
        QCOMPARE(rowsOf(device.account.client(), kDevotionalRows).at(0)["banked_days"].size(), size_t(5));
    }

    // Cases where odd data is tolerated: the bad part falls back to a default and the rest of the
    // row still decodes.
    void rowsDecode_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("bankedDays");
        QTest::addColumn<qint64>("profileUpdatedAt");
        QTest::addColumn<QString>("todayKey");
        QTest::newRow("banked days not a list") << R"({"banked_days":"2026-12-01","profile_updated_at":5})" << QStringList{}
                                              << qint64(5) << QString();
        // Of "a", 7, "b", "a" the number is skipped and the repeated "a" dropped, leaving "a",
        // "b". A null time reads as 0.
        QTest::newRow("profile time null") << R"({"banked_days":["a",7,"b","a"],"profile_updated_at":null})"
                                           << QStringList{"a", "b"} << qint64(0) << QString();
        // 12.9 is cut to 12, not rounded to 13. The old day key is passed on unchanged, since the
        // stores decide whether it is still today.
        QTest::newRow("fractional time, yesterday's key") << R"({"profile_updated_at":12.9,"today_key":"2026-12-14"})"
                                                          << QStringList{} << qint64(12) << QStringLiteral("2026-12-14");
    }
    void rowsDecode()
    {
        QFETCH(QString, row);
        QFETCH(QStringList, bankedDays);
        QFETCH(qint64, profileUpdatedAt);
        QFETCH(QString, todayKey);
        const DevotionalRemoteState state = DevotionalStateRemote::_fromRow(json::parse(row));
        QCOMPARE(state.bankedDays, bankedDays);
        QCOMPARE(state.profileUpdatedAt, profileUpdatedAt);
        QCOMPARE(state.todayKey.value_or(QString()), todayKey);
        // No row above has a reading_plan, so both of its values must come out empty.
        QVERIFY(state.completed.isEmpty());
        QVERIFY(!state.activeBookId);
    }

    // Unlike the tolerated cases, these types make the whole row fail. A null profile time is
    // accepted, but a text one throws.
    void wronglyTypedValuesFailThePull_data()
    {
        QTest::addColumn<QString>("row");
        QTest::newRow("active book a number") << R"({"reading_plan":{"completed":{},"activeBookId":5}})";
        QTest::newRow("today key a number") << R"({"today_key":20261215})";
        QTest::newRow("profile time a text") << R"({"profile_updated_at":"soon"})";
    }
    void wronglyTypedValuesFailThePull()
    {
        QFETCH(QString, row);
        QVERIFY_THROWS_EXCEPTION(JsonError, DevotionalStateRemote::_fromRow(json::parse(row)));
    }

    // Decoding fails as a whole before merging: the valid banked day must not reach the streak
    // store just because only the active book is wrong.
    void aBadRowIsLoggedAndMergesNothing()
    {
        StudyBackend backend;
        DevotionalDevice device(backend.config());
        device.signIn(QStringLiteral("odd@example.org"));
        const Json bad = json::parse(QStringLiteral(R"({"banked_days":["2026-12-01"],"reading_plan":{"completed":{},"activeBookId":5}})"));
        // The row has no user_id of its own; asCurrentUser() ties it to the signed-in user. It is
        // stored before bind() so that the first pull meets it.
        runWithin(device.account.client().from(kDevotionalRows).upsert(bad, {QStringLiteral("user_id")}).asCurrentUser().execute(), 10s);
        LogCapture log;
        device.bind();
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("[DevotionalSync] pull failed: ")), 10000);
        QCOMPARE(device.streak.merges, 0);
        QVERIFY(!log.contains(QStringLiteral("pull OK")));
    }

    void aFailedPushIsLoggedAndTheNextChangePushesAgain()
    {
        // A server that answers the pull but refuses the push.
        StudyBackend backend;
        // Only POST fails, so the pull still succeeds and leads to the push under test.
        backend.server().failTable(kDevotionalRows, "POST", 500);
        DevotionalDevice device(backend.config());
        device.signIn(QStringLiteral("first@example.org"));
        LogCapture log;
        device.sync.attach(&device.profile, &device.plan, &device.streak);
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("[DevotionalSync] push failed: ")), 10000);
        // A failed push must end the loop instead of retrying without pause; the next change is
        // what starts another.
        QVERIFY(device.settle());

        // Status 0 lifts the refusal.
        backend.server().failTable(kDevotionalRows, "POST", 0);
        device.streak.banked = {QStringLiteral("2026-12-15")};
        Q_EMIT device.streak.changed();
        QVERIFY(device.settle());
        QTRY_COMPARE_WITH_TIMEOUT(rowsOf(device.account.client(), kDevotionalRows).size(), size_t(1), 10000);
    }

    // The pull's answer belongs to whoever asked. After the user changes it may be neither merged
    // into the new user's stores nor pushed to the new user's row.
    void aPullThatAnswersAfterAUserChangeIsDropped()
    {
        StudyBackend backend;
        DevotionalDevice device(backend.config());
        device.signIn(QStringLiteral("a@example.org"));
        SignedInClient userB(backend.config());
        userB.signIn(QStringLiteral("b@example.org"));
        // Holds both a day and a profile, so a merge by mistake would show in the streak and in
        // applies.
        const Json rowOfA = json::parse(QStringLiteral(R"({"banked_days":["2026-01-01"],"profile":{"tone":"calm"},"profile_updated_at":50})"));
        runWithin(device.account.client().from(kDevotionalRows).upsert(rowOfA, {QStringLiteral("user_id")}).asCurrentUser().execute(), 10s);

        // B takes over the program while A's pull is at the server.
        backend.server().setRequestObserver([&](const local::HttpRequest &request) {
            if (request.path.startsWith(QLatin1String("/rest/v1/user_devotional_state")) && request.method == "GET") {
                device.clientInUse = &userB.client();
                device.enterNamespace(QStringLiteral("user_") + userB.userId());
            }
        });
        device.sync.attach(&device.profile, &device.plan, &device.streak);
        LogCapture log;
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("[DevotionalSync] pull dropped (user changed)")), 10000);
        QVERIFY(device.settle());
        QCOMPARE(device.streak.merges, 0);
        QCOMPARE(device.profile.applies, 0);
        QVERIFY(device.streak.banked.isEmpty());
        QCOMPARE(rowsOf(userB.client(), kDevotionalRows).size(), size_t(0));
    }

    // The client already belongs to B while the stores' namespace still names A. A push now would
    // write A's days into B's row, so the sync has to compare the two and send nothing.
    void storesStillHoldingTheLastUserPushNothing()
    {
        StudyBackend backend;
        DevotionalDevice device(backend.config());
        device.signIn(QStringLiteral("a@example.org"));
        device.streak.banked = {QStringLiteral("2026-01-01")};
        SignedInClient userB(backend.config());
        userB.signIn(QStringLiteral("b@example.org"));
        // Switches the client alone; calling enterNamespace() as well would remove the mismatch
        // this test is about.
        device.clientInUse = &userB.client();
        LogCapture log;
        device.sync.attach(&device.profile, &device.plan, &device.streak);
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("[DevotionalSync] pull OK")), 10000);
        QVERIFY(device.settle());
        TableRequests writes(backend.server(), kDevotionalRows);
        Q_EMIT device.streak.changed();
        // The loop awaits each push: once it has settled, a write has reached the backend.
        QVERIFY(device.settle());
        QCOMPARE(writes.posts, 0);
        QCOMPARE(rowsOf(userB.client(), kDevotionalRows).size(), size_t(0));
    }

    // Device A stores one day and a profile of time 1000. Device B pulls, takes the profile
    // because 1000 is later than its 0, adds A's day to its own, and pushes both days back.
    void twoDevicesOfOneUserConverge()
    {
        StudyBackend backend;
        DevotionalDevice deviceA(backend.config());
        deviceA.signIn(QStringLiteral("same@example.org"));
        deviceA.streak.banked = {QStringLiteral("2026-12-14")};
        deviceA.profile.profile = json::parse(QStringLiteral(R"({"tone":"calm"})"));
        deviceA.profile.updatedAt = 1000;
        deviceA.bind();
        QVERIFY(deviceA.settle());
        // A's row must exist before B attaches, or B could pull an absent row and have nothing to
        // merge.
        QTRY_COMPARE_WITH_TIMEOUT(rowsOf(deviceA.account.client(), kDevotionalRows).size(), size_t(1), 10000);

        DevotionalDevice deviceB(backend.config());
        deviceB.signIn(QStringLiteral("same@example.org"));
        deviceB.streak.banked = {QStringLiteral("2026-12-15")};
        deviceB.sync.attach(&deviceB.profile, &deviceB.plan, &deviceB.streak);
        QTRY_VERIFY_WITH_TIMEOUT(deviceB.profile.applies == 1 && !deviceB.sync.isPushing(), 10000);
        QCOMPARE(deviceB.profile.profile, json::parse(QStringLiteral(R"({"tone":"calm"})")));
        QCOMPARE(deviceB.streak.banked, (QStringList{"2026-12-15", "2026-12-14"}));
        QTRY_COMPARE_WITH_TIMEOUT(rowsOf(deviceB.account.client(), kDevotionalRows).at(0)["banked_days"].size(), size_t(2), 10000);
        const Json row = rowsOf(deviceB.account.client(), kDevotionalRows).at(0);
        QCOMPARE(row["profile"], json::parse(QStringLiteral(R"({"tone":"calm"})")));
        // Still the time of A's edit, not of B's push.
        QCOMPARE(row["profile_updated_at"], Json(1000));
    }

    // The time given to push() decides, not the content. With a row stored at 9:00, a push 1 ms
    // earlier returns false and changes nothing, while one 1 ms later returns true.
    void anOlderStatePushedAfterANewerOneLeavesTheNewer()
    {
        StudyBackend backend;
        DevotionalDevice device(backend.config());
        device.signIn(QStringLiteral("later@example.org"));
        const DevotionalStateRemote remote([&device] { return &device.account.client(); });
        DevotionalRemoteState newer;
        newer.bankedDays = {QStringLiteral("2026-12-15")};
        DevotionalRemoteState older;
        older.bankedDays = {QStringLiteral("2026-12-01")};
        const QDateTime at(QDate(2026, 12, 15), QTime(9, 0), Qt::UTC);
        QVERIFY(runWithin(remote.push(newer, QStringLiteral("device-2"), at), 10s));
        QVERIFY(!runWithin(remote.push(older, QStringLiteral("device-1"), at.addMSecs(-1)), 10s));
        QCOMPARE(rowsOf(device.account.client(), kDevotionalRows).at(0)["banked_days"], Json::parse(R"(["2026-12-15"])"));
        // The stored time must come back exactly, since a difference of one millisecond settles
        // which push wins.
        QCOMPARE(runWithin(remote.pull(), 10s).value().updatedAt, std::optional<QDateTime>(at));
        QVERIFY(runWithin(remote.push(older, QStringLiteral("device-1"), at.addMSecs(1)), 10s));
        // The accepted push replaces the day list and does not join it with the old one; joining
        // is the stores' work after a pull.
        QCOMPARE(rowsOf(device.account.client(), kDevotionalRows).at(0)["banked_days"], Json::parse(R"(["2026-12-01"])"));
    }

    // A refusal must not lose either side: the sync pulls the later row, merges it, then pushes
    // the union.
    void aRefusedPushPullsThenPushesTheMergedState()
    {
        StudyBackend backend;
        DevotionalDevice device(backend.config());
        device.signIn(QStringLiteral("refused@example.org"));
        device.streak.banked = {QStringLiteral("2026-12-15")};
        device.bind();
        QVERIFY(device.settle());
        QTRY_COMPARE_WITH_TIMEOUT(rowsOf(device.account.client(), kDevotionalRows).size(), size_t(1), 10000);
        // Another device's state, changed later than this device's next change.
        DevotionalRemoteState elsewhere;
        elsewhere.bankedDays = {QStringLiteral("2026-12-14")};
        const DevotionalStateRemote remote([&device] { return &device.account.client(); });
        // An hour ahead, so this device's next push, stamped with the present, is certain to be
        // older and refused.
        QVERIFY(runWithin(remote.push(elsewhere, QStringLiteral("device-2"), QDateTime::currentDateTimeUtc().addSecs(3600)), 10s));

        LogCapture log;
        device.streak.banked.append(QStringLiteral("2026-12-16"));
        Q_EMIT device.streak.changed();
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("[DevotionalSync] the backend holds a later state; pulling")), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(device.streak.banked.contains(QStringLiteral("2026-12-14")), 10000);
        // The days 15 and 16 from here and 14 from the other device. Reaching three shows that the
        // second push was accepted although the stored time lay an hour ahead.
        QTRY_COMPARE_WITH_TIMEOUT(rowsOf(device.account.client(), kDevotionalRows).at(0)["banked_days"].size(), size_t(3), 10000);
        QVERIFY(device.settle());
    }

    // The backend itself must reject a write to another user's row, whatever the client sends.
    void aRowNamingAnotherUserIsRefused()
    {
        StudyBackend backend;
        SignedInClient userA(backend.config());
        const QString idA = userA.signIn(QStringLiteral("a@example.org"));
        SignedInClient userB(backend.config());
        userB.signIn(QStringLiteral("b@example.org"));
        const Json ofA = json::parse(QStringLiteral(R"({"banked_days":["2026-01-01"]})"));
        runWithin(userA.client().from(kDevotionalRows).upsert(ofA, {QStringLiteral("user_id")}).asCurrentUser().execute(), 10s);

        // An empty day list, so an accepted write would visibly wipe A's day.
        Json forged = json::parse(QStringLiteral(R"({"banked_days":[]})"));
        forged["user_id"] = idA;
        // Sent without asCurrentUser(), so the user_id set above is the one that goes out.
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 runWithin(userB.client().from(kDevotionalRows).upsert(forged, {QStringLiteral("user_id")}).execute(), 10s));
        QCOMPARE(rowsOf(userA.client(), kDevotionalRows).at(0)["banked_days"], Json::parse(R"(["2026-01-01"])"));
    }
};

// The class declares Q_OBJECT in a .cpp file, so the moc output has to be included after it.
LECTORIO_TEST(DevotionalSyncTest)
#include "devotional_sync_test.moc"
