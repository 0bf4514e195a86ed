/*
 * Draws the score, the note roll, the lyrics and the view switch at fixed sizes, saves each as an
 * image and checks a few facts that the picture depends on. Score data is read from a folder named
 * by an environment variable, so the first two tests need it set. The palette is chosen and
 * animations are turned off once for the whole class, before a widget is built. Each test then
 * hosts one surface on a page, waits until it is exposed or painted, and only then grabs it.
 */
#include "features/hymns/application/hymn_score_fraction.h"
#include "services/hymns/playback/hymn_score_map.h"
#include "features/hymns/presentation/widgets/hymn_lyrics_view.h"
#include "features/hymns/presentation/widgets/hymn_note_roll_view.h"
#include "features/hymns/presentation/widgets/hymn_score_stage.h"
#include "features/hymns/presentation/widgets/hymn_score_view.h"
#include "features/hymns/presentation/widgets/hymn_sheet_view_switch.h"
#include "platform/motion_preference.h"
#include "support/booted_window.h"
#include "support/file_bytes.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/bible_theme_palette.h"

#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;

namespace {

// With the variable unset the path starts at "/old-hundredth/", so the reads depend on the
// environment and not on the working directory.
QString oldHundredthFile(const QString &file)
{
    return qEnvironmentVariable("LECTORIO_HYMN_SCORES") + QStringLiteral("/old-hundredth/") + file;
}

// A map that does not parse turns into a default one here, so callers have to check the fields
// they need before they use them.
HymnScoreMap oldHundredthMap()
{
    const auto map = _parseScoreMap(QString::fromUtf8(test::readFileBytes(oldHundredthFile("score.map.json"))));
    return map.value_or(HymnScoreMap{});
}

// Fanny Crosby's words (1873), as a hymnal prints them.
const char *kBlessedAssurance =
    "1\nBlessed assurance, Jesus is mine!\nO what a foretaste of glory divine!\nHeir of salvation, purchase of God,\n"
    "Born of His Spirit, washed in His blood.\n\nRefrain:\nThis is my story, this is my song,\n"
    "Praising my Savior all the day long;\nThis is my story, this is my song,\nPraising my Savior all the day long.\n\n"
    "2\nPerfect submission, perfect delight,\nVisions of rapture now burst on my sight;\n"
    "Angels descending bring from above\nEchoes of mercy, whispers of love.\n\n"
    "3\nPerfect submission, all is at rest;\nI in my Savior am happy and blest,\n"
    "Watching and waiting, looking above,\nFilled with His goodness, lost in His love.";

// A page in the app's background colour holding one surface.
struct ScreenHost {
    // The layout makes the surface a child of the page, and the page is a member, so the surface
    // is deleted with the host. That is why the tests create it with new and never delete it.
    ScreenHost(QWidget *surface, QSize size, int margin = 0)
    {
        page.setAutoFillBackground(true);
        QPalette palette = page.palette();
        palette.setColor(QPalette::Window, AppColors::background());
        page.setPalette(palette);
        auto *layout = new QVBoxLayout(&page);
        layout->setContentsMargins(margin, margin, margin, margin);
        layout->addWidget(surface);
        page.resize(size);
        page.show();
    }
    QWidget page;
};

// The path is returned so that a test can load the saved image and look at its pixels.
QString savedScreen(QWidget &page, const QString &name)
{
    const QString path = test::screenShotPath(name);
    page.grab().save(path);
    return path;
}

} // namespace

class HymnScoreSurfacesScreensTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The colours are read when the surfaces are built, so the palette has to be in place
        // first.
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("sepia")));
        // Still frames: every glide ends at once.
        MotionPreference::instance().setAnimationsDisabled(true);
    }
    // The preference is one shared instance, so it is set back for whatever runs after this class.
    void cleanupTestCase() { MotionPreference::instance().setAnimationsDisabled(false); }

    void scoreViewOfOldHundredth()
    {
        const HymnScoreMap map = oldHundredthMap();
        QVERIFY(map.isUsable());
        // Looks for the first cursor point of the second system. If there is none the index ends
        // at the list's size, and the check after the loop stops the test before the points are
        // read.
        qsizetype second = 0;
        while (second < map.cursor.size() && map.cursor[second].sys != 1)
            ++second;
        QVERIFY(second + 3 < map.cursor.size());
        // Lies 60% of the way from one point to the next, so the needle stands inside a column.
        // With points at 0.50 and 0.60 it would be 0.56.
        HymnScoreFraction fraction(map.cursor[second + 2].f * 0.4 + map.cursor[second + 3].f * 0.6);
        auto *view = new HymnScoreView(QString::fromUtf8(test::readFileBytes(oldHundredthFile("score.svg"))), map,
                                       &fraction,
                                       {.verse = 2, .ink = AppColors::text(), .accent = AppColors::primary(),
                                        .lyricsShown = true, .background = AppColors::background()},
                                       nullptr);
        ScreenHost host(view, QSize(1280, 800));
        QVERIFY(QTest::qWaitForWindowExposed(&host.page));
        // The drawing is rendered after the window appears, so grabbing earlier could save a page
        // without it. Exactly one render is expected.
        QVERIFY(QTest::qWaitFor([view] { return view->sheetLayer()->renders() == 1; }, 3000));
        QCOMPARE(view->stage()->systemIndex(), 1);
        const QString path = savedScreen(host.page, QStringLiteral("score-view-old-hundredth-1280x800.png"));
        // The gold needle shows.
        const QImage image(path);
        bool needle = false;
        // Compares exact opaque pixels and skips every other row, which is enough for an upright
        // needle more than one pixel tall. Both loops stop at the first match.
        for (int y = 0; y < image.height() && !needle; y += 2)
            for (int x = 0; x < image.width() && !needle; ++x)
                needle = image.pixel(x, y) == 0xFFE8B84B;
        QVERIFY(needle);
    }

    void noteRollOfOldHundredth()
    {
        const HymnScoreMap map = oldHundredthMap();
        // Both values are optional in the map and are dereferenced below, so they must be present
        // first.
        QVERIFY(map.roll && map.passMs);
        HymnScoreFraction fraction(0.3);
        auto *view = new HymnNoteRollView(*map.roll, int(*map.passMs), &fraction, 2, map.bpm);
        ScreenHost host(view, QSize(1280, 800), 24);
        QVERIFY(QTest::qWaitForWindowExposed(&host.page));
        // A first paint has to have happened before the painter is inspected and the page is
        // saved.
        QVERIFY(QTest::qWaitFor([view] { return view->paints() > 0; }, 3000));
        const HymnNoteRollPainter painter = view->currentPainter();
        QVERIFY(!painter.verseSyllables->isEmpty());
        QVERIFY(painter._markedMelody());
        savedScreen(host.page, QStringLiteral("note-roll-old-hundredth-1280x800.png"));
    }

    void lyricsView()
    {
        auto *view = new HymnLyricsView(QString::fromLatin1(kBlessedAssurance), 2);
        ScreenHost host(view, QSize(700, 1000));
        QVERIFY(QTest::qWaitForWindowExposed(&host.page));
        // The blocks are verse 1, the refrain, verse 2 and verse 3. The refrain takes a place but
        // no number, so verse 2 is at index 2 and the block at index 1 has no number.
        QCOMPARE(view->blocks().size(), 4);
        QVERIFY(view->blocks()[2]->isCurrent());
        QVERIFY(!view->blocks()[1]->stanza().number);
        savedScreen(host.page, QStringLiteral("hymn-lyrics-view-700x1000.png"));
    }

    void sheetViewSwitch()
    {
        auto *sheetSwitch = new HymnSheetViewSwitch(
            {HymnSheetView::sheet, HymnSheetView::notes, HymnSheetView::lyrics, HymnSheetView::portrait},
            HymnSheetView::notes, {});
        ScreenHost host(sheetSwitch, QSize(400, 120), 44);
        QVERIFY(QTest::qWaitForWindowExposed(&host.page));
        // The thumb's position counts segments from 0, so the second of the four views stands at
        // 1.0.
        QCOMPARE(sheetSwitch->thumb().t, 1.0);
        savedScreen(host.page, QStringLiteral("hymn-sheet-view-switch-400x120.png"));
    }
};

LECTORIO_TEST(HymnScoreSurfacesScreensTest)
#include "hymn_score_surfaces_screens_test.moc"
