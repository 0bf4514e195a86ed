/*
 * Exercises the reader's first-time hint over Genesis 1:1, from the arithmetic of its hole up to
 * the live screen. The pure functions and painters are tested with fixed numbers first, then the
 * seen flag in a preference store, then the overlay in a booted reader. There the rig's setup step
 * removes the flag, an opening of Genesis 1 shows the overlay, and a tap in the hole, Escape or an
 * interaction takes it away and writes the flag. Animations stay off for the whole class, so
 * states can be compared without waiting for motion.
 */
#include "support/booted_window.h"
#include "reader_screen_rig.h"

#include "features/reader_core/application/bible_coachmark_flag.h"
#include "features/reader_core/application/bible_location_store.h"
#include "services/bible/reader/translation_store.h"
#include "features/bible/presentation/screens/bible_screen_coachmark.h"
#include "features/bible/presentation/widgets/coachmark/bible_word_verse_coachmark.h"
#include "features/bible/presentation/widgets/coachmark/coachmark_card.h"
#include "features/bible/presentation/widgets/coachmark/coachmark_geometry.h"
#include "features/bible/presentation/widgets/prose_chapter_view.h"
#include "features/bible/presentation/widgets/verse_flow_view.h"
#include "platform/motion_preference.h"
#include "support/test_registry.h"
#include "utils/animation_controller.h"

#include <QTest>
#include <QWheelEvent>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kCoachmarkSeenKey = BibleCoachmarkFlag::kKey;

// The key is removed rather than set to false, so a later contains() tells whether anything has
// written it since.
void coachmarkUnseen(AppServices &) { PreferenceStore::instance().remove(kCoachmarkSeenKey); }

void coachmarkUnseenProse(AppServices &services)
{
    coachmarkUnseen(services);
    runToEnd(services.readingPreferencesStore().setVerseByVerse(false));
}

// Wraps the rectangle in an optional, so that both sides of a comparison have the same type.
std::optional<QRectF> holeAt(double x, double y, double w, double h) { return QRectF(x, y, w, h); }

// Goes through global coordinates because the widget sits inside other, scrolled widgets. The
// result is in window coordinates, the ones the overlay's hole uses.
QRectF windowRectOf(const QWidget *widget)
{
    return QRectF(widget->window()->mapFromGlobal(widget->mapToGlobal(QPoint(0, 0))), QSizeF(widget->size()));
}

