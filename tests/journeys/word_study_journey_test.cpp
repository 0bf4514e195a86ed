/*
 * Drives the booted application window through one word study of "loved" in John 3:16 and checks
 * that its views agree. The verse and occurrence counts are read from the inspector panel first,
 * then compared with the verses drawer and the lexeme page, so the early steps feed the later
 * ones. The second half opens the Interlinear tab while the tagged text is absent, downloads it,
 * and checks the message that follows. Widgets are looked up again after each navigation, and each
 * wait polls a condition that also assigns the pointer used next.
 */
#include "journey_boot.h"
#include "journey_reader.h"

#include "features/verse_sheet/presentation/widgets/lexicon/lexicon_divider_row.h"
#include "features/word_study/presentation/widgets/lexicon_header_block.h"
#include "features/verse_sheet/presentation/widgets/original_text/original_text_panel.h"
#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_tab_grid.h"
#include "features/lexicon_text/presentation/widgets/word_renderings_graph.h"
#include "features/word_study/presentation/widgets/word_study_verses_drawer.h"
#include "features/lexicon/presentation/screens/lexeme_screen.h"
#include "features/lexicon/presentation/widgets/lexeme_dossier_card.h"
#include "services/asset_packs/asset_pack_catalog.h"
#include "shared/app/app_services.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/cards/asset_pack_progress_card.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/text/kit_text.h"
#include "shared/widgets/text/shrink_to_fit_text.h"
#include "support/fixture_assets.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Gives null until the chip exists, is ready and is visible, so the same call serves as a
// condition to poll and as a finder for a click. The inspector panel itself is dereferenced
// unchecked and must already exist.
LexiconVerseCountChip *readyCountChip(BibleScreen &reader)
{
    auto *chip = reader.inspectorPanel()->findChild<LexiconVerseCountChip *>();
    return chip && chip->isReady() && chip->isVisible() ? chip : nullptr;
}

// Reads the first KitText below the widget with that object name. A page without the figure, or a
// figure without text, gives an empty string, which lets the caller poll until the number appears.
QString heroFigure(QWidget &page)
{
    const QWidget *hero = page.findChild<QWidget *>(QStringLiteral("LexemeHeroFigure"));
    const QList<KitText *> texts = hero ? hero->findChildren<KitText *>() : QList<KitText *>();
    return texts.isEmpty() ? QString() : texts.constFirst()->text();
}

} // namespace

