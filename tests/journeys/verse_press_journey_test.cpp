/*
 * Holds and then taps verse tiles in a fully booted window, checking both how the tile looks and
 * which verse's sources open. The one test turns on the per-verse layout through the settings
 * page, since tileOf can only find a tile once that layout is built. It then returns to the reader
 * and looks the reader and tile up afresh. A press on verse 2 is kept down while the lit state is
 * checked, and its release opens the sheet that the later tap on verse 3 moves. Helpers return an
 * empty string on success and the reason otherwise, which is why their results are tested with
 * isEmpty or passed to JOURNEY_CHECK.
 */
#include "journey_boot.h"
#include "journey_reader.h"
#include "journey_settings.h"

#include "features/bible/presentation/screens/verse_tile.h"
#include "features/reader_core/application/word_selection/reader_word_layer.h"
#include "features/settings/presentation/widgets/reading_selectors.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "support/booted_window.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"

#include <QImage>
#include <QWindow>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The verse's tile as the reader shows it; none while it is not built.
VerseTile *tileOf(BibleScreen &reader, int chapter, int verse)
{
    // findChildren also returns hidden tiles, so visibility is tested along with chapter and
    // verse.
    for (VerseTile *tile : reader.scrollView()->findChildren<VerseTile *>())
        if (tile->isVisible() && tile->data().verse.chapter == chapter && tile->data().verse.verse == verse)
            return tile;
    return nullptr;
}

// "Verse by Verse" switched on in the account menu's "Reading & Text"; why not, or empty.
QString switchOnVerseByVerse(Journey &journey)
{
    MainWindow &window = journey.window();
    DesktopUtilityMenuButton *account = journey.scaffold()->rail()->accountButton();
    if (const QString why = clickDrawn(window, account); !why.isEmpty())
        return why;
    if (const QString why = clickMenuEntry(window, account->menu(), QStringLiteral("Reading & Text")); !why.isEmpty())
        return why;
    ReadingFeatureToggleRow *row = nullptr;
    // The predicate assigns row as it polls, so once the wait succeeds row is non-null and can be
    // used below. The && order means the section is asked for its row only after it is shown and
    // the pages have settled.
    if (!QTest::qWaitFor(
            [&] {
                auto *features = shownWidgetOf<ReadingTextFeaturesSection>(window);
                return features && pagesSettledIn(window) && (row = features->row(QStringLiteral("Verse by Verse")));
            },
            20000))
        return QStringLiteral("Reading & Text shows no Verse by Verse");
    if (!scrollIntoViewOnWindow(window, row->toggle()))
        return QStringLiteral("the switch cannot be scrolled into view");
    if (const QString why = clickDrawn(window, row->toggle()); !why.isEmpty())
        return why;
    // The click landing is not enough: the switch's own value has to read true within 5 seconds.
    return QTest::qWaitFor([&] { return row->toggle()->value(); }, 5000) ? QString()
                                                                          : QStringLiteral("Verse by Verse stayed off");
}

} // namespace

// A finger held on a verse, beside its words, lights its tile until it lifts.
class VersePressJourney : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aHeldVerseLightsItsTile()
    {
        std::unique_ptr<Journey> journey = bootPastFirstRun();
        QVERIFY(journey);
        MainWindow &window = journey->window();
        BibleScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("genesis"), 1, 2)), 30000);
        JOURNEY_CHECK(switchOnVerseByVerse(*journey));
        JOURNEY_CHECK(journey->clickRailEntry(QStringLiteral("Bible")));
        VerseTile *tile = nullptr;
        // Assignments inside the condition run left to right, so tileOf dereferences reader only
        // after it was found. Waiting for the pages to settle matters because the press point
        // below is computed once from the tile's position.
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("genesis"), 1, 2))
                                     && (tile = tileOf(*reader, 1, 2)) && pagesSettledIn(window),
                                 20000);
        QVERIFY(!tile->data().pressed);
        // The left padding, beside the verse number: no word there.
        const QPoint at = tile->mapTo(&window, QPoint(3, tile->height() / 2));
        // childAt returns the deepest child at a point, so equality shows that nothing, not even a
        // child of the tile, would take the press instead.
        QCOMPARE(window.childAt(at), tile);
        QWindow *handle = drawingWindowOf(window, tile);
        // Only the press is sent here. The button stays down until the mouseRelease below, so
        // everything between the two sees the held state.
        QVERIFY(pressLanded(pressWindowAt(handle, at), tile));
        QTRY_VERIFY(tile->data().pressed);
        QCOMPARE(tile->lookAnimation().runDuration(), VerseTile::kLookDuration);
        // The pixel compared further down must be the final colour, not a blend from halfway
        // through the animation.
        QTRY_VERIFY(!tile->lookAnimation().isAnimating());
        // Only the held verse lights.
        VerseTile *next = tileOf(*reader, 1, 3);
        QVERIFY(next && !next->data().pressed);
        QVERIFY(saveSettledShot(window, QStringLiteral("verse-tile-pressed-1280x800.png")));
        // The grabbed image is in device pixels while the point is in logical ones, hence the
        // scaling: at a ratio of 1.5, point (100, 50) reads pixel (150, 75).
        const QImage shot = window.grab().toImage();
        const double ratio = shot.devicePixelRatio();
        QCOMPARE(shot.pixelColor(int(at.x() * ratio), int(at.y() * ratio)), AppColors::surface());
        QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
        QTRY_VERIFY(!tile->data().pressed);
        // The lifted finger was a tap: the verse's sources open.
        QTRY_VERIFY_WITH_TIMEOUT(shownVerseSheet(window) && shownVerseSheet(window)->inputs().verse == 2, 10000);
        QVERIFY(journey->saveScreen(QStringLiteral("verse-press")));

        // With the sources open, one tap beside the next verse's words moves them there.
        VerseTile *third = nullptr;
        // The tile is looked up again now that the sheet is open, and scrolling must have stopped,
        // or the point taken from it could be stale when the click arrives.
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("genesis"), 1, 2))
                                     && (third = tileOf(*reader, 1, 3)) && pagesSettledIn(window)
                                     && !reader->scrollView()->isScrolling(),
                                 10000);
        const QPoint beside = third->mapTo(&window, QPoint(3, third->height() / 2));
        QCOMPARE(window.childAt(beside), third);
        const QString tapped = clickWindowAt(handle, beside, third);
        QVERIFY2(tapped.isEmpty(), qPrintable(tapped));
        QTRY_VERIFY_WITH_TIMEOUT(shownVerseSheet(window) && shownVerseSheet(window)->inputs().verse == 3, 10000);
        // The sheet's inputs and the reader's word layer hold the verse separately, so both are
        // checked. The id has the form book:chapter:verse.
        QCOMPARE(reader->wordLayer().sourcesAnchorVerseId(), std::optional<QString>(QStringLiteral("genesis:1:3")));
        QVERIFY(saveSettledShot(window, QStringLiteral("verse-tile-sheet-follows-tap-1280x800.png")));
    }
};

LECTORIO_JOURNEY_STAGE("verse-press", VersePressJourney)
namespace {
// The constant exists for its initialiser, which registers the journey during static
// initialisation. Its list names the same stage string as the macro above.
const bool kVersePressJourney = registerJourney("verse-press", {QStringLiteral("verse-press")});
}
#include "verse_press_journey_test.moc"
