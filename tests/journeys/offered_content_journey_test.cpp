#include "journey_boot.h"
#include "journey_hymns.h"
#include "journey_library.h"
#include "journey_reader.h"

#include "features/commentaries/presentation/widgets/commentary_voice_card.h"
#include "features/commentaries/presentation/widgets/commentary_voice_pager.h"
#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "features/bible/presentation/widgets/translation/translation_dropdown.h"
#include "features/bible/presentation/widgets/translation/translation_pill.h"
#include "features/bible/presentation/widgets/translation_picker_list.h"
#include "features/verse_sheet/presentation/widgets/original_text/original_text_breakdown.h"
#include "features/verse_sheet/presentation/widgets/original_text/original_text_panel.h"
#include "features/verse_sheet/presentation/widgets/original_text/original_text_token_flow.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/commentaries/presentation/screens/commentary_catalog_screen.h"
#include "features/commentaries/presentation/widgets/catalog_card.h"
#include "features/hymns/presentation/now_playing/hymn_now_playing_sheet.h"
#include "features/hymns/presentation/screens/hymn_sheet_reader_screen.h"
#include "features/letters/presentation/screens/letter_collection_catalog_screen.h"
#include "features/library/presentation/widgets/bible_translation_row.h"
#include "services/asset_packs/asset_pack_catalog.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/cards/asset_pack_progress_card.h"
#include "shared/widgets/navigation/pager_nav_footer.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

namespace {

CatalogCard *commentaryCard(QWidget &window, const QString &id)
{
    auto *catalog = shownWidgetOf<CommentaryCatalogScreen>(window);
    return catalog && !catalog->loading() ? catalog->card(id) : nullptr;
}

// The authors of the verse sheet's commentary cards, once its commentaries are in.
QStringList shownCommentators(QWidget &window)
{
    VerseSheetBody *body = shownWidgetOf<VerseSheetBody>(window);
    if (!body || body->commentaryLoading() || !body->content())
        return {};
    auto *pager = body->content()->findChild<CommentaryVoicePager *>();
    QStringList authors;
    for (int i = 0; pager && i < pager->count(); ++i)
        authors.append(pager->card(i)->voice().author);
    return authors;
}

BibleTranslationRow *translationRow(QWidget &window, const QString &id)
{
    for (auto *row : window.findChildren<BibleTranslationRow *>(QStringLiteral("BibleTranslationRow:") + id))
        if (row->isVisible())
            return row;
    return nullptr;
}

// The verse's text as the reader lays it out, from its first word on.
QString shownVerseFrom(BibleScreen &reader, const QString &verseId, const QString &firstWord)
{
    const ShownWord first = shownWord(reader, verseId, firstWord);
    if (!first.flow)
        return {};
    QStringList words;
    for (int i = first.item; i < first.flow->items().size() && first.flow->items().at(i).verseId == verseId; ++i)
        words.append(first.flow->items().at(i).text);
    // The items hold the spaces between the words too.
    return words.join(QString()).simplified();
}

// Opens the verse in the reader and clicks its word, as a user opens its sheet; why not, or empty.
QString openVerseSheet(QWidget &window, const QString &book, int chapter, int verse, const QString &text)
{
    BibleScreen *reader = shownWidgetOf<BibleScreen>(window);
    if (!reader)
        return QStringLiteral("no reader is shown");
    if (reader->inspectorPanel()->isOpen()) {
        if (const QString why = closeInspectorOnWindow(window, *reader); !why.isEmpty())
            return why;
        if (!QTest::qWaitFor([&] { return !reader->inspectorPanel()->isResizing(); }, 10000))
            return QStringLiteral("the inspector does not close");
    }
    if (const QString why = pickVerseOnWindow(window, *reader, book, chapter, verse); !why.isEmpty())
        return why;
    if (!(reader = readerShowing(window, book, chapter, verse)))
        return QStringLiteral("the reader does not show %1 %2:%3").arg(book).arg(chapter).arg(verse);
    const QString verseId = QStringLiteral("%1:%2:%3").arg(book).arg(chapter).arg(verse);
    ShownWord word = wordInView(*reader, verseId, text);
    // A verse at the chapter's top stands where no scroll brings it lower.
    if (!word.flow)
        word = shownWord(*reader, verseId, text);
    if (!word.flow)
        return QStringLiteral("\"%1\" of %2 is not shown").arg(text, verseId);
    return clickDrawnAt(window, word.flow, word.flow->itemRect(word.item)->center().toPoint());
}

} // namespace

