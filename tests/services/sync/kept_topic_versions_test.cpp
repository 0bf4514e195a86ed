/*
 * Plays out one topic changed on two devices of the same account and checks that neither version
 * is lost. Device A pushes its change, and device B makes its own by one of three routes, then
 * merges guest data where there is any, enters its namespace, pulls and pushes. Afterwards A pulls
 * and B restarts, with the same check run on the snapshots of both. The order of signing in,
 * merging, entering the namespace and pulling decides where the conflict is met, so these steps
 * cannot be swapped freely.
 */
#include "services/sync/sync_service.h"
#include "services/sync/unsent_study_edits.h"
#include "study_sync_fixture.h"
#include "support/test_registry.h"

#include <QTest>

#include <algorithm>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Both devices sign in with this one address, which is what makes them share an account.
const QString kEmail = QStringLiteral("keeper@example.org");

// How device B came to change an item the account changed too.
enum class Path { GuestOnFreshDevice, GuestAfterSignIn, SignedInBeforePull };

} // namespace

// A topic a user changed on two sides keeps both versions, and the user is told.
class KeptTopicVersionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Device B changes the built-in "faith" that the account changed too: as a
    // guest on a fresh device (the pull decides), as a guest after an earlier
    // sign-in (the sign-in's merge decides), or signed in before it pulled the
    // account's change. The later change keeps the topic, the other is kept as
    // a topic of its own, on B, the account and A, also after a restart, and
    // B is told once, naming both; a seeded copy is no change and tells nothing.
    void aTopicChangedOnBothSidesKeepsTheOtherVersion_data()
    {
        // The route goes through the table as an int and is cast back to Path in the test.
        QTest::addColumn<int>("path");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("hereLater");
        const std::pair<const char *, int> paths[] = {{"a guest on a fresh device", int(Path::GuestOnFreshDevice)},
                                                      {"a guest after an earlier sign-in", int(Path::GuestAfterSignIn)},
                                                      {"signed in before the pull", int(Path::SignedInBeforePull)}};
        // Three routes with four changes each make twelve rows. In the seeded row hereLater is
        // false although B's copy has the later time, because a seeded copy must not win.
        for (const auto &[name, path] : paths) {
            QTest::addRow("%s, renamed later here", name) << path << QStringLiteral("name") << true;
            QTest::addRow("%s, renamed later on the account", name) << path << QStringLiteral("name") << false;
            QTest::addRow("%s, recoloured and redescribed later here", name) << path << QStringLiteral("colour") << true;
            QTest::addRow("%s, left as seeded here", name) << path << QStringLiteral("seed") << false;
        }
    }
    void aTopicChangedOnBothSidesKeepsTheOtherVersion()
    {
        QFETCH(int, path);
        QFETCH(QString, change);
        QFETCH(bool, hereLater);
        const QString faith = QStringLiteral("faith");
        // Builds a version of "faith" that still counts as built-in. Its creation time of 1000
        // lies before all the change times used below.
        const auto builtIn = [&](const QString &name, qint64 at) {
            Topic t = topic(faith, at, name);
            t.isCustom = false;
            t.createdAt = 1000;
            return t;
        };
        // The old topic is taken out before the new one is added, so the snapshot never holds two
        // topics with the same id.
        const auto withFaith = [&](BibleStudySnapshot s, const Topic &t) {
            s.topics.removeIf([&](const Topic &o) { return o.id == faith; });
            s.topics.append(t);
            return s;
        };
        // With hereLater, the account's 2000 loses to B's 3000; without it, the account's 4000
        // beats B's 2500.
        const Topic accounts = builtIn(QStringLiteral("Faithfulness"), hereLater ? 2000 : 4000);
        Topic mine = builtIn(QStringLiteral("Faith & Trust"), hereLater ? 3000 : 2500);
        // The name is the account's own here, so the conflict lies in colour and description alone
        // and cannot be found by comparing names.
        if (change == QLatin1String("colour")) {
            mine = builtIn(accounts.name, 3000);
            mine.color = QStringLiteral("#C0392B");
            mine.description = QStringLiteral("Trust in God's promises");
        } else if (change == QLatin1String("seed")) {
            // Seeded here after the account's change.
            mine = builtIn(QStringLiteral("Faith"), 9000);
            // Creation and change time are equal, which sets this copy apart from an edited one.
            // Its 9000 is later than the account's 4000, yet the account's version has to stay.
            mine.createdAt = 9000;
        }
        const bool kept = change != QLatin1String("seed");
        // The references are bound after mine has its final content, so the checks below compare
        // against what B really stored.
        const Topic &winner = hereLater ? mine : accounts;
        const Topic &loser = hereLater ? accounts : mine;

        StudyBackend backend;
        StudyDevice a(backend.config(), QStringLiteral("device-a"));
        a.account().signIn(kEmail);
        a.enterNamespace();
        a.pull();
        StudyDevice b(backend.config(), QStringLiteral("device-b"));
        // Except on the fresh device, B already holds the account's data before either side
        // changes the topic.
        if (Path(path) != Path::GuestOnFreshDevice) {
            b.account().signIn(kEmail);
            b.enterNamespace();
            b.pull();
            QVERIFY(b.settlePushes());
        }
        // B pushes its version without having pulled A's, so the two meet only at the later sync.
        if (Path(path) == Path::SignedInBeforePull) {
            a.change(withFaith(a.store().currentSnapshot(), accounts));
            QVERIFY(a.settlePushes());
            b.change(withFaith(b.store().currentSnapshot(), mine));
            QVERIFY(b.settlePushes());
        } else {
            a.change(withFaith(a.store().currentSnapshot(), accounts));
            QVERIFY(a.settlePushes());
            // B pulls the account's change and then signs out, so its user data is current and the
            // conflict comes from the guest's copy at the next sign-in.
            if (Path(path) == Path::GuestAfterSignIn) {
                b.pull();
                QVERIFY(b.settlePushes());
                b.account().signOut();
            }
            // Entering the namespace while signed out opens the guest's data, so this has to come
            // before the change. The sign-in follows without opening the user's data yet.
            b.enterNamespace();
            b.store().change(withFaith(b.store().currentSnapshot(), mine), nullptr);
            b.account().signIn(kEmail);
        }

        QList<KeptTopic> told;
        const auto collect = [&](const KeptEdits &edits) { told += edits.topics; };
        // The guest merge reports through the singleton and the pull through B's own service. Both
        // feed one list, so a conflict told by both would show up as two entries.
        const QMetaObject::Connection bySignIn = connect(&SyncService::instance(), &SyncService::conflictingEditsKept, collect);
        const QMetaObject::Connection byPull = connect(&b.sync(), &SyncService::conflictingEditsKept, collect);
        if (Path(path) != Path::SignedInBeforePull)
            migrateGuestKeysOf(b);
        // The guest's keys are merged by now; opening the namespace earlier would load the user's
        // data without them.
        b.enterNamespace();
        b.pull();
        QVERIFY(b.settlePushes());
        // The handler writes to the local list, and the singleton outlives this row, so the
        // connection must not stay behind.
        disconnect(bySignIn);
        disconnect(byPull);
        (void)SyncService::instance().takeUntoldKeptEdits();

        // Finds the kept version by its name, such as "Faith & Trust — kept from" and what
        // follows, and leaves out the topic that still has the id "faith".
        const auto copiesOf = [&](const BibleStudySnapshot &s) {
            QList<Topic> out;
            for (const Topic &t : s.topics)
                if (t.id != faith && t.name.startsWith(loser.name + QStringLiteral(" — kept from")))
                    out.append(t);
            return out;
        };
        const auto faithIn = [&](const BibleStudySnapshot &s) {
            for (const Topic &t : s.topics)
                if (t.id == faith)
                    return t;
            return Topic{};
        };
        // Runs on each snapshot in turn. A failing check returns from this lambda and not from the
        // test, so the where text is needed to tell the devices apart.
        const auto check = [&](const BibleStudySnapshot &s, const char *where) {
            const Topic held = faithIn(s);
            const Topic &expected = kept ? winner : accounts;
            QVERIFY2(held.name == expected.name && held.color == expected.color && held.description == expected.description,
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(where), held.name)));
            const QList<Topic> copies = copiesOf(s);
            QCOMPARE(copies.size(), kept ? 1 : 0);
            if (kept) {
                QCOMPARE(copies.first().color, loser.color);
                QCOMPARE(copies.first().description, loser.description);
                // The kept version becomes a custom topic, although both originals are built-in.
                QVERIFY(copies.first().isCustom);
            }
            // A copy of the untouched "Faith" would be noise, so no topic may be named as a kept
            // version of it.
            QVERIFY2(std::none_of(s.topics.begin(), s.topics.end(),
                                  [](const Topic &t) { return t.name.contains(QStringLiteral("kept from")) && t.name.startsWith(QStringLiteral("Faith —")); }),
                     where);
        };
        check(b.store().currentSnapshot(), "device B");
        if (!kept) {
            QVERIFY(told.isEmpty());
        } else {
            // One entry is expected whichever route was taken, and its keptAs has to match the
            // copy's actual name, as the user looks for the topic by it.
            QCOMPARE(told.size(), 1);
            QCOMPARE(told.first().name, winner.name);
            QCOMPARE(told.first().keptAs, copiesOf(b.store().currentSnapshot()).first().name);
            const QString notice = keptEditsNotice({.topics = told});
            QVERIFY2(notice.contains(winner.name) && notice.contains(told.first().keptAs), qPrintable(notice));
        }

        // A receives the settled result from the account, both versions included, so it has no
        // conflict of its own to report.
        QList<KeptTopic> toldA;
        const QMetaObject::Connection onA =
            connect(&a.sync(), &SyncService::conflictingEditsKept, [&](const KeptEdits &edits) { toldA += edits.topics; });
        a.enterNamespace();
        a.pull();
        QVERIFY(a.settlePushes());
        disconnect(onA);
        check(a.store().currentSnapshot(), "device A");
        QVERIFY(toldA.isEmpty());
        // The check before the pull proves that B saved both versions locally, not just that the
        // account can send them again.
        b.restartSync();
        b.enterNamespace();
        check(b.store().currentSnapshot(), "device B after a restart");
        // Another pull must not take the settled topic for a new conflict and make a second copy.
        b.pull();
        check(b.store().currentSnapshot(), "device B after a restart and a pull");
    }

};

LECTORIO_TEST(KeptTopicVersionsTest)
#include "kept_topic_versions_test.moc"
