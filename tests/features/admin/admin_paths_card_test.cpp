/*
 * Checks the admin card for Paths usage on two levels: text helpers and row builders fed with
 * hand-filled models, and the whole section fed by a local backend. The builders return widgets,
 * and the tests read back their visible texts and AdminFunnelRow ratios instead of their
 * internals. The last slot follows one switch from the snapshot through loading to a fetched
 * report, then on to a failure. Only that slot waits on the event loop; the others finish
 * synchronously.
 */
#include "admin_report_fixtures.h"
#include "features/admin/application/admin_billing_service.h"
#include "features/admin/application/admin_paths_models.h"
#include "features/admin/application/admin_providers.h"
#include "features/admin/presentation/widgets/admin_funnel_row.h"
#include "features/admin/presentation/widgets/admin_include_my_toggle.h"
#include "features/admin/presentation/widgets/admin_paths_card.h"
#include "features/admin/presentation/widgets/admin_paths_rows.h"
#include "features/admin/presentation/widgets/admin_usage_section.h"
#include "shared/widgets/status/loading_ring.h"
#include "support/kit_texts.h"
#include "support/local_backend_env.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Builds a row by hand. Users defaults to 2, so a test names it only when the singular or plural
// of people matters.
PathsAccuracyRow answers(const QString &id, qint64 answered, qint64 right, qint64 users = 2)
{
    PathsAccuracyRow row;
    row.id = id;
    row.answered = answered;
    row.right = right;
    row.users = users;
    return row;
}

} // namespace

class AdminPathsCardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theHeadlineAndTheSummary()
    {
        PathsUsage usage;
        QCOMPARE(adminPathsHeadline(usage, QStringLiteral("7d")), QStringLiteral("no answers · 7d"));
        // Levels alone are enough for a percentage: 27 of 40 is 67.5%, shown as 68%. With no
        // answers there is nothing to divide by, so the headline says so in words.
        usage.levels = {answers(QStringLiteral("easy"), 40, 27)};
        QCOMPARE(adminPathsHeadline(usage, QStringLiteral("30d")), QStringLiteral("68% right · 30d"));

        QCOMPARE(adminPathsSubtitle(PathsUsage{}), QStringLiteral("People with any Paths activity in the window"));
        // Each non-zero figure adds its own clause to the sentence that stood alone for the empty
        // report. The finished share is not capped: 5 completed of 4 started reads 125%, and 2 of
        // 3 reads 67%.
        usage.guests = 1;
        usage.triviaStarted = 4;
        usage.triviaCompleted = 5;
        usage.pathsStarted = 3;
        usage.pathsCompleted = 2;
        QCOMPARE(adminPathsSubtitle(usage),
                 QStringLiteral("People with any Paths activity in the window · 1 of them guests (no account, counted by "
                                "device) · 4 rounds dealt, 125% finished · 3 paths dealt, 67% finished"));
    }

    void rowGroupsKeepWhatWasPlayed()
    {
        QCOMPARE(adminPathsAccuracyDetail(answers(QStringLiteral("hard"), 3, 2, 1)), QStringLiteral("67% right · 1 person"));
        // The easy row has no answers and is left out. The hard row is then the largest one left,
        // so its bar is full although only 1 of its 5 answers was right: the bar measures volume,
        // not accuracy.
        std::unique_ptr<QWidget> accuracy(adminPathsAccuracyRows(
            {answers(QStringLiteral("easy"), 0, 0), answers(QStringLiteral("hard"), 5, 1)}, QStringLiteral("none"),
            QStringLiteral("the note")));
        const QList<AdminFunnelRow *> kept = accuracy->findChildren<AdminFunnelRow *>();
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.first()->ratio(), 1.0);
        std::unique_ptr<QWidget> noAnswers(adminPathsAccuracyRows({}, QStringLiteral("No trivia answered yet."), QString()));
        QCOMPARE(visibleKitTexts(*noAnswers), QStringList{QStringLiteral("No trivia answered yet.")});

        // Quick-play rows only break down the scopes, so 9 quick rounds without any scope still
        // give the empty message.
        PathsQuickPlayRow quick;
        quick.level = QStringLiteral("hard");
        quick.rounds = 9;
        std::unique_ptr<QWidget> unplayed(adminPathsScopeRows({}, {quick}));
        QCOMPARE(visibleKitTexts(*unplayed),
                 QStringList{QStringLiteral("No rounds dealt yet — rows appear as readers play.")});
        // The scope has 4 rounds and the quick-play row 9. The plain ratio would be 9 / 4 = 2.25,
        // which must be held to 1.0.
        PathsScopeUsage scope;
        scope.scope = QStringLiteral("chapter");
        scope.rounds = 4;
        scope.users = 1;
        std::unique_ptr<QWidget> played(adminPathsScopeRows({scope}, {quick}));
        const QList<AdminFunnelRow *> rows = played->findChildren<AdminFunnelRow *>();
        QCOMPARE(rows.size(), 2);
        // A quick-play row above the largest scope fills its bar.
        QCOMPARE(rows.last()->ratio(), 1.0);
        QVERIFY(visibleKitTexts(*played).contains(QStringLiteral("Indented rows = the difficulty Quick play was set to.")));

        PathsModeUsage mode;
        mode.mode = QStringLiteral("trivia");
        mode.opens = 6;
        mode.users = 3;
        // Milliseconds are shown as seconds with one decimal: 4200 becomes 4.2s.
        mode.avgMs = 4200;
        QCOMPARE(adminPathsModeDetail(mode), QStringLiteral("3 people · 4.2s"));
        std::unique_ptr<QWidget> modes(adminPathsModeRows({mode}));
        QVERIFY(visibleKitTexts(*modes).contains(QStringLiteral("Bible Trivia")));
    }

    void howFarAndDayTwo()
    {
        PathsReach reach;
        std::unique_ptr<QWidget> nothing(adminPathsReachRows(reach));
        QCOMPARE(visibleKitTexts(*nothing), QStringList{QStringLiteral("No finished chapters or paths yet.")});
        // Finished paths alone replace the empty message, even with no walkers. The chapter line
        // then counts 0 people in the plural and leaves out the bracket on whole books.
        reach.pathsDone = 3;
        QCOMPARE(adminPathsReachLine(reach), QStringLiteral("0 people have finished a chapter · median 0, furthest 0."));
        QCOMPARE(adminPathsReachNote(reach), QStringLiteral("Furthest catechism walk: 3 paths · best runs 0 Medium, 0 Hard "
                                                            "(the two achievements ask for 20 and 10)."));
        reach.walkers = 1;
        reach.booksDone = 1;
        reach.chaptersDone = 50;
        reach.medianChapters = 12;
        QCOMPARE(adminPathsReachLine(reach),
                 QStringLiteral("1 person has finished a chapter · median 12, furthest 50 (1 whole book)."));

        PathsRetention retention;
        // The cohort share is returnedDay2 over people: 2 of 3 is 67%.
        retention.people = 3;
        retention.returnedDay2 = 2;
        std::unique_ptr<QWidget> cohort(adminPathsRetentionRows(retention));
        QVERIFY(visibleKitTexts(*cohort).contains(QStringLiteral("67%")));
        PathsUsage usage;
        // A retention that is present but has no people must hide the block just like an absent
        // one, or the card would show shares of nobody.
        usage.retention = PathsRetention{};
        QVERIFY(!visibleKitTexts(AdminPathsCard(usage, 720, nullptr)).contains(QStringLiteral("DAY TWO")));
    }

    void theSwitchFetchesTheReportWithoutTheOperator()
    {
        // Declared before the section, so the widget is destroyed before the providers it was
        // given.
        AdminOperatorRig rig;
        AdminProviders &providers = rig.providers;
        PathsUsage snapshot;
        // The snapshot says 60 and the fetched report 57, so the number on the card tells which of
        // the two is shown.
        snapshot.users = 60;
        std::unique_ptr<QWidget> section(adminPathsSection(snapshot, 720, providers));
        auto *usage = qobject_cast<AdminUsageSection *>(section.get());
        QVERIFY(visibleKitTexts(*usage->shown()).contains(QStringLiteral("60")));
        // While the switch is on, the card lives off the snapshot and no separate report is
        // watched or fetched.
        QVERIFY(!providers.pathsUsage.isWatched({.hours = 720, .includeMyRuns = false}));
        providers.includeMy.setPaths(false);
        QVERIFY(usage->shown()->findChild<LoadingRing *>());
        QTRY_VERIFY_WITH_TIMEOUT(visibleKitTexts(*usage->shown()).contains(QStringLiteral("57")), 10000);
        // The body proves that the section passes on its own window, 720 hours, and turns the
        // switch into includeAdminRuns.
        QCOMPARE(rig.env.server().lastFunctionRequest(QStringLiteral("admin-billing")),
                 (Json{{"action", "paths"}, {"hours", 720}, {"includeAdminRuns", false}}));
        // The devotional switch is another one.
        // Another section's switch leaves this card as it is, open rows and all.
        QWidget *shownBefore = usage->shown();
        providers.includeMy.setDevotions(false);
        QCOMPARE(usage->shown(), shownBefore);
        QVERIFY(!providers.devotionalUsage.isWatched({.hours = 720, .includeMyRuns = false}));

        // The handler must be replaced before the switch moves. Going on and off again makes the
        // section ask anew, and this time the answer is the 502.
        rig.failWith(502, "gateway");
        providers.includeMy.setPaths(true);
        providers.includeMy.setPaths(false);
        QTRY_VERIFY_WITH_TIMEOUT(
            visibleKitTexts(*usage->shown()).contains(QStringLiteral("Paths usage unavailable: Exception: gateway")), 10000);
        // The toggle has to survive the failure, otherwise the operator could not switch back to
        // the snapshot.
        QVERIFY(usage->shown()->findChild<AdminIncludeMyActivityToggle *>());
    }
};

LECTORIO_TEST(AdminPathsCardTest)
#include "admin_paths_card_test.moc"
