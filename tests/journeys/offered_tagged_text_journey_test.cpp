/*
 * Checks the original-language data through the screens that read it, in one booted window that
 * four scenes share. It taps words in the Interlinear tab and compares which word is selected and
 * which words light up on the other side, then looks at the term cards, the edition map and the
 * source list in About. Scenes find their own way from the rail or the account menu, yet they run
 * in declaration order on whatever page the last one left. Two kinds of text are told apart
 * throughout: Hebrew words that carry Strong's numbers, and Greek words that carry none and lean
 * on the numbers of the KJV's English.
 */
#include "journey_boot.h"
#include "journey_insights.h"
#include "journey_reader.h"

#include "features/settings/presentation/widgets/about/about_source_lists.h"
#include "features/settings/presentation/widgets/about/about_source_rows.h"
#include "features/insights/presentation/screens/edition_screen.h"
#include "features/insights/presentation/widgets/edition_verse_map_card.h"
#include "features/insights/presentation/widgets/editions_card.h"
#include "features/insights/presentation/widgets/term_frequency_card.h"
#include "features/insights/presentation/widgets/top_terms_card.h"
#include "features/lexicon/presentation/screens/lexeme_screen.h"
#include "features/lexicon/presentation/widgets/lexeme_dossier_card.h"
#include "features/verse_sheet/presentation/widgets/original_text/original_text_breakdown.h"
#include "features/verse_sheet/presentation/widgets/original_text/original_text_panel.h"
#include "features/verse_sheet/presentation/widgets/original_text/original_text_token_flow.h"
#include "services/asset_packs/asset_pack_catalog.h"
#include "shared/app/app_services.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/cards/asset_pack_progress_card.h"
#include "shared/widgets/shell/desktop_account_menu.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

