/*
 * Pins the fixed sample data for the devotional welcome slide, then checks that a shown slide
 * presents it. The week and the journey are read straight from their free functions first. The
 * slide is then built, and its tile, texts, streak chip and week strip are looked up in the live
 * widget tree. The expected values are literals, so changing the sample means changing them here
 * too.
 */
#include "features/devotional/presentation/widgets/devotional_step_tile.h"
#include "features/devotional/presentation/widgets/devotional_streak_chips.h"
#include "features/devotional/presentation/widgets/devotional_week_strip.h"
#include "features/onboarding/presentation/widgets/welcome_devotional_slide.h"
#include "support/kit_texts.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

class WelcomeDevotionalSlideTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theSampleWeekIsFixedWhateverToday()
    {
        const QList<DevotionalDayMark> week = welcomeDevotionalWeek();
        QCOMPARE(week.size(), 7);
        // 5 January 2026 is a Monday, which Qt numbers 1, so the week runs Monday to Sunday and
        // ends on the 11th.
        QCOMPARE(week.first().date, QDateTime(QDate(2026, 1, 5), QTime(0, 0)));
        QCOMPARE(week.first().date.date().dayOfWeek(), 1);
        QCOMPARE(week.last().date.date(), QDate(2026, 1, 11));
        QStringList letters;
        for (int day = 0; day < 7; ++day) {
            letters << week[day].weekdayLetter;
            // Adding 86400 seconds per day lands on local midnight only while the UTC offset stays
            // the same through the week.
            QCOMPARE(week[day].date, week.first().date.addSecs(qint64(day) * 86400));
            QCOMPARE(week[day].goal, 1);
            // Days 0 to 2 meet their goal of 1 and days 3 to 6 have nothing done, so Wednesday is
            // the last done day and Thursday stands as today.
            QCOMPARE(week[day].doneSteps, day < 3 ? 1 : 0);
        }
        QCOMPARE(letters, (QStringList{"M", "T", "W", "T", "F", "S", "S"}));
        QCOMPARE(week[2].state, DevotionalDayState::done);
        QCOMPARE(week[3].state, DevotionalDayState::todayPending);
        QCOMPARE(week[4].state, DevotionalDayState::future);
    }

    void oneScriptureStepCurrentFirstAndLast()
    {
        const QList<DevotionalStep> journey = welcomeDevotionalJourney();
        QCOMPARE(journey.size(), 1);
        QCOMPARE(journey[0].id, QStringLiteral("scripture"));
        QCOMPARE(journey[0].kind, DevotionalStepKind::scripture);
        QCOMPARE(journey[0].toolLabel, QStringLiteral("Psalm 23"));
        QCOMPARE(journey[0].minutes, 4);
        QCOMPARE(journey[0].route, QStringLiteral("/bible"));

        WelcomeDevotionalSlide slide;
        slide.resize(900, 800);
        slide.show();
        // The size check returns from the test on failure, which keeps the tiles()[0] read below
        // it within range.
        QCOMPARE(slide.preview()->tiles().size(), 1);
        const DevotionalStepTileState &state = slide.preview()->tiles()[0]->state();
        QVERIFY(state.current && state.isFirst && state.isLast);
        QVERIFY(!state.done && !state.locked);
        const QStringList texts = visibleKitTexts(slide);
        QVERIFY2(texts.contains(QStringLiteral("Today's Progress")), qPrintable(texts.join(" | ")));
        QVERIFY(texts.contains(QStringLiteral("0%")));
        QVERIFY(texts.contains(QStringLiteral("Where to Start?")));
        auto *chip = slide.findChild<DevotionalStaticStreakChip *>();
        QVERIFY(chip);
        // The streak of 6 is its own sample number: it doesn't come from the three done days in
        // the week.
        QCOMPARE(chip->streak(), 6);
        auto *strip = slide.findChild<DevotionalWeekStrip *>();
        QVERIFY(strip);
        QCOMPARE(strip->marks(), welcomeDevotionalWeek());
    }
};

LECTORIO_TEST(WelcomeDevotionalSlideTest)
#include "welcome_devotional_slide_test.moc"
