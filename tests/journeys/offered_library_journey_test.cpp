/*
 * Takes three kinds of library content from the local server and checks what the window shows of
 * each: a hymnal installed and one of its scores opened, a creed read before and after its
 * download, and an artwork pack's row before and after its own. The three tests share one booted
 * journey and its window, and what one has installed stays for the next. Lambdas find the widgets
 * anew at each call, because a finished download may change the page under a pointer taken
 * earlier.
 */
#include "journey_boot.h"
#include "journey_hymns.h"
#include "journey_library.h"

#include "features/confessions/presentation/screens/confession_catalog_screen.h"
#include "features/confessions/presentation/screens/confession_reader_screen.h"
#include "features/confessions/presentation/screens/confessions_screen.h"
#include "features/confessions/presentation/widgets/confession_catalog_admin_card.h"
#include "features/confessions/presentation/widgets/confession_emblem_card.h"
#include "features/confessions/presentation/widgets/confession_offline_download_button.h"
#include "features/confessions/presentation/widgets/confession_reader_hero.h"
#include "features/confessions/presentation/widgets/confessions_hero.h"
#include "features/confessions/presentation/widgets/confessions_search_pill.h"
#include "features/confessions/presentation/widgets/confessions_search_view.h"
#include "features/hymns/presentation/screens/hymn_sheet_reader_screen.h"
#include "features/library/presentation/screens/illustrations_catalog_screen.h"
#include "features/library/presentation/widgets/asset_pack_row.h"
#include "features/library/presentation/widgets/history/library_shelf_grid.h"
#include "shared/widgets/buttons/hero_circle_button.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/catalog/history_backlink.h"
#include "shared/widgets/pills/library_part_chips.h"
#include "support/test_registry.h"

#include <QRegularExpression>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

