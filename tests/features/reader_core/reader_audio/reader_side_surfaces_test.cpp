/*
 * Checks the delayed highlight of a pressed verse and the plain functions that size, dock and
 * address the reader's side surfaces. The press tests drive the real feedback object through
 * callbacks into a rig, which stands in for the timer and the scroll and pinch states. Time passes
 * only through the rig's advance(), so the limits can be tested to the millisecond. The surface
 * tests are mostly tables that feed values on both sides of a limit to a function and compare what
 * it returns.
 */
#include "features/reader_core/application/reader_press_feedback.h"
#include "features/reader_core/application/reader_side_surfaces.h"
#include "models/chronology/pericope.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// The press feedback with a timer the test runs by hand.
struct PressRig {
    int now = 0;
    // The time the timer is due, empty while none runs. There is one slot, so a second start would
    // overwrite the first; timersStarted makes that visible.
    std::optional<int> timerDue;
    int timersStarted = 0;
    bool scrolling = false;
    bool pinching = false;
    QStringList lit;
    // The callbacks capture the rig's address, so the rig must not move. The fields they use are
    // declared above and are therefore initialised first.
    ReaderPressFeedback feedback{{
        .startTimer =
            [this](int ms) {
                timerDue = now + ms;
                ++timersStarted;
            },
        .cancelTimer = [this] { timerDue.reset(); },
        .scrolling = [this] { return scrolling; },
        .pinching = [this] { return pinching; },
    }};

    // Fires at most once per call, even when the step goes far past the due time.
    void advance(int ms)
    {
        now += ms;
        if (timerDue && now >= *timerDue) {
            // Cleared before the callback, so a timer started from within fired() would not be
            // wiped out.
            timerDue.reset();
            feedback.fired();
        }
    }
    void pressVerse(const QString &id)
    {
        // The id is captured by copy, because the action runs after the caller's string may be
        // gone.
        feedback.schedule([this, id] { lit.append(id); });
    }
};

} // namespace

class ReaderPressFeedbackTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aPressLightsAfter110Ms()
    {
        PressRig rig;
        rig.pressVerse(QStringLiteral("john:3:16"));
        rig.advance(109);
        QVERIFY(rig.lit.isEmpty());
        rig.advance(1);
        QCOMPARE(rig.lit, QStringList{QStringLiteral("john:3:16")});
    }

    void aScrollFirstLightsNothing()
    {
        PressRig rig;
        rig.scrolling = true;
        rig.pressVerse(QStringLiteral("john:3:16"));
        // The scroll state is read when the press is scheduled, so no timer starts at all.
        QCOMPARE(rig.timersStarted, 0);
        rig.advance(200);
        QVERIFY(rig.lit.isEmpty());
    }

    void aScrollStartingWithinTheDelayLightsNothing()
    {
        PressRig rig;
        rig.pressVerse(QStringLiteral("john:3:16"));
        rig.advance(60);
        // Drops the waiting press together with its timer: the clock then reaches 260, well past
        // the 110 at which it was due, and nothing lights.
        rig.feedback.cancel();
        rig.advance(200);
        QVERIFY(rig.lit.isEmpty());
        QVERIFY(!rig.feedback.timerRunning());
    }

    // The first press sets the due time to 110 and the second, at 50, joins it without pushing it
    // back. At 50 + 59 = 109 nothing is lit; at 110 both are, in the order pressed, the second
    // after only 60 ms.
    void twoPressesShareOneTimerAndLightTogether()
    {
        PressRig rig;
        rig.pressVerse(QStringLiteral("john:3:16"));
        rig.advance(50);
        rig.pressVerse(QStringLiteral("john:3:17"));
        QCOMPARE(rig.timersStarted, 1);
        rig.advance(59);
        QVERIFY(rig.lit.isEmpty());
        rig.advance(1);
        QCOMPARE(rig.lit, (QStringList{QStringLiteral("john:3:16"), QStringLiteral("john:3:17")}));
    }

    void aPinchUnderwayWhenTheTimerFiresLightsNothing()
    {
        PressRig rig;
        rig.pressVerse(QStringLiteral("john:3:16"));
        // The pinch begins after the press was accepted, so the state has to be read again when
        // the timer fires.
        rig.pinching = true;
        rig.advance(110);
        QVERIFY(rig.lit.isEmpty());
    }
};

class ReaderSideSurfacesTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void trailDock_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("desktop");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("docked");
        // Docking starts at 860 px inclusive, and width alone is not enough: the last two rows are
        // wide but lack the desktop layout or an active trail.
        QTest::newRow("859 px") << true << true << 859.0 << false;
        QTest::newRow("860 px") << true << true << 860.0 << true;
        QTest::newRow("narrow layout, wide area") << true << false << 1200.0 << false;
        QTest::newRow("no trail") << false << true << 1200.0 << false;
    }
    void trailDock()
    {
        QFETCH(bool, active);
        QFETCH(bool, desktop);
        QFETCH(double, width);
        QFETCH(bool, docked);
        QCOMPARE(trailDocks(active, desktop, width), docked);
    }

    void railHeight_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("dated");
        QTest::addColumn<double>("height");
        // The rail has its height only when all three conditions hold; each later row turns off
        // just one of them.
        QTest::newRow("all three") << true << true << true << 51.0;
        QTest::newRow("rail off") << false << true << true << 0.0;
        QTest::newRow("index not loaded") << true << false << true << 0.0;
        QTest::newRow("book not dated") << true << true << false << 0.0;
    }
    void railHeight()
    {
        QFETCH(bool, on);
        QFETCH(bool, loaded);
        QFETCH(bool, dated);
        QFETCH(double, height);
        QCOMPARE(chronologyRailHeight(on, loaded, dated), height);
    }

    void meanwhileSheet_data()
    {
        QTest::addColumn<double>("ceiling");
        QTest::addColumn<double>("height");
        // In an area 800 high, a ceiling of 100 leaves 800 - 100 - 8 = 692. A ceiling of 20 would
        // give 772 and is cut to 88 %, 704; one of 500 would give 292 and is raised to half, 400.
        QTest::newRow("ceiling 100") << 100.0 << 692.0;
        QTest::newRow("ceiling 20: at most 88 %") << 20.0 << 704.0;
        QTest::newRow("ceiling 500: at least half") << 500.0 << 400.0;
    }
    void meanwhileSheet()
    {
        QFETCH(double, ceiling);
        QFETCH(double, height);
        QCOMPARE(meanwhileSheetHeight(800.0, ceiling), height);
    }

    void aPassageOpensAtItsFirstVerse()
    {
        Pericope pericope;
        pericope.book = QStringLiteral("john");
        pericope.startChapter = 4;
        pericope.startVerse = 5;
        QCOMPARE(chronologyTargetLocation(pericope, QStringLiteral("kjv")),
                 QStringLiteral("/bible?book=john&chapter=4&verse=5&translation=kjv"));
    }

    // The chronology names its passages in the common numbering: a translation
    // that numbers otherwise opens the passage at the verse it holds it in.
    void aPassageOpensWhereTheTranslationHoldsIt_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QString>("location");
        // The Hebrew counts this psalm's title as two verses, so verse 1 becomes verse 3. The
        // plain literals fit the QString columns because QTestData stores a const char * as a
        // QString.
        QTest::newRow("wlc Psalm 51:1") << "wlc" << "psalms" << 51 << 1
                                        << "/bible?book=psalms&chapter=51&verse=3&translation=wlc";
        // Here the chapter changes as well: 4:1 continues chapter 3 as verse 19.
        QTest::newRow("aleppo Malachi 4:1") << "aleppo" << "malachi" << 4 << 1
                                            << "/bible?book=malachi&chapter=3&verse=19&translation=aleppo";
        QTest::newRow("wlc Joel 2:28") << "wlc" << "joel" << 2 << 28
                                       << "/bible?book=joel&chapter=3&verse=1&translation=wlc";
        // The verse moves back to the end of the chapter before, so chapter and verse must be
        // converted as a pair.
        QTest::newRow("sblgnt Revelation 13:1") << "sblgnt" << "revelation" << 13 << 1
                                                << "/bible?book=revelation&chapter=12&verse=18&translation=sblgnt";
        QTest::newRow("rv1909 Jonah 1:17") << "rv1909" << "jonah" << 1 << 17
                                           << "/bible?book=jonah&chapter=2&verse=1&translation=rv1909";
        QTest::newRow("vulgate Psalm 23:1") << "vulgate" << "psalms" << 23 << 1
                                            << "/bible?book=psalms&chapter=22&verse=1&translation=vulgate";
        // Two shifts add up: the psalm number drops from 51 to 50, and the numbered title moves
        // verse 1 to 3. Psalm 23 above has the first shift only.
        QTest::newRow("drc Psalm 51:1") << "drc" << "psalms" << 51 << 1
                                        << "/bible?book=psalms&chapter=50&verse=3&translation=drc";
        // A translation whose numbers agree with the common ones must leave the passage where it
        // is.
        QTest::newRow("web Malachi 4:1") << "web" << "malachi" << 4 << 1
                                         << "/bible?book=malachi&chapter=4&verse=1&translation=web";
    }

    void aPassageOpensWhereTheTranslationHoldsIt()
    {
        QFETCH(QString, translation);
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(QString, location);
        Pericope pericope;
        pericope.book = book;
        pericope.startChapter = chapter;
        pericope.startVerse = verse;
        // The passage carries the common numbers, so the translation id is the only thing that
        // tells the function how to convert them.
        QCOMPARE(chronologyTargetLocation(pericope, translation), location);
    }
};

LECTORIO_TEST(ReaderPressFeedbackTest)
LECTORIO_TEST(ReaderSideSurfacesTest)

#include "reader_side_surfaces_test.moc"
