/*
 * Checks the topics slides of the welcome tour: how the default topics are dealt out to two rows
 * of pills, how fast and in which direction the rows loop, and that they stand still under reduced
 * motion. The loop's arithmetic is tested through static functions without a window, the running
 * loop on a shown slide, where the test waits for the row to be measured.
 */
#include "data/default_topics.h"
#include "features/onboarding/presentation/widgets/welcome_topics_slide.h"
#include "features/topics/presentation/widgets/explainers/topics_connection_section.h"
#include "features/topics/presentation/widgets/explainers/topics_history_section.h"
#include "platform/motion_preference.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"

#include <QTest>

using namespace lectorio;

class WelcomeTopicsSlideTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void evenTopicsInTheFirstRowOddInTheSecond()
    {
        TopicsScaleShowcase showcase;
        const QList<Topic> &topics = defaultTopics();
        // The loop below reads up to topics[29], so fewer than 30 would run past the end.
        QVERIFY(topics.size() >= 30);
        const QList<_TopicPill> &first = showcase.firstRow()->pills();
        const QList<_TopicPill> &second = showcase.secondRow()->pills();
        QCOMPARE(first.size(), 15);
        QCOMPARE(second.size(), 15);
        for (int i = 0; i < 15; ++i) {
            QCOMPARE(first[i].topic().id, topics[2 * i].id);
            QCOMPARE(second[i].topic().id, topics[2 * i + 1].id);
        }
        QCOMPARE(showcase.firstRow()->direction(), -1);
        QCOMPARE(showcase.secondRow()->direction(), 1);
    }

    void loopsDriftAtTwentyFourUnitsASecond_data()
    {
        QTest::addColumn<double>("distance");
        QTest::addColumn<int>("ms");
        // 480 / 24 = 20 s. The next two would take 4.2 s and 83.3 s and are held at 9 s and 45 s.
        QTest::newRow("480 wide") << 480.0 << 20000;
        QTest::newRow("100 wide, held") << 100.0 << 9000;
        QTest::newRow("2000 wide, held") << 2000.0 << 45000;
    }
    void loopsDriftAtTwentyFourUnitsASecond()
    {
        QFETCH(double, distance);
        QFETCH(int, ms);
        QCOMPARE(_TopicMarquee::loopDurationFor(distance).count(), ms);
    }

    void theLoopRestartsWithoutAJump()
    {
        // At the loop's end the second copy stands where the first one started.
        for (int direction : {-1, 1}) {
            // Moving left, the shift runs from 0 to -480 and the second copy starts at 480; moving
            // right, it runs from -480 to 0. Both ends then draw the same picture.
            const double end = _TopicMarquee::shiftAt(1.0, 480, direction) + (direction < 0 ? 480 : 0);
            const double start = _TopicMarquee::shiftAt(0.0, 480, direction) + (direction < 0 ? 0 : 480);
            QCOMPARE(end, start);
        }
        QCOMPARE(_TopicMarquee::shiftAt(0.5, 480, -1), -240.0);
        QCOMPARE(_TopicMarquee::shiftAt(0.5, 480, 1), -240.0);
    }

    void aColourTextThatIsNoColourGivesThePrimary()
    {
        QCOMPARE(_TopicPill::colourOf(QStringLiteral("oops")), AppColors::primary());
        QCOMPARE(_TopicPill::colourOf(QStringLiteral("#E91E63")).rgba(), QRgb(0xFFE91E63));
    }

    void theRowsMoveOnceMeasuredAndStandStillWithReducedMotion()
    {
        {
            WelcomeTopicsSlide slide;
            slide.resize(800, 800);
            slide.show();
            _TopicMarquee *row = slide.showcase()->firstRow();
            // The controller may still be null just after showing, so both conditions are waited
            // for together.
            QTRY_VERIFY(row->controller() && row->controller()->isRepeating());
            QVERIFY(row->loopDistance() > 460);
            QCOMPARE(row->controller()->duration(), _TopicMarquee::loopDurationFor(row->loopDistance()));
            QVERIFY(slide.findChild<TopicsConnectionSection *>());
        }
        MotionPreference::instance().setAnimationsDisabled(true);
        WelcomeTopicsSlide still;
        still.resize(800, 800);
        still.show();
        _TopicMarquee *row = still.showcase()->secondRow();
        // Waiting for a measured distance first makes sure the controller is missing because of
        // reduced motion, not because layout has yet to happen.
        QTRY_VERIFY(row->loopDistance() > 0);
        QVERIFY(!row->controller());
        // This row runs right, so a loop would begin at minus its distance; standing still it
        // rests at 0.
        QCOMPARE(row->shift(), 0.0);
    }

    void theHistorySlideShowsTheHistorySection()
    {
        FeatureTourTopicsHistorySlide slide;
        slide.resize(800, 700);
        slide.show();
        auto *section = slide.findChild<TopicsHistorySection *>();
        QVERIFY(section && section->isVisible());
        QVERIFY(section->width() <= 460);
    }
};

LECTORIO_TEST(WelcomeTopicsSlideTest)
#include "welcome_topics_slide_test.moc"