// What the local server offers of the libraries, from the boot: its sample hymnal,
// the one creed it has the text of, and its sample illustrations index.
class OfferedLibraryJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY((_journey = bootPastFirstRun(JourneyBackend::content))); }
    void cleanupTestCase()
    {
        // The pointer is tested first because this also runs when the boot has failed.
        QVERIFY(_journey && _journey->saveScreen(QStringLiteral("offered-library")));
        _journey.reset();
    }

    void theSampleHymnalInstallsAndItsScoreOpens()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        // An empty result means the hymnal is installed; otherwise the text tells what stopped it
        // and is printed.
        const QString installed = installHymnalFromLibraries(journey, QStringLiteral("sample"));
        QVERIFY2(installed.isEmpty(), qPrintable(installed));

        // On the Hymns tab, a hymn of it: with no audio output here, its play opens its engraved score.
        const QString toHymns = journey.clickRailEntry(QStringLiteral("Hymns"));
        QVERIFY2(toHymns.isEmpty(), qPrintable(toHymns));
        const auto playButton = [&] { return shownHymnPlayButton(window, QStringLiteral("old-hundredth")); };
        // The button is absent until the tab lists the new hymnal's hymns, so its presence is also
        // the sign that the install has reached this page.
        QTRY_VERIFY_WITH_TIMEOUT(playButton(), 30000);
        JOURNEY_CLICK_FOUND(window, playButton);
        HymnSheetReaderScreen *sheet = nullptr;
        // A reader on screen is not enough: the score must be loaded and its sheet made before the
        // title is compared and the shot is taken.
        QTRY_VERIFY_WITH_TIMEOUT((sheet = shownWidgetOf<HymnSheetReaderScreen>(window)) && sheet->scoreLoaded()
                                     && sheet->sheet(),
                                 30000);
        // Ties the hymn chosen by the id "old-hundredth" to the title that the reader shows for
        // it.
        QCOMPARE(sheet->titleText(), QStringLiteral("All People That on Earth Do Dwell"));
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("offered-hymn-score-1280x800.png")));
    }

    // The Nicene Creed the program has no text of: downloaded from its reader, it reads.
    void theNiceneCreedDownloadsAndReads()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        const QString toCreeds = journey.clickRailEntry(QStringLiteral("Creeds"));
        QVERIFY2(toCreeds.isEmpty(), qPrintable(toCreeds));
        ConfessionsScreen *tab = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((tab = shownWidgetOf<ConfessionsScreen>(window)) && tab->discoverView(), 30000);
        // The click gives the search field the focus, so that the typed word goes there.
        JOURNEY_CLICK(window, tab->searchPill()->field());
        typeOnWindow(window, QStringLiteral("nicene"));
        // The search view may not exist until a query is typed, so null is returned without it.
        // Hidden cards are passed over, and the result is the InteractiveCard inside the matching
        // card, which is the part to click.
        const auto niceneCard = [&]() -> QWidget * {
            ConfessionsScreen *shown = shownWidgetOf<ConfessionsScreen>(window);
            if (!shown || !shown->searchView())
                return nullptr;
            for (ConfessionEmblemCard *card : shown->searchView()->cards())
                if (card->isVisible() && card->document().meta.id == QStringLiteral("nicene-creed"))
                    return card->findChild<InteractiveCard *>();
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(niceneCard(), 30000);
        JOURNEY_CLICK_FOUND(window, niceneCard);
        // Null until the reader is shown, loaded and on the Nicene Creed, so a plain test of
        // reader() covers all three, and another document's reader never passes for it.
        const auto reader = [&]() -> ConfessionReaderScreen * {
            auto *shown = shownWidgetOf<ConfessionReaderScreen>(window);
            return shown && shown->isLoaded() && shown->route().documentId == QStringLiteral("nicene-creed") ? shown
                                                                                                             : nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(reader() && pagesSettledIn(window), 30000);
        QCOMPARE(reader()->emptyLine(), QStringLiteral("The text of this document is not in the library yet."));
        // With no text yet, the history chip and the summary under it still keep apart.
        {
            // The two pointers stay in this block because the download further on may replace the
            // widgets they point to.
            auto *chip = reader()->content()->findChild<HistoryBacklink *>();
            auto *summary = reader()->content()->findChild<ConfessionReaderSectionSummary *>();
            QVERIFY(chip && chip->isVisible() && summary);
            // Both points are mapped to the window, since the widgets may have different parents.
            // The gap is the summary's top less the chip's bottom: a chip at 100 that is 30 high
            // and a summary at 142 give 142 - 130 = 12, which just passes. An overlap gives a
            // negative number.
            const int gap = summary->mapTo(&window, QPoint(0, 0)).y() - chip->mapTo(&window, QPoint(0, chip->height())).y();
            // Saved before the gap is checked, so a failure leaves a picture of it.
            QVERIFY(saveSettledShot(window, QStringLiteral("creed-nicene-not-downloaded-1280x800.png")));
            QVERIFY2(gap >= 12, qPrintable(QStringLiteral("%1 px between the chip and the summary").arg(gap)));
        }

        // A button that cannot be tapped yet counts as none, which makes the wait below go on
        // until a click can start the download.
        const auto textButton = [&]() -> QWidget * {
            ConfessionReaderScreen *shown = reader();
            if (!shown)
                return nullptr;
            const auto buttons = shown->content()->findChildren<ConfessionOfflineDownloadButton *>();
            return buttons.isEmpty() || !buttons.first()->isTappable() ? nullptr : buttons.first();
        };
        QTRY_VERIFY_WITH_TIMEOUT(textButton(), 20000);
        JOURNEY_CLICK_FOUND(window, textButton);
        // The chapter's arrival and the end of the "not in the library" line are waited for
        // together, so both the document and the page have changed before the text is read.
        QTRY_VERIFY_WITH_TIMEOUT(reader() && reader()->document()->chapters.size() == 1 && reader()->emptyLine().isEmpty(),
                                 30000);
        QTRY_VERIFY(pagesSettledIn(window));
        const ConfessionSection &first = reader()->document()->chapters.first().sections.first();
        QVERIFY2(first.text.startsWith(QStringLiteral("I believe in one God the Father Almighty")), qPrintable(first.text));
        QCOMPARE(reader()->document()->chapters.first().sections.size(), 4);
        // The catalogue offers no narration of it (its row was read for the download): nothing offers to
        // download or play one, neither beside the summary nor in the side rail.
        QVERIFY(!reader()->content()->findChild<ConfessionOfflineDownloadButton *>(
                QStringLiteral("ConfessionOffline:narration:nicene-creed")));
        // The text's button is still there after the download, so the narration's absence is not
        // just a page without any buttons.
        QVERIFY(reader()->content()->findChild<ConfessionOfflineDownloadButton *>(
                QStringLiteral("ConfessionOffline:text:nicene-creed")));
        QVERIFY(!reader()->railPlayer());
        QVERIFY(saveSettledShot(window, QStringLiteral("creed-nicene-downloaded-1280x800.png")));

        // The Creed Catalog has it live and installed, its text chip ready to remove it.
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Creeds")));
        // The pointer from the start of the test is replaced, as the reader has been shown in
        // between.
        QTRY_VERIFY_WITH_TIMEOUT((tab = shownWidgetOf<ConfessionsScreen>(window)) && pagesSettledIn(window), 20000);
        JOURNEY_CLICK(window, tab->hero()->catalogButton());
        ConfessionCatalogScreen *catalog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((catalog = shownWidgetOf<ConfessionCatalogScreen>(window)) && !catalog->isLoading()
                                     && pagesSettledIn(window),
                                 20000);
        // Each count is one, so a second creed offered by the server, or installed earlier in this
        // journey, would change these chips.
        QVERIFY(catalog->summaryChips().contains(QStringLiteral("1 live")));
        QVERIFY(catalog->summaryChips().contains(QStringLiteral("1 installed")));
        ConfessionCatalogAdminCard *nicene = catalog->card(QStringLiteral("nicene-creed"));
        QVERIFY(nicene);
        // The two parts are told apart: the text is on the device, while the narration has a chip
        // that says it cannot be had.
        QCOMPARE(nicene->partChips()->textChip()->state(), LibraryPartState::installed);
        QCOMPARE(nicene->partChips()->narrationChip()->state(), LibraryPartState::unavailable);
        QVERIFY(saveSettledShot(window, QStringLiteral("creed-catalog-counts-1280x800.png")));
    }

    // The local server's artwork pack is one sample index: its row says so and
    // how small it is, before the download and after, not the full pack's 24 MB.
    void theIllustrationsSayWhatTheServerOffers()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Libraries")));
        // The search covers the whole window, hidden pages included, so a chip has to be visible
        // as well as rightly labelled.
        const auto chip = [&]() -> QWidget * {
            for (LibraryShelfChip *shown : window.findChildren<LibraryShelfChip *>())
                if (shown->isVisible() && shown->label() == QStringLiteral("Illustrations"))
                    return shown;
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(chip() && pagesSettledIn(window), 20000);
        QVERIFY(scrollIntoViewOnWindow(window, chip()));
        JOURNEY_CLICK_FOUND(window, chip);
        // The row is found by its object name, which ends in the pack's id, and is null while
        // another screen is shown.
        const auto row = [&]() -> AssetPackRow * {
            auto *screen = shownWidgetOf<IllustrationsCatalogScreen>(window);
            return screen ? screen->findChild<AssetPackRow *>(QStringLiteral("AssetPackRow:plates")) : nullptr;
        };
        // The size is left open, but its unit is not: digits, a space and "B" must follow each
        // other, so "download 312 B to use offline" matches and "download 24 MB to use offline"
        // does not. The anchors make the pattern cover the whole status line.
        const QRegularExpression offered(QStringLiteral("^Streams online · download \\d+ B to use offline$"));
        QTRY_VERIFY_WITH_TIMEOUT(row() && offered.match(row()->statusText()).hasMatch() && pagesSettledIn(window), 20000);
        QCOMPARE(row()->subtitleText(), QStringLiteral("A sample index of one illustration, The sower, with no artwork files."));
        JOURNEY_CLICK(window, row()->controlButton());
        // A different line from the one before the click, so the wait cannot end on the old
        // status.
        const QRegularExpression installed(QStringLiteral("^Available offline · \\d+ B$"));
        QTRY_VERIFY_WITH_TIMEOUT(row() && installed.match(row()->statusText()).hasMatch() && pagesSettledIn(window),
                                 30000);
        QVERIFY2(!row()->statusText().contains(QStringLiteral("MB")), qPrintable(row()->statusText()));
        QVERIFY(saveSettledShot(window, QStringLiteral("illustrations-with-server-1280x800.png")));
    }

private:
    std::unique_ptr<Journey> _journey;
};

LECTORIO_JOURNEY_STAGE("offered-library", OfferedLibraryJourney)
namespace {
// Registered by the initializer, before any test runs; the constant's value is not read here.
const bool kOfferedLibraryJourney = registerJourney("offered-library", {QStringLiteral("offered-library")});
}
#include "offered_library_journey_test.moc"