// The local backend as `run.sh --local-backend` starts it, serving the build's
// content folder: each kind it offers installs from its catalogue and opens,
// and a catalogue it has nothing for shows its empty state.
class OfferedContentJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY((_journey = bootPastFirstRun(JourneyBackend::content))); }
    void cleanupTestCase() { _journey.reset(); }

    void commentariesInstallAndAnswerTheirVerses()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        const QString opened = openCatalogueFromLibraries(journey, QStringLiteral("Commentaries"));
        QVERIFY2(opened.isEmpty(), qPrintable(opened));
        QTRY_VERIFY_WITH_TIMEOUT(commentaryCard(window, QStringLiteral("scofield")), 20000);
        QCOMPARE(shownWidgetOf<CommentaryCatalogScreen>(window)->cards().size(), 2);
        for (const QString id : {QStringLiteral("scofield"), QStringLiteral("tdavid")}) {
            QVERIFY(scrollIntoViewOnWindow(window, commentaryCard(window, id)->downloadButton()));
            JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
                CatalogCard *card = commentaryCard(window, id);
                return card ? card->downloadButton() : nullptr;
            });
            QTRY_VERIFY_WITH_TIMEOUT(commentaryCard(window, id) && commentaryCard(window, id)->installedBadge(), 40000);
        }
        QVERIFY(saveSettledShot(window, QStringLiteral("offered-commentaries-installed-1280x800.png")));

        // Installed, each answers its verses on the verse sheet beside the built-in one.
        const QString toBible = journey.clickRailEntry(QStringLiteral("Bible"));
        QVERIFY2(toBible.isEmpty(), qPrintable(toBible));
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<BibleScreen>(window), 20000);
        struct Stop {
            const char *book;
            int chapter;
            int verse;
            const char *word;
            const char *author;
        };
        for (const Stop &stop : {Stop{"genesis", 1, 2, "earth", "Scofield"}, Stop{"psalms", 23, 1, "my", "Spurgeon"}}) {
            const QString clicked = openVerseSheet(window, QString::fromLatin1(stop.book), stop.chapter, stop.verse,
                                                   QString::fromLatin1(stop.word));
            QVERIFY2(clicked.isEmpty(), qPrintable(clicked));
            QTRY_VERIFY2_WITH_TIMEOUT(shownCommentators(window).join(u' ').contains(QLatin1String(stop.author)),
                                      qPrintable(shownCommentators(window).join(QStringLiteral(", "))), 20000);
        }
        // The Treasury's card is a page on: the built-in Concise Commentary's comes first.
        auto *pager = shownWidgetOf<VerseSheetBody>(window)->content()->findChild<CommentaryVoicePager *>();
        const QStringList commentators = shownCommentators(window);
        int treasury = -1;
        for (int i = 0; i < commentators.size() && treasury < 0; ++i)
            if (commentators[i].contains(QStringLiteral("Spurgeon")))
                treasury = i;
        QVERIFY2(treasury >= 0, qPrintable(commentators.join(QStringLiteral(", "))));
        for (int page = pager->page(); page < treasury; ++page) {
            JOURNEY_CLICK(window, pager->footer()->nextChevron());
            QTRY_COMPARE(pager->page(), page + 1);
        }
        QVERIFY(saveSettledShot(window, QStringLiteral("offered-treasury-psalm-23-1-1280x800.png")));
        const QString closed = closeInspectorOnWindow(window, *shownWidgetOf<BibleScreen>(window));
        QVERIFY2(closed.isEmpty(), qPrintable(closed));
    }

    // The tagged text the server offers, downloaded from a verse's Interlinear
    // tab: Genesis 1:1 reads word by word with Strong's numbers and parsing,
    // John 3:16 with the SBL's words, which the built-in data does not tag.
    void theTaggedTextDownloadsAndTheInterlinearReadsIt()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        const QString toBible = journey.clickRailEntry(QStringLiteral("Bible"));
        QVERIFY2(toBible.isEmpty(), qPrintable(toBible));
        QString opened = openVerseSheet(window, QStringLiteral("genesis"), 1, 1, QStringLiteral("beginning"));
        QVERIFY2(opened.isEmpty(), qPrintable(opened));
        QString tab = selectSheetTab(window, QStringLiteral("Interlinear"));
        QVERIFY2(tab.isEmpty(), qPrintable(tab));
        OriginalTextPanel *panel = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((panel = shownWidgetOf<OriginalTextPanel>(window)) && panel->isLoaded(), 20000);
        QVERIFY2(panel->offersDownload(), qPrintable(panel->message()));
        auto *offer = panel->findChild<AssetPackProgressCard *>(QStringLiteral("OriginalTextDownload"));
        QVERIFY(offer && scrollIntoViewOnWindow(window, offer->button()));
        JOURNEY_CLICK(window, offer->button());
        QTRY_VERIFY_WITH_TIMEOUT(window.services()->assetPackStore().isInstalled(kTaggedCorpusPackId), 60000);
        QTRY_VERIFY_WITH_TIMEOUT((panel = shownWidgetOf<OriginalTextPanel>(window)) && panel->isLoaded()
                                     && panel->alignment() && panel->originalVerse(),
                                 20000);
        const QList<AlignedOriginalToken> &hebrew = panel->alignment()->original;
        QCOMPARE(hebrew.size(), 7);
        QCOMPARE(hebrew.at(1).strong, QStringLiteral("H1254"));
        QCOMPARE(hebrew.at(1).morph, QStringLiteral("HVqp3ms"));
        OriginalTextTokenFlow *flow = panel->originalVerse();
        QVERIFY(scrollIntoViewOnWindow(window, flow));
        QString clicked = clickDrawnAt(window, flow, flow->wordRect(1).center().toPoint());
        QVERIFY2(clicked.isEmpty(), qPrintable(clicked));
        // The tap expands the sheet, which lays the panel out anew with the tapped word.
        QTRY_VERIFY((panel = shownWidgetOf<OriginalTextPanel>(window))
                    && panel->selectedStrong().value_or(QString()) == QStringLiteral("H1254"));
        QVERIFY(saveSettledShot(window, QStringLiteral("interlinear-genesis-1-1-1280x800.png")));

        // Collapsed again, the sheet shows its close control; John 3:16 opens from the reader.
        JOURNEY_CLICK_FOUND(window, [&] { return shownControlNamed(window, QStringLiteral("Collapse")); });
        QTRY_VERIFY(shownControlNamed(window, QStringLiteral("Expand")));
        opened = openVerseSheet(window, QStringLiteral("john"), 3, 16, QStringLiteral("loved"));
        QVERIFY2(opened.isEmpty(), qPrintable(opened));
        tab = selectSheetTab(window, QStringLiteral("Interlinear"));
        QVERIFY2(tab.isEmpty(), qPrintable(tab));
        QTRY_VERIFY_WITH_TIMEOUT((panel = shownWidgetOf<OriginalTextPanel>(window)) && panel->isLoaded()
                                     && panel->alignment() && panel->originalVerse()
                                     && panel->alignment()->original.size() == 25,
                                 20000);
        QCOMPARE(panel->alignment()->original.at(2).surface, QStringLiteral("ἠγάπησεν"));
        flow = panel->originalVerse();
        QVERIFY(scrollIntoViewOnWindow(window, flow));
        clicked = clickDrawnAt(window, flow, flow->wordRect(2).center().toPoint());
        QVERIFY2(clicked.isEmpty(), qPrintable(clicked));
        QTRY_VERIFY((panel = shownWidgetOf<OriginalTextPanel>(window)) && panel->breakdown()
                    && panel->breakdown()->shownTexts().contains(
                        QStringLiteral("Lemma and parsing: not tagged in the built-in data.")));
        QVERIFY(saveSettledShot(window, QStringLiteral("interlinear-john-3-16-1280x800.png")));
    }

    void theReinaValeraDownloadsAndReads()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        const QString opened = openCatalogueFromLibraries(journey, QStringLiteral("Bible Translations"));
        QVERIFY2(opened.isEmpty(), qPrintable(opened));
        BibleTranslationRow *row = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((row = translationRow(window, QStringLiteral("rv1909"))), 20000);
        QCOMPARE(row->translation().name, QStringLiteral("Reina-Valera 1909"));
        QVERIFY(scrollIntoViewOnWindow(window, row->controlButton()));
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            BibleTranslationRow *shown = translationRow(window, QStringLiteral("rv1909"));
            return shown ? shown->controlButton() : nullptr;
        });
        // Downloaded, its control removes the offline copy.
        QTRY_VERIFY2_WITH_TIMEOUT((row = translationRow(window, QStringLiteral("rv1909")))
                                      && row->control().icon == QStringLiteral("delete_outline"),
                                  qPrintable(row ? row->statusText() : QString()), 60000);
        QVERIFY(saveSettledShot(window, QStringLiteral("offered-reina-valera-downloaded-1280x800.png")));

        // The reader's pill switches to it, and John 3:16 reads in Spanish.
        const QString toBible = journey.clickRailEntry(QStringLiteral("Bible"));
        QVERIFY2(toBible.isEmpty(), qPrintable(toBible));
        BibleScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0, 20000);
        JOURNEY_CLICK(window, reader->header()->pill());
        TranslationDropdownPanel *panel = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((panel = shownWidgetOf<TranslationDropdownPanel>(window)) && pagesSettledIn(window), 10000);
        TranslationPickerRow *pick = panel->list()->rowFor(QStringLiteral("rv1909"));
        QVERIFY(pick);
        QVERIFY(scrollIntoViewOnWindow(window, pick));
        JOURNEY_CLICK(window, pick);
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->translationId() == "rv1909"
                                     && reader->chapterVerseCount() > 0,
                                 20000);
        const QString picked = pickVerseOnWindow(window, *reader, QStringLiteral("john"), 3, 16);
        QVERIFY2(picked.isEmpty(), qPrintable(picked));
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("john"), 3, 16)), 20000);
        QTRY_VERIFY2(shownVerseFrom(*reader, QStringLiteral("john:3:16"), QStringLiteral("Porque"))
                         .startsWith(QStringLiteral("Porque de tal manera amó Dios al mundo")),
                     qPrintable(shownVerseFrom(*reader, QStringLiteral("john:3:16"), QStringLiteral("Porque"))));
        QVERIFY(saveSettledShot(window, QStringLiteral("offered-reina-valera-john-3-16-1280x800.png")));
    }

    void theSampleHymnalInstallsAndItsScoreOpens()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        const QString installed = installHymnalFromLibraries(journey, QStringLiteral("sample"));
        QVERIFY2(installed.isEmpty(), qPrintable(installed));

        // On the Hymns tab, a hymn of it: with no audio output here, its play opens its engraved score.
        const QString toHymns = journey.clickRailEntry(QStringLiteral("Hymns"));
        QVERIFY2(toHymns.isEmpty(), qPrintable(toHymns));
        const auto playButton = [&] { return shownHymnPlayButton(window, QStringLiteral("old-hundredth")); };
        QTRY_VERIFY_WITH_TIMEOUT(playButton(), 30000);
        JOURNEY_CLICK_FOUND(window, playButton);
        HymnSheetReaderScreen *sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = shownWidgetOf<HymnSheetReaderScreen>(window)) && sheet->scoreLoaded()
                                     && sheet->sheet(),
                                 30000);
        QCOMPARE(sheet->titleText(), QStringLiteral("All People That on Earth Do Dwell"));
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("offered-hymn-score-1280x800.png")));
    }

    // Nothing is made up for a kind the build has no content of.
    void lettersShowTheirEmptyState()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        const QString opened = openCatalogueFromLibraries(journey, QStringLiteral("Letters"));
        QVERIFY2(opened.isEmpty(), qPrintable(opened));
        LetterCollectionCatalogScreen *letters = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((letters = shownWidgetOf<LetterCollectionCatalogScreen>(window)) && !letters->isLoading(),
                                 20000);
        QCOMPARE(letters->bodyMessage(), QStringLiteral("No letter collections available yet."));
        QVERIFY(journey.saveScreen(QStringLiteral("offered-content")));
    }

private:
    std::unique_ptr<Journey> _journey;
};

LECTORIO_JOURNEY_STAGE("offered-content", OfferedContentJourney)
namespace {
const bool kOfferedContentJourney = registerJourney("offered-content", {QStringLiteral("offered-content")});
}
#include "offered_content_journey_test.moc"