// Lets the event loop turn: every pass after a build has run by then.
void letLoopTurn(int count = 30)
{
    // For checks that something does not happen, where there is no condition to wait for. Each
    // pass is limited to about 5 milliseconds, and the count gives chains of queued work several
    // turns to play out.
    for (int i = 0; i < count; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Lets a test set the held buttons for each event: a drag needs its move with the left button down
// and its release with none. The event is delivered before the call returns.
void sendMouse(QWidget *widget, QPointF at, QEvent::Type type, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Collects the verses whose sources the reader asks to open. The hooks keep a pointer to this
// object and to the flag passed in, so both must outlive the rig; the tests declare them before
// it.
struct CoachmarkTaps {
    QList<BibleVerseTarget> verses;
    BibleScreenHooks hooks(bool *interaction = nullptr)
    {
        BibleScreenHooks hooks;
        hooks.openVerseSources = [this](const BibleVerseTarget &verse, const std::optional<QString> &) {
            verses.append(verse);
        };
        // Without a flag the hook stays unset, so a test that passes none reports no study
        // interaction.
        if (interaction)
            hooks.studyInteractionActive = [interaction] { return *interaction; };
        return hooks;
    }
};

} // namespace

class ReaderCoachmarkTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        warmBooks(QStringLiteral("kjv"), {"genesis"});
        // This preference is shared by the whole process, so cleanupTestCase turns animations on
        // again for the tests that follow.
        MotionPreference::instance().setAnimationsDisabled(true);
    }
    void cleanupTestCase() { MotionPreference::instance().setAnimationsDisabled(false); }

    void holeGeometry_data()
    {
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<double>("ceiling");
        QTest::addColumn<std::optional<QRectF>>("hole");
        QTest::newRow("tile grown by 4") << QRectF(20, 300, 600, 80) << 100.0 << holeAt(16, 296, 608, 88);
        // Grown by 4 the tile would run from -4 - 10 = -14 to 1294; it is cut to the screen, 0 to
        // 1280.
        QTest::newRow("kept on the screen") << QRectF(-10, 300, 1300, 80) << 100.0 << holeAt(0, 296, 1280, 88);
        // The grown tile runs from 86 to 174. Its top is brought down to the ceiling at 120, which
        // leaves 54.
        QTest::newRow("top above the ceiling") << QRectF(20, 90, 600, 80) << 120.0 << holeAt(16, 120, 608, 54);
        // The grown top is 776 and the screen ends at 800, so exactly 24 remain, and that is still
        // enough for a hole.
        QTest::newRow("24 left at the bottom") << QRectF(20, 780, 600, 80) << 100.0 << holeAt(16, 776, 608, 24);
        // Five pixels lower the top is 781 and 19 remain, which is too little, so there is no
        // hole.
        QTest::newRow("under 24 left") << QRectF(20, 785, 600, 80) << 100.0 << std::optional<QRectF>();
        // The ceiling at 900 lies below the tile's grown bottom at 384, so nothing of the tile is
        // left.
        QTest::newRow("ceiling below the screen") << QRectF(20, 300, 600, 80) << 900.0 << std::optional<QRectF>();
    }

    void holeGeometry()
    {
        QFETCH(QRectF, box);
        QFETCH(double, ceiling);
        QFETCH(std::optional<QRectF>, hole);
        QCOMPARE(tileCoachmarkHole(box, QSizeF(1280, 800), ceiling), hole);
    }

    void proseRunsSpanTheFlowOverVerseOnesLines()
    {
        // Verse 1 on two lines of 26, then verse 2; glue and markers have no size.
        const QList<QRectF> items{QRectF(0, 0, 0, 0),      QRectF(0, 0, 50, 26),   QRectF(50, 8, 0, 10),
                                  QRectF(60, 0, 80, 26),   QRectF(300, 20, 10, 0), QRectF(0, 26, 40, 26),
                                  QRectF(40, 26, 0, 0),    QRectF(50, 26, 30, 26), QRectF(0, 52, 90, 26)};
        // Item 6 is verse 2's marker and ends the run without being part of it. Words 1, 3 and 5
        // give a width of 140 and a height of 52. Item 4 is 10 wide but has no height; if it
        // counted, the run would reach 310.
        QCOMPARE(verseRunRect(items, 0, 6), holeAt(0, 0, 140, 52));
        // Without a verse-2 anchor the run reaches the end of the flow.
        QCOMPARE(verseRunRect(items, 0, std::nullopt), holeAt(0, 0, 140, 78));
        // This range holds only a marker without size, so there is no rectangle to give.
        QCOMPARE(verseRunRect(items, 6, 7), std::optional<QRectF>());
        const QRectF flow(100, 200, 600, 500);
        // Sideways the hole takes the flow's box and grows it by 4: 96 to 704. Its top stays at
        // the run's top, 200, and its bottom stops 4 short of the run's end at 252, which makes it
        // 48 high. The ceiling of 56 is far above and changes nothing.
        QCOMPARE(proseCoachmarkHole(flow, *verseRunRect(items, 0, 6), QSizeF(1280, 800), 56),
                 holeAt(96, 200, 608, 48));
    }

    // A one-line verse 1 beside a drop cap two lines tall: the hole takes both
    // lines whole, the cap and verse 2's words on the second, never half a line.
    void theHoleTakesTheLinesOfTheDropCapWhole()
    {
        // Lines 24 high, 26 apart: the drop cap, verse 1's marker and words,
        // verse 2's marker, its words on lines one, two and three.
        const QList<QRectF> items{QRectF(0, 0, 40, 50),  QRectF(44, 0, 0, 0),   QRectF(44, 0, 200, 24),
                                  QRectF(250, 0, 0, 0),  QRectF(250, 0, 90, 24), QRectF(44, 26, 300, 24),
                                  QRectF(0, 52, 340, 24)};
        const std::optional<QRectF> run = verseRunRect(items, 1, 3);
        QCOMPARE(run, holeAt(44, 0, 200, 24));
        // The run covers 0 to 24, and the drop cap that overlaps it reaches down to 50. That
        // brings in the second line, whose words end at 44 + 300 = 344. The third line starts at
        // 52, below the cap, and stays out.
        QCOMPARE(wholeLinesOf(items, *run), QRectF(0, 0, 344, 50));
        // A run already whole stays as it is.
        QCOMPARE(wholeLinesOf(items, QRectF(0, 52, 340, 24)), QRectF(0, 52, 340, 24));
    }

    void painterRepaintRules()
    {
        const CoachmarkScrimPainter scrim{QRectF(10, 10, 100, 40), QColor("#336699")};
        QVERIFY(!scrim.shouldRepaint(scrim));
        // Either difference alone must ask for a repaint: here the hole is 2 pixels lower with the
        // same colour, and on the next line the colour is one step off with the same hole.
        QVERIFY((CoachmarkScrimPainter{QRectF(10, 12, 100, 40), scrim.color}.shouldRepaint(scrim)));
        QVERIFY((CoachmarkScrimPainter{scrim.hole, QColor("#336698")}.shouldRepaint(scrim)));
        const CurvedArrowPainter arrow{QColor("#336699")};
        QVERIFY(!arrow.shouldRepaint(arrow));
        QVERIFY(CurvedArrowPainter{QColor("#000000")}.shouldRepaint(arrow));

        QWidget host;
        host.resize(600, 400);
        // The render counts below come from real paint events, so the host has to be exposed
        // first.
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // The host is the parent and deletes the overlay when the test ends.
        auto *overlay = new BibleWordVerseCoachmark(QRectF(20, 40, 300, 60), QColor("#336699"), &host);
        overlay->show();
        QTRY_COMPARE(overlay->scrimRenders(), 1);
        QTRY_COMPARE(overlay->arrowRenders(), 1);
        overlay->setHole(QRectF(20, 40, 300, 60));
        overlay->repaint();
        // Setting an equal hole and painting again must not render the scrim anew, so the count
        // stays at 1.
        QCOMPARE(overlay->scrimRenders(), 1);
        overlay->setHole(QRectF(20, 80, 300, 60));
        overlay->repaint();
        QCOMPARE(overlay->scrimRenders(), 2);
        // The arrow has moved with the hole but looks the same, so moving it must not cost a new
        // render.
        QCOMPARE(overlay->arrowRenders(), 1);
        // The arrow hangs below the hole: the hole's top at 80 plus its height of 60, then the
        // gap.
        QCOMPARE(overlay->arrow()->y(), 80 + 60 + BibleWordVerseCoachmark::kArrowGap);
        overlay->setColor(QColor("#aa3300"));
        overlay->repaint();
        QTRY_COMPARE(overlay->arrowRenders(), 2);
        // The colour is shared by both, so the scrim renders a third time and the arrow a second
        // time.
        QCOMPARE(overlay->scrimRenders(), 3);
        // It covers its host and follows its size.
        host.resize(500, 300);
        QCOMPARE(overlay->geometry(), QRect(0, 0, 500, 300));
    }

    void seenFlag_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("seen");
        QTest::newRow("device key") << kCoachmarkSeenKey << QVariant(true) << true;
        // A key with the "_user_" suffix counts like the device key, whereas the plain "x" added
        // in a later row makes it a different flag.
        QTest::newRow("a user's key") << kCoachmarkSeenKey + "_user_abc" << QVariant(true) << true;
        QTest::newRow("a user's key false") << kCoachmarkSeenKey + "_user_abc" << QVariant(false) << false;
        // The text "true" is not a stored bool and must not be read as one; the last row checks
        // the same for the device key.
        QTest::newRow("a user's key as text") << kCoachmarkSeenKey + "_user_abc" << QVariant("true") << false;
        QTest::newRow("another flag") << kCoachmarkSeenKey + "x" << QVariant(true) << false;
        QTest::newRow("device key as text") << kCoachmarkSeenKey << QVariant("true") << false;
    }

    void seenFlag()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, value);
        QFETCH(bool, seen);
        TempPreferences prefs;
        // The value is stored with the type it has in the table, because the text rows would prove
        // nothing if they were written as bools.
        if (value.typeId() == QMetaType::Bool)
            prefs.store().setBool(key, value.toBool());
        else
            prefs.store().setString(key, value.toString());
        // This call also writes: when it finds a user's key that is true it sets the device key,
        // which the next checks look for.
        QCOMPARE(BibleCoachmarkFlag::isSeen(), seen);
        // A user's key is copied to the device.
        if (seen && key != kCoachmarkSeenKey)
            QCOMPARE(prefs.store().getBool(kCoachmarkSeenKey), std::optional<bool>(true));
        // A result of not seen must leave no device key behind. The rows that store the device key
        // themselves are excluded, since it is there from the start.
        if (!seen && key != kCoachmarkSeenKey)
            QVERIFY(!prefs.store().contains(kCoachmarkSeenKey));
    }

    void aFailingStoreCountsAsNotSeen()
    {
        // The current store is remembered and put back at the end, since later tests use the same
        // instance. With no store to begin with, null is put back.
        PreferenceStore *saved = PreferenceStore::hasInstance() ? &PreferenceStore::instance() : nullptr;
        PreferenceStore::setInstance(nullptr);
        QVERIFY(!BibleCoachmarkFlag::isSeen());
        // Nothing can be recorded without a store; the call is here to show that it returns
        // normally.
        BibleCoachmarkFlag::markSeen();
        PreferenceStore::setInstance(saved);
    }

    void genesisOneShowsItOverVerseOne()
    {
        ReaderRig rig({1280, 800}, coachmarkUnseen);
        QVERIFY(rig.open(QStringLiteral("/bible?book=genesis&chapter=1")));
        ReaderCoachmark &coachmark = rig.screen()->coachmark();
        QTRY_VERIFY(coachmark.isShown());
        // No attempt is counted because verse 1 was already in place at the first measure, so no
        // jump was needed.
        QCOMPARE(coachmark.attempts(), 0);
        VerseTile *tile = rig.tile(1, 1);
        QVERIFY(tile);
        // The expected hole is worked out from the tile as it stands in the window, with the
        // ceiling the coachmark itself uses.
        const QRectF expected = tileCoachmarkHole(windowRectOf(tile), QSizeF(rig.view->size()), coachmark.ceiling()).value();
        QCOMPARE(coachmark.overlay()->hole(), expected);
        // The tile's height plus 4 above and 4 below, so neither the ceiling nor the screen's
        // bottom has cut into it.
        QCOMPARE(coachmark.overlay()->hole().height(), tile->height() + 8.0);
        QCOMPARE(coachmark.overlay()->card()->texts(),
                 (QStringList{"Explore this verse's words & meanings",
                              "Tap a verse to open the Verse view \u2014 commentaries & study tools.",
                              "Tap & hold a word to open the Word view \u2014 its original-language meaning.",
                              "Switch anytime with the Word | Verse toggle inside.",
                              "Tap the highlighted verse to continue"}));
        // Shown, not yet seen: only leaving it writes the flag.
        QVERIFY(!PreferenceStore::instance().contains(kCoachmarkSeenKey));
        // With animations off the arrow rests.
        QVERIFY(!coachmark.overlay()->bob().isAnimating());
    }

    // Escape ends it as a tap in its hole does: gone, and seen for good, wherever the keys are.
    void escapeEndsIt_data()
    {
        QTest::addColumn<bool>("focusOnTheReader");
        QTest::newRow("the reader has the keys") << true;
        QTest::newRow("nothing has them") << false;
    }
    void escapeEndsIt()
    {
        QFETCH(bool, focusOnTheReader);
        ReaderRig rig({1280, 800}, coachmarkUnseen);
        QVERIFY(rig.open(QStringLiteral("/bible?book=genesis&chapter=1")));
        ReaderCoachmark &coachmark = rig.screen()->coachmark();
        QTRY_VERIFY(coachmark.isShown());
        // Keyboard focus means little in an inactive window, so the window is waited for before
        // focus is given or taken away.
        QVERIFY(QTest::qWaitForWindowActive(rig.view.get()));
        if (focusOnTheReader)
            rig.screen()->setFocus(Qt::MouseFocusReason);
        else if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        // The key goes to the window and not to a chosen widget, so Qt decides who receives it,
        // also when no widget has the focus.
        QTest::keyClick(rig.view->windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!coachmark.isShown());
        QCOMPARE(PreferenceStore::instance().getBool(kCoachmarkSeenKey), std::optional<bool>(true));
    }

    void otherOpeningsShowNothing_data()
    {
        QTest::addColumn<QString>("location");
        QTest::newRow("Genesis 1 at a verse") << "/bible?book=genesis&chapter=1&verse=3";
        QTest::newRow("Genesis 2") << "/bible?book=genesis&chapter=2";
    }

    void otherOpeningsShowNothing()
    {
        QFETCH(QString, location);
        ReaderRig rig({1280, 800}, coachmarkUnseen);
        QVERIFY(rig.open(location));
        letLoopTurn();
        ReaderCoachmark &coachmark = rig.screen()->coachmark();
        QVERIFY(!coachmark.isShown());
        QCOMPARE(coachmark.attempts(), 0);
        // Opening another place uses up nothing: no attempt is counted and the hint can still
        // appear later in the same screen.
        QVERIFY(coachmark.isEligible());
        // Reading on to Genesis 1 without a verse shows it.
        QVERIFY(rig.open(QStringLiteral("/bible?book=genesis&chapter=1")));
        QTRY_VERIFY(coachmark.isShown());
    }

    void verseOneOutOfPlaceIsJumpedIntoViewFirst()
    {
        ReaderRig rig({1280, 800}, [](AppServices &services) {
            coachmarkUnseen(services);
            // A saved offset makes the chapter reopen scrolled far down, so verse 1 is out of view
            // when the first measure is taken.
            services.featureStore<BibleLocationStore>().saveOffset(QStringLiteral("genesis"), 1, 2400.0);
        });
        QVERIFY(rig.open(QStringLiteral("/bible?book=genesis&chapter=1")));
        ReaderCoachmark &coachmark = rig.screen()->coachmark();
        QTRY_VERIFY(coachmark.isShown());
        // The first measure failed and caused the jump; the next one found verse 1 in place, which
        // leaves one attempt counted.
        QCOMPARE(coachmark.attempts(), 1);
        QCOMPARE(rig.scroll()->offset(), rig.scroll()->revealOffsetOfVerse(1, 1));
        const QRectF hole = coachmark.overlay()->hole();
        QVERIFY(hole.top() >= coachmark.ceiling());
        // The hole must start in the upper part of the view: with a height of 800, above 440.
        QVERIFY(hole.top() < 0.55 * rig.view->height());
    }

    void withoutAVerseOneItGivesUpAfterThirteenMeasures()
    {
        ReaderRig rig({1280, 800}, coachmarkUnseen);
        // Another chapter is opened first, so that a viewport exists and can be hidden before
        // Genesis 1 is asked for.
        QVERIFY(rig.open(QStringLiteral("/bible?book=genesis&chapter=2")));
        // Rows without widgets on screen: verse 1 is never laid out.
        rig.scroll()->viewport()->hide();
        rig.router->go(QStringLiteral("/bible?book=genesis&chapter=1"));
        ReaderCoachmark &coachmark = rig.screen()->coachmark();
        QTRY_VERIFY(!coachmark.isEligible());
        // The first measure counts as well as the retries, hence one more than kRetries.
        QCOMPARE(coachmark.attempts(), ReaderCoachmark::kRetries + 1);
        letLoopTurn();
        QVERIFY(!coachmark.isShown());
        // Giving up makes the hint ineligible on this screen but does not record it as seen,
        // because it was not shown.
        QVERIFY(!PreferenceStore::instance().contains(kCoachmarkSeenKey));
    }

    void anInteractionDismissesItAtTheNextBuild()
    {
        // Declared before the hooks and the rig because the hook reads it through a pointer for as
        // long as the screen lives.
        bool interaction = false;
        CoachmarkTaps taps;
        DefaultReaderHooks hooks(taps.hooks(&interaction));
        ReaderRig rig({1280, 800}, coachmarkUnseen);
        QVERIFY(rig.open(QStringLiteral("/bible?book=genesis&chapter=1")));
        ReaderCoachmark &coachmark = rig.screen()->coachmark();
        QTRY_VERIFY(coachmark.isShown());
        interaction = true;
        // Changing the flag alone tells the screen nothing. This signal makes it build again, and
        // the hook is asked in that build.
        Q_EMIT rig.services->translationStore().changed();
        QTRY_VERIFY(!coachmark.isShown());
        QCOMPARE(PreferenceStore::instance().getBool(kCoachmarkSeenKey), std::optional<bool>(true));
        // Never again on this device.
        QVERIFY(!coachmark.isEligible());
        QVERIFY(BibleCoachmarkFlag::isSeen());
        // Goes away and comes back, the same way that shows the hint on a screen where it is still
        // eligible.
        QVERIFY(rig.open(QStringLiteral("/bible?book=genesis&chapter=2")));
        QVERIFY(rig.open(QStringLiteral("/bible?book=genesis&chapter=1")));
        letLoopTurn();
        QVERIFY(!coachmark.isShown());
    }

    void onlyTheHoleLetsATapThrough()
    {
        CoachmarkTaps taps;
        DefaultReaderHooks hooks(taps.hooks());
        ReaderRig rig({1280, 800}, coachmarkUnseen);
        QVERIFY(rig.open(QStringLiteral("/bible?book=genesis&chapter=1")));
        ReaderCoachmark &coachmark = rig.screen()->coachmark();
        QTRY_VERIFY(coachmark.isShown());
        BibleWordVerseCoachmark *overlay = coachmark.overlay();
        const QRectF hole = overlay->hole();
        QWidget *window = rig.view.get();

        // The bands around the hole, and the card and arrow over one, take the pointer.
        const QList<QPointF> bands{QPointF(hole.center().x(), hole.top() - 30), QPointF(5, hole.center().y()),
                                   QPointF(window->width() - 5, hole.center().y()),
                                   QPointF(overlay->card()->geometry().center()),
                                   QPointF(hole.center().x(), window->height() - 10)};
        for (const QPointF &point : bands) {
            // The overlay itself must be what lies under each point, including the centre of the
            // card, so the click after it cannot land on the reader below.
            QCOMPARE(window->childAt(point.toPoint()), overlay);
            QTest::mouseClick(overlay, Qt::LeftButton, {}, point.toPoint());
        }
        letLoopTurn();
        QVERIFY(taps.verses.isEmpty());
        // The taps outside the hole neither opened a verse nor dismissed the hint.
        QVERIFY(coachmark.isShown());

        // In the hole a drag and the wheel move nothing.
        const double offset = rig.scroll()->offset();
        // The centre lies over verse 1's tile, so it serves for the drag, the wheel and the tap
        // that has to get through.
        const QPointF centre = hole.center();
        QCOMPARE(window->childAt(centre.toPoint()), overlay);
        sendMouse(overlay, centre, QEvent::MouseButtonPress, Qt::LeftButton);
        sendMouse(overlay, centre + QPointF(0, -60), QEvent::MouseMove, Qt::LeftButton);
        // The release is 120 pixels above the press, too far for a tap, so it must open nothing
        // even though the press began in the hole.
        sendMouse(overlay, centre + QPointF(0, -120), QEvent::MouseButtonRelease, Qt::NoButton);
        // An angle delta of -360 is three wheel notches of 120 each, enough to move the page if
        // the wheel got through.
        QWheelEvent wheel(centre, overlay->mapToGlobal(centre), QPoint(), QPoint(0, -360), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(overlay, &wheel);
        letLoopTurn();
        QCOMPARE(rig.scroll()->offset(), offset);
        QVERIFY(taps.verses.isEmpty());

        // A tap in the hole reaches verse 1, which starts an interaction.
        QTest::mouseClick(overlay, Qt::LeftButton, {}, centre.toPoint());
        // Exactly one target, so the drag before it was not counted as a tap either. These hooks
        // report no study interaction, so it is the tap that ends the hint.
        QCOMPARE(taps.verses, (QList<BibleVerseTarget>{{"genesis", 1, "kjv", 1}}));
        QTRY_VERIFY(!coachmark.isShown());
        QCOMPARE(PreferenceStore::instance().getBool(kCoachmarkSeenKey), std::optional<bool>(true));
    }

    void resizingMovesTheHole()
    {
        ReaderRig rig({1280, 800}, coachmarkUnseen);
        QVERIFY(rig.open(QStringLiteral("/bible?book=genesis&chapter=1")));
        ReaderCoachmark &coachmark = rig.screen()->coachmark();
        QTRY_VERIFY(coachmark.isShown());
        const QRectF before = coachmark.overlay()->hole();
        rig.view->resize(900, 700);
        // The change is waited for first, as the next comparison has to look at the hole of the
        // new size and not at the old one.
        QTRY_VERIFY(coachmark.overlay()->hole() != before);
        QTRY_COMPARE(coachmark.overlay()->hole(), coachmark.holeRect().value());
        const QRectF tile = windowRectOf(rig.tile(1, 1));
        // The full margin of 4 on each side shows that the tile still fits the smaller window
        // without being cut.
        QCOMPARE(coachmark.overlay()->hole(), tile.adjusted(-4, -4, 4, 4));
        QCOMPARE(coachmark.overlay()->geometry(), QRect(0, 0, 900, 700));
    }

    void proseHoleSpansTheFlowAroundVerseOne()
    {
        ReaderRig rig({1280, 800}, coachmarkUnseenProse);
        QVERIFY(rig.open(QStringLiteral("/bible?book=genesis&chapter=1")));
        ReaderCoachmark &coachmark = rig.screen()->coachmark();
        QTRY_VERIFY(coachmark.isShown());
        auto *prose = qobject_cast<ProseChapterView *>(rig.scroll()->rowWidget(0));
        QVERIFY(prose);
        // Verse 1 opens the chapter, so its words are in the first run.
        VerseFlowView *flow = prose->run(0);
        const QRectF box = windowRectOf(flow);
        const QRectF hole = coachmark.overlay()->hole();
        QCOMPARE(hole.left(), box.left() - 4);
        QCOMPARE(hole.right(), box.right() + 4);
        // Its height is that of the lines verse 1's words stand on.
        const QList<VerseFlowItem> &items = flow->items();
        const QList<QRectF> &rects = flow->flowGeometry().items;
        QRectF words;
        int verseOneWords = 0;
        for (qsizetype i = 0; i < items.size(); ++i) {
            // Markers and glue are no words, and an empty rectangle would take no room on a line,
            // so neither may stretch the result.
            if (items.at(i).verse != 1 || !items.at(i).isWord || rects.at(i).isEmpty())
                continue;
            ++verseOneWords;
            words = words.isNull() ? rects.at(i) : words.united(rects.at(i));
        }
        // Genesis 1:1 has ten words in the KJV. The check makes sure that the filter found real
        // text before its rectangle is relied on.
        QVERIFY(verseOneWords > 5);
        // Whole lines, with the drop cap beside them.
        QList<QRectF> drawn = rects;
        // The drop cap is kept apart from the items, so it has to be added by hand for the lines
        // beside it to be taken whole.
        if (flow->flowGeometry().numeral)
            drawn.append(*flow->flowGeometry().numeral);
        const QRectF lines = wholeLinesOf(drawn, words);
        QVERIFY(lines.height() >= words.height());
        QCOMPARE(hole.top(), box.top() + lines.top());
        // As in the fixed example above, the top is that of the lines and the bottom stops 4 short
        // of them: lines ending at 52 give a hole ending at 48.
        QCOMPARE(hole.bottom(), box.top() + lines.bottom() - 4);
        saveSettledShot(*rig.view, QStringLiteral("reader-coachmark-genesis-1-1280x800.png"));
    }

    void tileScreenshot()
    {
        ReaderRig rig({1280, 800}, coachmarkUnseen);
        QVERIFY(rig.open(QStringLiteral("/bible?book=genesis&chapter=1")));
        ReaderCoachmark &coachmark = rig.screen()->coachmark();
        QTRY_VERIFY(coachmark.isShown());
        // Makes sure the hole frames the whole tile, so that the saved picture shows the finished
        // state.
        QCOMPARE(coachmark.overlay()->hole(), windowRectOf(rig.tile(1, 1)).adjusted(-4, -4, 4, 4));
        saveSettledShot(*rig.view, QStringLiteral("reader-coachmark-genesis-1-tiles-1280x800.png"));
    }
};

LECTORIO_TEST(ReaderCoachmarkTest)
#include "reader_coachmark_test.moc"