// The tagged Greek and Hebrew text the program ships and the local backend
// offers from the build's content folder (the Hebrew Bible of the Open
// Scriptures project and the SBL Greek New Testament), met where a user meets
// it: the Interlinear tab, a Hebrew word's page, the term cards and the witness map.
class OfferedTaggedTextJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY((_journey = bootPastFirstRun(JourneyBackend::content))); }
    void cleanupTestCase() { _journey.reset(); }

    // The tagged text that ships with the program, met in a verse's Interlinear
    // tab: Genesis 1:1 reads word by word with Strong's numbers and parsing,
    // John 3:16 with the SBL's words.
    void theInterlinearReadsTheTaggedText()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        // The helpers here return a failure text, empty when the step worked. Passing it on as the
        // message makes a failed check say which step went wrong.
        const QString toBible = journey.clickRailEntry(QStringLiteral("Bible"));
        QVERIFY2(toBible.isEmpty(), qPrintable(toBible));
        QString opened = openVerseSheet(window, QStringLiteral("genesis"), 1, 1, QStringLiteral("beginning"));
        QVERIFY2(opened.isEmpty(), qPrintable(opened));
        QString tab = selectSheetTab(window, QStringLiteral("Interlinear"));
        QVERIFY2(tab.isEmpty(), qPrintable(tab));
        OriginalTextPanel *panel = nullptr;
        // The assignment sits inside the condition, so each look takes the panel now on show. The
        // later terms are reached only when it is not null, and the alignment and verse widget are
        // read below without further checks.
        QTRY_VERIFY_WITH_TIMEOUT((panel = shownWidgetOf<OriginalTextPanel>(window)) && panel->isLoaded()
                                     && panel->alignment() && panel->originalVerse(),
                                 20000);
        const QList<AlignedOriginalToken> &hebrew = panel->alignment()->original;
        // Genesis 1:1 has seven Hebrew words. Indices start at 0, so at(1) is the second word, the
        // verb numbered H1254, and wordRect(1) below is the place where that same word is drawn.
        QCOMPARE(hebrew.size(), 7);
        QCOMPARE(hebrew.at(1).strong, QStringLiteral("H1254"));
        QCOMPARE(hebrew.at(1).morph, QStringLiteral("HVqp3ms"));
        OriginalTextTokenFlow *flow = panel->originalVerse();
        QVERIFY(scrollIntoViewOnWindow(window, flow));
        // The words are drawn by the flow and are not widgets of their own, so the click is aimed
        // at the centre of the word's rectangle.
        QString clicked = clickDrawnAt(window, flow, flow->wordRect(1).center().toPoint());
        QVERIFY2(clicked.isEmpty(), qPrintable(clicked));
        // The tap expands the sheet, which lays the panel out anew with the tapped word.
        QTRY_VERIFY((panel = shownWidgetOf<OriginalTextPanel>(window))
                    && panel->selectedStrong().value_or(QString()) == QStringLiteral("H1254"));
        QVERIFY(saveSettledShot(window, QStringLiteral("interlinear-genesis-1-1-1280x800.png")));

        // A word with the article before it lights its English, and the English word its Hebrew.
        const auto highlightedWords = [](const OriginalTextTokenFlow *verse) {
            QStringList words;
            for (const OriginalTextFlowPiece &piece : verse->pieces())
                if (piece.highlighted)
                    words << piece.word;
            return words;
        };
        // Asked for again because the panel was replaced after the tap; the earlier flow and its
        // rectangles belong to the old layout.
        flow = panel->originalVerse();
        QVERIFY(scrollIntoViewOnWindow(window, flow));
        clicked = clickDrawnAt(window, flow, flow->wordRect(4).center().toPoint());
        QVERIFY2(clicked.isEmpty(), qPrintable(clicked));
        QTRY_VERIFY((panel = shownWidgetOf<OriginalTextPanel>(window))
                    && panel->selectedStrong().value_or(QString()) == QStringLiteral("H8064"));
        // An exact match on the whole list: "heaven" lights and the English "the" before it does
        // not, although the Hebrew word includes its article.
        QCOMPARE(highlightedWords(panel->englishVerse()), QStringList{QStringLiteral("heaven")});
        OriginalTextTokenFlow *english = panel->englishVerse();
        int earth = 0;
        // Counts through the pieces to find the index of "earth", which is the same index wordRect
        // takes.
        while (earth < english->pieces().size() && english->pieces().at(earth).word != QStringLiteral("earth"))
            ++earth;
        QVERIFY(scrollIntoViewOnWindow(window, english));
        clicked = clickDrawnAt(window, english, english->wordRect(earth).center().toPoint());
        QVERIFY2(clicked.isEmpty(), qPrintable(clicked));
        QCOMPARE(panel->selectedStrong().value_or(QString()), QStringLiteral("H0776"));
        // The link also works from English to Hebrew: one tap on "earth" lights a single Hebrew
        // word, not its neighbours.
        QCOMPARE(highlightedWords(panel->originalVerse()).size(), 1);
        // The selection changes at once but the dictionary card arrives later, so it gets a wait
        // of its own before the picture is taken.
        QTRY_VERIFY_WITH_TIMEOUT(panel->breakdown()->findChild<OriginalTextLexiconCard *>(), 20000);
        QVERIFY(saveSettledShot(window, QStringLiteral("interlinear-genesis-1-1-article-1280x800.png")));
        flow = panel->originalVerse();
        // Selects the second word again, so that the full page opened next is the one for H1254
        // and not for the word "earth" led to.
        clicked = clickDrawnAt(window, flow, flow->wordRect(1).center().toPoint());
        QVERIFY2(clicked.isEmpty(), qPrintable(clicked));
        QCOMPARE(panel->selectedStrong().value_or(QString()), QStringLiteral("H1254"));

        // Its full page counts the forms the Hebrew text gives the word.
        JOURNEY_CLICK_FOUND(window, [&] { return shownControlNamed(window, QStringLiteral("Full page")); });
        LexemeScreen *page = nullptr;
        LexemeKpiRow *kpis = nullptr;
        // The order of the terms matters: the tile row is looked up only once the page exists and
        // has published its content, and kpis is set by that same look.
        QTRY_VERIFY_WITH_TIMEOUT((page = shownWidgetOf<LexemeScreen>(window)) && page->published()
                                     && (kpis = page->findChild<LexemeKpiRow *>()) && pagesSettledIn(window),
                                 20000);
        // The label is checked first, so that a change in the order of the tiles fails here and
        // not as a puzzling number below.
        QCOMPARE(kpis->tiles().at(2).label, QStringLiteral("Inflected forms"));
        // toInt gives 0 for text that is not a number, so a placeholder fails as well as a low
        // count, and the message shows what the tile said.
        QVERIFY2(kpis->tiles().at(2).value.toInt() > 20, qPrintable(kpis->tiles().at(2).value));
        QVERIFY2(kpis->tiles().at(2).note.contains(QStringLiteral(" more")), qPrintable(kpis->tiles().at(2).note));
        QVERIFY(scrollIntoViewOnWindow(window, kpis));
        QVERIFY(saveSettledShot(window, QStringLiteral("inflected-forms-h1254-1280x800.png")));
        JOURNEY_CLICK_FOUND(window, [&] { return shownControlNamed(window, QStringLiteral("Back")); });
        QTRY_VERIFY_WITH_TIMEOUT(readerShowing(window, QStringLiteral("genesis"), 1, 1), 20000);

        // Collapsed again, the sheet shows its close control; John 3:16 opens from the reader.
        if (shownControlNamed(window, QStringLiteral("Collapse"))) {
            // Needed only when the sheet came back expanded. The return of the "Expand" control is
            // the sign that the collapse is complete.
            JOURNEY_CLICK_FOUND(window, [&] { return shownControlNamed(window, QStringLiteral("Collapse")); });
            QTRY_VERIFY(shownControlNamed(window, QStringLiteral("Expand")));
        }
        opened = openVerseSheet(window, QStringLiteral("john"), 3, 16, QStringLiteral("loved"));
        QVERIFY2(opened.isEmpty(), qPrintable(opened));
        tab = selectSheetTab(window, QStringLiteral("Interlinear"));
        QVERIFY2(tab.isEmpty(), qPrintable(tab));
        // The count tells the new verse from the old one: a panel still holding Genesis 1:1 has 7
        // words and keeps the wait going until the 25 of John 3:16 are in.
        QTRY_VERIFY_WITH_TIMEOUT((panel = shownWidgetOf<OriginalTextPanel>(window)) && panel->isLoaded()
                                     && panel->alignment() && panel->originalVerse()
                                     && panel->alignment()->original.size() == 25,
                                 20000);
        QCOMPARE(panel->alignment()->original.at(2).surface, QStringLiteral("ἠγάπησεν"));
        flow = panel->originalVerse();
        QVERIFY(scrollIntoViewOnWindow(window, flow));
        clicked = clickDrawnAt(window, flow, flow->wordRect(2).center().toPoint());
        QVERIFY2(clicked.isEmpty(), qPrintable(clicked));
        // Tapping a Greek word selects no number, so the proof is the notice in the breakdown. On
        // a list of strings, contains compares whole entries, so the sentence has to match in
        // full.
        QTRY_VERIFY((panel = shownWidgetOf<OriginalTextPanel>(window)) && panel->breakdown()
                    && panel->breakdown()->shownTexts().contains(
                        QStringLiteral("The Greek text on this device is not tagged, so this word is not linked to "
                                       "the English and has no lemma or parsing here.")));
        QVERIFY(saveSettledShot(window, QStringLiteral("interlinear-john-3-16-1280x800.png")));

        // The English is linked by the KJV's Strong's numbers: "God" lights θεὸς, the one word
        // whose dictionary form matches, and "loved" shows G25 with its headword and gloss.
        const auto englishWordAt = [](const OriginalTextTokenFlow *verse, const QString &word) {
            // Gives the index of the first piece with exactly this word, or the number of pieces
            // when the verse lacks it. Case counts, so "God" is not found as "god".
            int at = 0;
            while (at < verse->pieces().size() && verse->pieces().at(at).word != word)
                ++at;
            return at;
        };
        english = panel->englishVerse();
        QVERIFY(scrollIntoViewOnWindow(window, english));
        clicked = clickDrawnAt(window, english, english->wordRect(englishWordAt(english, QStringLiteral("God"))).center().toPoint());
        QVERIFY2(clicked.isEmpty(), qPrintable(clicked));
        QTRY_COMPARE(panel->selectedStrong().value_or(QString()), QStringLiteral("G2316"));
        // One Greek word and no more: the list has to hold θεὸς alone.
        QCOMPARE(highlightedWords(panel->originalVerse()), QStringList{QStringLiteral("θεὸς")});
        english = panel->englishVerse();
        clicked = clickDrawnAt(window, english, english->wordRect(englishWordAt(english, QStringLiteral("loved"))).center().toPoint());
        QVERIFY2(clicked.isEmpty(), qPrintable(clicked));
        // The selection pads the number to four digits, G0025, as it did with H0776, while the
        // breakdown's text below writes G25. The two forms are not interchangeable in these
        // comparisons.
        QTRY_COMPARE(panel->selectedStrong().value_or(QString()), QStringLiteral("G0025"));
        // The verse does have the verb, as ἠγάπησεν, but that spelling differs from the headword
        // ἀγαπάω. With no number on the Greek word to settle it, nothing is lit.
        QVERIFY(highlightedWords(panel->originalVerse()).isEmpty());
        // The headword and the gloss must be whole entries of the list. The sentence about G25 may
        // be part of a longer entry, so the entries are joined first and searched as one text.
        QTRY_VERIFY_WITH_TIMEOUT(panel->breakdown() && panel->breakdown()->shownTexts().contains(QStringLiteral("ἀγαπάω"))
                                     && panel->breakdown()->shownTexts().contains(QStringLiteral("→ to love"))
                                     && panel->breakdown()->shownTexts().join(QLatin1Char('\n')).contains(
                                         QStringLiteral("G25, the KJV's Strong's number for \u201Cloved\u201D"))
                                     && panel->breakdown()->findChild<QWidget *>(QStringLiteral("OriginalTextLexiconCard")),
                                 10000);
        // The breakdown is laid out again once its lexicon entries are in: scrolled to when it rests.
        QTRY_VERIFY_WITH_TIMEOUT((panel = shownWidgetOf<OriginalTextPanel>(window)) && panel->breakdown()
                                     && panel->breakdown()->findChild<QWidget *>(QStringLiteral("OriginalTextLexiconCard"))
                                     && scrollIntoViewOnWindow(window, panel->breakdown()),
                                 10000);
        QVERIFY(saveSettledShot(window, QStringLiteral("interlinear-john-3-16-loved-1280x800.png")));
    }

    // With the tagged text in, the term cards count the Hebrew of Genesis, and
    // John's by the KJV's numbers, as its Greek carries none.
    void theTermCardsReadTheTaggedText()
    {
        MainWindow &window = _journey->window();
        QString failure;
        // A null screen means the chapter's insights did not open, and failure then holds the
        // reason. The same string is used again for John below.
        InsightsScreen *screen = openChapterInsightsOnWindow(window, QStringLiteral("genesis"), 1, failure);
        QVERIFY2(screen, qPrintable(failure));
        QTRY_VERIFY_WITH_TIMEOUT(!screen->topTermsCard()->rows().isEmpty(), 20000);
        // The wait for a non-empty list comes first because constFirst may not be called on an
        // empty one. The H shows that the top term was counted from Hebrew numbers.
        QVERIFY(screen->topTermsCard()->rows().constFirst()->term().strong.startsWith(QLatin1Char('H')));
        QTRY_VERIFY_WITH_TIMEOUT(!screen->frequencyCard()->seeds().isEmpty(), 20000);
        QVERIFY(scrollIntoViewOnWindow(window, screen->topTermsCard()));
        QVERIFY(saveSettledShot(window, QStringLiteral("insights-terms-genesis-1280x800.png")));

        // Back to the reader first, since the insights of the next chapter are opened from there.
        const QString toBible = _journey->clickRailEntry(QStringLiteral("Bible"));
        QVERIFY2(toBible.isEmpty(), qPrintable(toBible));
        screen = openChapterInsightsOnWindow(window, QStringLiteral("john"), 3, failure);
        QVERIFY2(screen, qPrintable(failure));
        // Its Greek words carry no numbers: the cards count by the KJV's, and say so.
        QTRY_VERIFY_WITH_TIMEOUT(!screen->frequencyCard()->seeds().isEmpty(), 20000);
        // The caption is compared in full here, while the one on the top terms card is compared by
        // its beginning, which leaves the rest of that caption free to differ.
        QCOMPARE(screen->frequencyCard()->card()->caption(), QStringLiteral("Counted by the KJV's Strong's numbers · offline"));
        QTRY_VERIFY_WITH_TIMEOUT(!screen->topTermsCard()->rows().isEmpty(), 20000);
        // G marks a Greek number. It comes from the KJV's English words, so the card has terms
        // even though the Greek itself is untagged.
        QVERIFY(screen->topTermsCard()->rows().constFirst()->term().strong.startsWith(QLatin1Char('G')));
        QVERIFY(screen->topTermsCard()->card()->caption().startsWith(QStringLiteral("Counted by the KJV's Strong's numbers")));
        QVERIFY(scrollIntoViewOnWindow(window, screen->frequencyCard()));
        QVERIFY(saveSettledShot(window, QStringLiteral("insights-terms-john-kjv-numbers-1280x800.png")));
    }

    // John 1's verse list comes from the tagged Greek, its readings from the SBL apparatus.
    void theWitnessMapCarriesTheApparatusOfJohn1()
    {
        MainWindow &window = _journey->window();
        const QString toBible = _journey->clickRailEntry(QStringLiteral("Bible"));
        QVERIFY2(toBible.isEmpty(), qPrintable(toBible));
        QString failure;
        InsightsScreen *screen = openChapterInsightsOnWindow(window, QStringLiteral("john"), 1, failure);
        QVERIFY2(screen, qPrintable(failure));
        EditionVerseMapCard *witnessMap = screen->witnessMapCard();
        QVERIFY(witnessMap && scrollIntoViewOnWindow(window, witnessMap));
        // The section is null until the data is in, and it is tested before its verses are read.
        // Verse 18 is one where the editions differ, so its presence shows that the apparatus has
        // arrived.
        QTRY_VERIFY_WITH_TIMEOUT(witnessMap->section() && witnessMap->section()->varyingVerses().contains(18), 20000);
        // Asked only after verse 18 was found: on a list still empty this would hold without
        // proving anything.
        QVERIFY(!witnessMap->section()->varyingVerses().contains(1)); // no unit in 1:1
        QVERIFY(scrollIntoViewOnWindow(window, screen->editionsCard()));
        QVERIFY(saveSettledShot(window, QStringLiteral("editions-john-1-real-1280x800.png")));
        QVERIFY(scrollIntoViewOnWindow(window, witnessMap));
        QVERIFY(saveSettledShot(window, QStringLiteral("witness-map-john-1-real-1280x800.png")));

        // Westcott and Hort's row opens its page.
        EditionsBody *body = screen->editionsCard()->editionsBody();
        QWidget *wh = nullptr;
        // The row is searched for at each look because the matrix may fill in after the card is
        // there. wh keeps the row from the last look and is not null once the wait has passed.
        QTRY_VERIFY_WITH_TIMEOUT(body && (wh = matrixRowLabelled(body, QStringLiteral("WH"))), 20000);
        QVERIFY(scrollIntoViewOnWindow(window, wh));
        QString clicked = clickDrawn(window, wh);
        QVERIFY2(clicked.isEmpty(), qPrintable(clicked));
        // The address carries the edition in lower case, "wh", while the row and the page's header
        // show "WH". The address is checked first, then the page it leads to.
        QTRY_COMPARE_WITH_TIMEOUT(_journey->location(), QStringLiteral("/edition/wh"), 15000);
        EditionScreen *page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = shownWidgetOf<EditionScreen>(window)) && pagesSettledIn(window), 15000);
        QCOMPARE(page->headerText(), QStringLiteral("EDITION · WH"));
        QVERIFY(saveSettledShot(window, QStringLiteral("edition-page-wh-1280x800.png")));
        QVERIFY(_journey->saveScreen(QStringLiteral("offered-tagged-text")));
    }

    // About names the data and the licences it ships under.
    void aboutNamesTheOriginalTextsAndTheirLicences()
    {
        MainWindow &window = _journey->window();
        DesktopUtilityMenuButton *account = _journey->scaffold()->rail()->accountButton();
        // About lies three steps deep: the account button opens the menu, its Settings entry opens
        // the settings, and "About Lectorio" is found there.
        JOURNEY_CLICK(window, account);
        JOURNEY_CLICK_MENU_ENTRY(window, account->menu(), QStringLiteral("Settings"));
        JOURNEY_CLICK_FOUND(window, [&] { return shownControlNamed(window, QStringLiteral("About Lectorio")); });
        AboutTextualEditions *editions = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((editions = shownWidgetOf<AboutTextualEditions>(window)) && pagesSettledIn(window),
                                 15000);
        QStringList rows;
        // Both the type and the object name have to match, which leaves out source rows that go by
        // another name.
        for (const auto *row : editions->findChildren<AboutSourceRow *>(QStringLiteral("EditionSourceRow")))
            rows << row->content().title + QStringLiteral(" · ") + row->content().trailing + QStringLiteral(" · ")
                        + row->content().detail;
        // The rows are joined into one text, so their order does not matter and a failure prints
        // the full list. It also means that the licence is looked for in the list as a whole: one
        // row with "CC BY 4.0" is enough, whichever text it belongs to.
        const QString listed = rows.join(QLatin1Char('\n'));
        QVERIFY2(listed.contains(QStringLiteral("Open Scriptures Hebrew Bible")), qPrintable(listed));
        QVERIFY2(listed.contains(QStringLiteral("SBL Greek New Testament")), qPrintable(listed));
        QVERIFY2(listed.contains(QStringLiteral("CC BY 4.0")), qPrintable(listed));
        QVERIFY(scrollIntoViewOnWindow(window, editions));
        QVERIFY(saveSettledShot(window, QStringLiteral("about-data-licences-1280x800.png")));
    }

private:
    // Created in initTestCase and shared by the four scenes, so the window, its page and its
    // loaded data carry over from one to the next.
    std::unique_ptr<Journey> _journey;
};

LECTORIO_JOURNEY_STAGE("offered-tagged-text", OfferedTaggedTextJourney)
namespace {
// Runs during static initialisation for the sake of the call; the value is not read here. The
// string is the same as the stage's name above.
const bool kOfferedTaggedTextJourney = registerJourney("offered-tagged-text", {QStringLiteral("offered-tagged-text")});
}

#include "offered_tagged_text_journey_test.moc"
