/*
 * Checks the wording, figures and rows of the admin devotional card, and how its switch brings in
 * a second report. The first tests hand figures straight to the text helpers and row builders,
 * then read back the visible texts and the bars' counts and ratios. The last test shows the whole
 * section against a local backend: it begins with the report it was given, and once the operator's
 * own activity is switched off it fetches one without it. Tests that click first show the widget
 * and wait until it is exposed.
 */
#include "admin_report_fixtures.h"
#include "features/admin/application/admin_billing_service.h"
#include "features/admin/application/admin_devotional_models.h"
#include "features/admin/application/admin_providers.h"
#include "features/admin/presentation/widgets/admin_card_kit.h"
#include "features/admin/presentation/widgets/admin_devotional_card.h"
#include "features/admin/presentation/widgets/admin_devotional_history.h"
#include "features/admin/presentation/widgets/admin_onboarding_funnel_rows.h"
#include "platform/motion_preference.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "features/admin/presentation/widgets/admin_devotional_rows.h"
#include "features/admin/presentation/widgets/admin_funnel_row.h"
#include "features/admin/presentation/widgets/admin_include_my_toggle.h"
#include "features/admin/presentation/widgets/admin_usage_section.h"
#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/status/loading_ring.h"
#include "support/kit_texts.h"
#include "support/local_backend_env.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Sets the two fields these tests need and leaves the rest of the share at its defaults.
DevotionalModeShare modeOf(const QString &mode, qint64 users)
{
    DevotionalModeShare share;
    share.mode = mode;
    share.users = users;
    return share;
}

} // namespace

class AdminDevotionalCardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theHeadlineSummaryAndSeries()
    {
        DevotionalUsage usage;
        // With no active days there is nothing to divide by, so the headline says so instead of
        // giving a percentage.
        QCOMPARE(adminDevotionalHeadline(usage, QStringLiteral("30d")), QStringLiteral("no activity · 30d"));
        usage.activeDays = 8;
        usage.bankedDays = 3;
        // 3 banked of 8 active days are 37.5%, rounded to 38%.
        QCOMPARE(adminDevotionalHeadline(usage, QStringLiteral("30d")), QStringLiteral("38% of days banked · 30d"));
        // More banked than active days go past 100%: 12 of 8 give 150%, as the headline does not
        // cap the share.
        usage.bankedDays = 12;
        QCOMPARE(adminDevotionalHeadline(usage, QStringLiteral("30d")), QStringLiteral("150% of days banked · 30d"));

        // Guests and sessions are still zero, and their parts are left out rather than shown as 0.
        QCOMPARE(adminDevotionalSubtitle(usage),
                 QStringLiteral("People with any devotional activity in the window · streak shared with Paths"));
        usage.guests = 2;
        usage.sessionsStarted = 8;
        usage.sessionsCompleted = 3;
        QCOMPARE(adminDevotionalSubtitle(usage),
                 QStringLiteral("People with any devotional activity in the window · 2 of them guests (no account, counted "
                                "by device) · 8 sessions started, 38% reached the finish · streak shared with Paths"));

        // Hours are rounded up to whole days, so 25 give 2. The result stays between 1 and 90: 0
        // hours still give one day, and 2400 hours, which are 100 days, give 90.
        const QList<std::pair<qint64, int>> days{{0, 1}, {1, 1}, {168, 7}, {720, 30}, {2160, 90}, {2400, 90}, {25, 2}};
        for (const auto &[hours, count] : days)
            QCOMPARE(adminSeriesDays(hours), count);
        // Every day 0: no people-per-day block.
        QVERIFY(!visibleKitTexts(AdminDevotionalCard(DevotionalUsage{}, 720, nullptr))
                     .join(QLatin1Char('\n'))
                     .contains(QStringLiteral("PEOPLE PER DAY")));
    }

    void planAndReadingRows()
    {
        const QList<DevotionalModeShare> modes{modeOf(QStringLiteral("verse"), 2), modeOf(QStringLiteral("canonical"), 3)};
        // The canonical mode counts as a read-through and verse does not. With 3 of 5 people on
        // it, the note below says 60%.
        QVERIFY(modes[1].isReadThrough() && !modes[0].isReadThrough());
        DevotionalDepthShare depth;
        depth.depth = QStringLiteral("chapter");
        depth.users = 4;
        QCOMPARE(adminPlanNote(modes, {depth}),
                 QStringLiteral("Each person counted once, by the plan their latest day reports · 60% are on a read-through "
                                "plan rather than a verse a day · indented rows = reading depth"));
        // Without modes there is no share to work out, so that part drops out and the rest of the
        // note stays.
        QCOMPARE(adminPlanNote({}, {depth}),
                 QStringLiteral("Each person counted once, by the plan their latest day reports · indented rows = reading depth"));
        // The builder's widget gets no parent here, so the unique_ptr owns it and deletes it with
        // its rows.
        std::unique_ptr<QWidget> depthsOnly(adminDevotionalPlanRows({}, {depth}));
        QCOMPARE(depthsOnly->findChildren<AdminFunnelRow *>().size(), 1);
        QVERIFY(visibleKitTexts(*depthsOnly).contains(QStringLiteral("Whole chapter")));
        // This depth comes back as it was given, whereas chapter above has a label of its own.
        QCOMPARE(adminDepthLabel(QStringLiteral("psalm")), QStringLiteral("psalm"));

        DevotionalReadingProgress reading;
        reading.readingDays = 4;
        // With no readers the line ends after the person-days; the later parts join in once there
        // are readers and finishers.
        QCOMPARE(adminReadingLine(reading), QStringLiteral("4 person-days finished the reading."));
        // One reader and one finisher check the singular wording, and the 3 and 2 further down the
        // plural.
        reading.readers = 1;
        reading.finishers = 1;
        QCOMPARE(adminReadingLine(reading), QStringLiteral("4 person-days finished the reading · 1 person has a read-through "
                                                           "under way · 1 has finished a whole book."));
        reading.readers = 3;
        reading.finishers = 2;
        QCOMPARE(adminReadingLine(reading), QStringLiteral("4 person-days finished the reading · 3 people have a read-through "
                                                           "under way · 2 have finished a whole book."));
        // No chapters, and the 4 banked days equal the 4 reading days, so neither part of the note
        // has anything to say.
        QCOMPARE(adminReadingNote(reading, 4), QString());
        reading.chapters = 12;
        // The second argument is the banked days: 9 less the 4 with a finished reading leave 5.
        QCOMPARE(adminReadingNote(reading, 9), QStringLiteral("12 chapters covered across every reader · 5 more person-days "
                                                              "banked the streak without finishing a reading — those are Paths"));
        std::unique_ptr<QWidget> none(adminDevotionalReadingRows(DevotionalReadingProgress{}, 3));
        QCOMPARE(visibleKitTexts(*none), QStringList{QStringLiteral("No completed readings yet in this window.")});
    }

    void streaksAndDayTwo()
    {
        std::unique_ptr<QWidget> empty(adminDevotionalStreakRows({}, 0));
        // The five streak bars are there even without data, and their ratio is 0 rather than a
        // division by a zero maximum.
        const QList<AdminFunnelRow *> rows = empty->findChildren<AdminFunnelRow *>();
        QCOMPARE(rows.size(), 5);
        for (AdminFunnelRow *row : rows)
            QVERIFY(row->count() == 0 && row->ratio() == 0);
        QVERIFY(visibleKitTexts(*empty).contains(
            QStringLiteral("Each person counted once by their latest report · \"No streak\" = lapsed since.")));
        // Bucket 4 is given twice and the later entry wins: the bar shows 5, not 2 or 7. Its ratio
        // is 5 over 10, the largest count in the list, which comes from bucket 9.
        std::unique_ptr<QWidget> later(adminDevotionalStreakRows({{.bucket = 4, .users = 2}, {.bucket = 4, .users = 5},
                                                                  {.bucket = 9, .users = 10}}, 27));
        QCOMPARE(later->findChildren<AdminFunnelRow *>().first()->count(), 5);
        QCOMPARE(later->findChildren<AdminFunnelRow *>().first()->ratio(), 0.5);
        QVERIFY(visibleKitTexts(*later).last().endsWith(QStringLiteral(" · longest seen: 27 days.")));

        DevotionalUsage usage;
        usage.retention = DevotionalRetention{};
        // A retention that is present but counts no people hides the block, just like a missing
        // one.
        QVERIFY(!visibleKitTexts(AdminDevotionalCard(usage, 720, nullptr)).contains(QStringLiteral("DAY TWO")));
        // 2 of 3 people banked day two, which gives the 67% looked for below.
        usage.retention->people = 3;
        usage.retention->bankedDay2 = 2;
        AdminDevotionalCard withCohort(usage, 720, nullptr);
        const QStringList texts = visibleKitTexts(withCohort);
        QVERIFY(texts.contains(QStringLiteral("DAY TWO")));
        QVERIFY(texts.contains(QStringLiteral("67%")));
    }

    void thePreRedesignBlock()
    {
        DevotionalUsage usage;
        usage.progress = {{.steps = 8, .days = 6}};
        usage.quizRight = 3;
        usage.quizWrong = 1;
        std::unique_ptr<QWidget> none(adminDevotionalHistorySections(usage));
        // The progress and quiz figures are filled in, yet nothing is built: the counts in
        // history, still zero, decide whether the block appears.
        QVERIFY(none->isHidden() && none->findChildren<QWidget *>().isEmpty());

        // Four answers in history let the quiz line through. Its 75% comes from the 3 right and 1
        // wrong set above.
        usage.history.quizAnswers = 4;
        std::unique_ptr<QWidget> quizOnly(adminDevotionalHistorySections(usage));
        const QStringList quizTexts = visibleKitTexts(*quizOnly);
        QVERIFY(quizTexts.contains(QStringLiteral("Quiz accuracy 75% over 4 answers.")));
        // No journey days: neither bar group, whatever the lists hold.
        QVERIFY(!quizTexts.contains(QStringLiteral("STEPS FINISHED PER DAY")));

        // The preference is one instance shared by the whole process, so its old value is kept and
        // put back after the clicks. With animations off, the rows can be checked right after each
        // click.
        MotionPreference &motion = MotionPreference::instance();
        const bool before = motion.animationsDisabled();
        motion.setAnimationsDisabled(true);
        AdminDevotionalProgressRows rows(usage.progress);
        rows.resize(500, 400);
        rows.show();
        // Visible texts and mouse clicks need the window to be on screen, so the test waits for
        // that first.
        QVERIFY(QTest::qWaitForWindowExposed(&rows));
        auto *head = rows.findChild<AdminExpandableFunnelRow *>();
        // One entry still gives eight bars, and findChildren finds them while the group is closed.
        // The first bar is the one for eight steps, with the 6 days given; the others have a count
        // of 0.
        const QList<AdminFunnelRow *> bars = rows.findChildren<AdminFunnelRow *>();
        QCOMPARE(bars.size(), 8);
        QCOMPARE(bars.first()->ratio(), 1.0);
        for (AdminFunnelRow *bar : bars.mid(1))
            QCOMPARE(bar->count(), 0);
        // All 6 days reached eight steps, hence 100%. The hint to tap is part of the text while
        // the group is closed and goes once it is open.
        const QString closed = QStringLiteral("Person-days by steps of the first journey finished · 100% finished all eight · tap to see the rest.");
        QVERIFY(visibleKitTexts(rows).contains(closed));
        QTest::mouseClick(head->header(), Qt::LeftButton, {}, head->header()->rect().center());
        QVERIFY(head->isExpanded());
        QVERIFY(visibleKitTexts(rows).contains(
            QStringLiteral("Person-days by steps of the first journey finished · 100% finished all eight.")));
        // The second click has to bring back the closed state along with its hint.
        QTest::mouseClick(head->header(), Qt::LeftButton, {}, head->header()->rect().center());
        QVERIFY(!head->isExpanded() && visibleKitTexts(rows).contains(closed));
        motion.setAnimationsDisabled(before);

        DevotionalStepUsage seen;
        seen.viewed = 120;
        seen.users = 1;
        QCOMPARE(adminDevotionalStepDetail(seen), QStringLiteral("120 viewed · 1 person"));
        // The average time joins the detail once it is set, turned from milliseconds into seconds:
        // 4200 gives 4.2s. Without it the part is left out.
        seen.avgMs = 4200;
        seen.users = 3;
        QCOMPARE(adminDevotionalStepDetail(seen), QStringLiteral("120 viewed · 3 people · 4.2s"));
        // Journey days above zero let both bar groups appear, which the quiz answers alone did
        // not.
        usage.history.journeyDays = 2;
        usage.steps = {seen, DevotionalStepUsage{}};
        std::unique_ptr<QWidget> full(adminDevotionalHistorySections(usage));
        // The step with views and no completions keeps its row; the empty one is dropped.
        QCOMPARE(full->findChildren<AdminFunnelRow *>().size(), 8 + 1);
        // The bar follows completions, not views, so 120 views without one leave it empty.
        QCOMPARE(full->findChildren<AdminFunnelRow *>().last()->ratio(), 0.0);
    }

    void theSwitchIsSharedAndFetchesWithoutTheOperator()
    {
        AdminOperatorRig rig;
        AdminProviders &providers = rig.providers;
        DevotionalUsage snapshot;
        // The given report counts 45 people and the backend's counts 42, so the number on screen
        // tells which of the two is shown.
        snapshot.users = 45;
        std::unique_ptr<QWidget> section(adminDevotionalSection(snapshot, 168, providers));
        // The unique_ptr keeps ownership; this pointer just gives access to what the section shows
        // at the moment.
        auto *usage = qobject_cast<AdminUsageSection *>(section.get());
        QVERIFY(visibleKitTexts(*usage->shown()).contains(QStringLiteral("45")));
        usage->resize(700, 900);
        usage->show();
        QVERIFY(QTest::qWaitForWindowExposed(usage));

        // Off in the card: the frame's switch shows off too while the own report loads.
        KitSwitch *inCard = usage->shown()->findChild<AdminIncludeMyActivityToggle *>()->toggle();
        QTest::mouseClick(inCard, Qt::LeftButton, {}, inCard->rect().center());
        QVERIFY(!providers.includeMy.devotions());
        QVERIFY(usage->shown()->findChild<LoadingRing *>());
        // What is shown has been swapped for a loading frame, so the switch is looked up again
        // instead of being read through inCard.
        QVERIFY(!usage->shown()->findChild<AdminIncludeMyActivityToggle *>()->toggle()->value());
        // The reply comes in through the event loop, so the test keeps checking for up to ten
        // seconds.
        QTRY_VERIFY_WITH_TIMEOUT(visibleKitTexts(*usage->shown()).contains(QStringLiteral("42")), 10000);
        QCOMPARE(rig.env.server().lastFunctionRequest(QStringLiteral("admin-billing")),
                 (Json{{"action", "devotional"}, {"hours", 168}, {"includeAdminRuns", false}}));
        // The new content fades in; waiting for full opacity keeps the next switch from starting
        // in the middle of it.
        QTRY_COMPARE(usage->shownOpacity(), 1.0);

        // From here on the backend answers with an error. Switching back on still shows 45 at
        // once, since that report is the one already given and needs no fetch.
        rig.failWith(500, "no report");
        providers.includeMy.setDevotions(true);
        QVERIFY(visibleKitTexts(*usage->shown()).contains(QStringLiteral("45")));
        // Switching off again asks the backend anew: if the earlier report of 42 were reused, the
        // failure text would not appear.
        providers.includeMy.setDevotions(false);
        QTRY_VERIFY_WITH_TIMEOUT(visibleKitTexts(*usage->shown())
                                     .contains(QStringLiteral("Devotional usage unavailable: Exception: no report")),
                                 10000);
    }
};

LECTORIO_TEST(AdminDevotionalCardTest)
#include "admin_devotional_card_test.moc"