// A word studied as a user meets it: "loved" of John 3:16 held, its verses
// drawer and its page counting the same, and its Interlinear tab without the
// tagged text offering the download.
class WordStudyJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lovedInJohnThreeSixteen()
    {
        // A build that does not ship the tagged text: the Interlinear offers it from the server.
        const FixtureAssets withoutTaggedText({QStringLiteral("tagged_text")});
        // Comes before the Journey is built and booted on the same data path, so the mark is
        // already there when the application starts.
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        BibleScreen *reader = nullptr;
        // The assignment sits inside the polled condition, so every try looks the screen up
        // afresh, and the && keeps a null result from being dereferenced. A positive verse count
        // means the chapter has been loaded.
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0, 30000);
        // The pick, hold and tap helpers return an empty string on success; other text is the
        // reason, which QVERIFY2 prints.
        const QString picked = pickVerseOnWindow(window, *reader, QStringLiteral("john"), 3, 16);
        QVERIFY2(picked.isEmpty(), qPrintable(picked));
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("john"), 3, 16)), 20000);

        // The study beside the text: the verses found and the occurrences of the donut.
        QTRY_VERIFY_WITH_TIMEOUT(
            reader->wordLayer().isLexicalWord(reader->translationId(), QStringLiteral("john"), 3, 16, QStringLiteral("loved"), 0),
            30000);
        const QString held = holdWordOnWindow(window, *reader, QStringLiteral("john:3:16"), QStringLiteral("loved"));
        QVERIFY2(held.isEmpty(), qPrintable(held));
        // The three conditions protect the lines below: the chip and the donut are dereferenced
        // there without a null check, and the headword is measured at its current width, which is
        // not final while the panel is resizing.
        QTRY_VERIFY_WITH_TIMEOUT(readyCountChip(*reader) && reader->inspectorPanel()->findChild<RenderingsDonut *>()
                                     && !reader->inspectorPanel()->isResizing(),
                                 30000);
        const QString found = readyCountChip(*reader)->text();
        const int occurrences = reader->inspectorPanel()->findChild<RenderingsDonut *>()->total();
        QVERIFY2(found.startsWith(QStringLiteral("Found ")), qPrintable(found));
        // Takes the second space-separated field: a text that begins "Found 26 " gives "26", hence
        // 26. Text that is not a number becomes 0 and fails the next check.
        const int verses = found.section(QLatin1Char(' '), 1, 1).toInt();
        // One verse can hold the word several times, so occurrences may exceed verses but never
        // fall below them.
        QVERIFY(verses > 0 && occurrences >= verses);
        const LexiconHeaderBlock *header = reader->inspectorPanel()->findChild<LexiconHeaderBlock *>();
        // Asks the headword view how it would fit at the width it has now; the headword must need
        // no wrapping there.
        QVERIFY(header && !header->headwordView()->fitAt(header->headwordView()->width()).wrap);
        QVERIFY(saveSettledShot(window, QStringLiteral("word-sheet-g25-1280x800.png")));

        // Its verses drawer lists as many verses; Escape closes it.
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return readyCountChip(*reader); });
        WordStudyVersesDrawerContent *drawer = nullptr;
        // The count is part of the wait, so a drawer that settles on another number shows up as a
        // timeout here rather than as a failed comparison.
        QTRY_VERIFY_WITH_TIMEOUT((drawer = window.findChild<WordStudyVersesDrawerContent *>()) && !drawer->loading()
                                     && drawer->filteredCount() == verses,
                                 30000);
        QVERIFY2(drawer->summaryText().endsWith(QStringLiteral(" of %1 verses in KJV.").arg(verses)),
                 qPrintable(drawer->summaryText()));
        pressKeyOnWindow(window, Qt::Key_Escape);
        // findChild also finds hidden widgets, so this waits until the drawer has left the
        // window's object tree, not just until it is out of sight.
        QTRY_VERIFY(!window.findChild<WordStudyVersesDrawerContent *>());

        // Its page counts the same occurrences.
        const auto pageButton = [reader] { return lexiconPageButton(*reader); };
        // The button is searched for on each call, so the scroll and the click that follows both
        // work on the button as it is at that moment.
        QTRY_VERIFY(pageButton() && scrollIntoViewOnWindow(window, pageButton()));
        JOURNEY_CLICK_FOUND(window, pageButton);
        LexemeScreen *page = nullptr;
        // Waits for the figure's text as well as for the published page, because the comparison
        // below reads that text once and does not retry.
        QTRY_VERIFY_WITH_TIMEOUT((page = shownWidgetOf<LexemeScreen>(window)) && page->published()
                                     && !heroFigure(*page).isEmpty() && pagesSettledIn(window),
                                 20000);
        // Compared as text: 1234 occurrences must appear as "1234", without a group separator.
        QCOMPARE(heroFigure(*page), QString::number(occurrences));
        QVERIFY(saveSettledShot(window, QStringLiteral("lexicon-g25-counts-1280x800.png")));
        QWidget *back = nullptr;
        QTRY_VERIFY((back = shownControlNamed(window, QStringLiteral("Back"))));
        JOURNEY_CLICK(window, back);
        // The reader is fetched again after going back, since the tap below needs the screen that
        // shows the verse now.
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("john"), 3, 16)), 20000);

        // The Interlinear tab of the verse, with no tagged text on this device.
        const QString tapped = tapWordOnWindow(window, *reader, QStringLiteral("john:3:16"), QStringLiteral("loved"));
        QVERIFY2(tapped.isEmpty(), qPrintable(tapped));
        // Checks each level from the sheet body down to the button and gives null if one is absent
        // or the button is hidden, so it can be polled before the sheet is built.
        const auto interlinear = [&]() -> QWidget * {
            VerseSheetBody *body = shownWidgetOf<VerseSheetBody>(window);
            SelectableChip *button = body && body->tabGrid() ? body->tabGrid()->button(QStringLiteral("Interlinear")) : nullptr;
            return button && button->isVisible() ? button : nullptr;
        };
        // Also waits for the panel to stop resizing, so that the button has its final place when
        // it is clicked.
        QTRY_VERIFY_WITH_TIMEOUT(interlinear() && !reader->inspectorPanel()->isResizing(), 10000);
        JOURNEY_CLICK_FOUND(window, interlinear);
        OriginalTextPanel *panel = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((panel = shownWidgetOf<OriginalTextPanel>(window)) && panel->isLoaded(), 20000);
        QVERIFY2(panel->offersDownload(), qPrintable(panel->message()));
        auto *offer = panel->findChild<AssetPackProgressCard *>(QStringLiteral("OriginalTextDownload"));
        QVERIFY(offer && offer->isVisible());
        QVERIFY(saveSettledShot(window, QStringLiteral("interlinear-not-downloaded-1280x800.png")));

        // Downloaded: the local server's tagged text has only 1 John, and the tab says that, not that the verse is missing.
        JOURNEY_CLICK(window, offer->button());
        QTRY_VERIFY_WITH_TIMEOUT(window.services()->assetPackStore().isInstalled(kTaggedCorpusPackId), 30000);
        // The panel was already loaded before the download, so isLoaded() alone could pass at once
        // on the old state. Requiring the offer to be gone ties the message read below to the
        // installed text.
        QTRY_VERIFY_WITH_TIMEOUT((panel = shownWidgetOf<OriginalTextPanel>(window)) && panel->isLoaded()
                                     && !panel->offersDownload(),
                                 20000);
        QCOMPARE(panel->message(),
                 QStringLiteral("The tagged Greek and Hebrew text on this device has no John. The server offers none for it yet."));
        QVERIFY(saveSettledShot(window, QStringLiteral("interlinear-missing-data-john-3-16-1280x800.png")));
        QVERIFY(journey.saveScreen(QStringLiteral("word-study")));
    }
};

LECTORIO_JOURNEY_STAGE("word-study", WordStudyJourney)
namespace {
// The bool exists for its initializer: registration runs during static initialization, before any
// test is started. The name is the same one given to the stage macro above.
const bool kWordStudyJourney = registerJourney("word-study", {QStringLiteral("word-study")});
}
#include "word_study_journey_test.moc"
