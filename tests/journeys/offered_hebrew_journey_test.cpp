/*
 * Drives one booted main window through Psalm 51, where the verse the common numbering calls 51:1
 * is 51:3 in the WLC. One test goes from the Hebrew verse's sheet to the book's insights, on to a
 * commentator's page, and back into the reader through one of his remarks. The other marks and
 * annotates the Hebrew verse, then opens the KJV and looks for both there. The two share the
 * journey held in the class, so either may find the WLC already downloaded. Pages fill in after a
 * click, so steps poll with a timeout, and widgets that may be replaced are looked up again.
 */
#include "journey_offered_texts.h"

#include "features/insights/presentation/widgets/insights_card.h"
#include "features/insights/presentation/widgets/verse_landscape_card.h"
#include "services/study/study_list_filter.h"
#include "shared/widgets/controls/pressable_row.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

// The Hebrew the local server offers, from the boot: a commentary's verse link
// lands where the WLC holds the verse, and a mark and a note made on the Hebrew
// show on the English verse.
class OfferedHebrewJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A null journey fails here, and Qt Test then runs none of the test functions. The doubled
    // parentheses make the assignment itself the tested value.
    void initTestCase() { QVERIFY((_journey = bootPastFirstRun(JourneyBackend::content))); }
    void cleanupTestCase()
    {
        // Qt Test calls this even after a failed initTestCase, so the pointer is tested before it
        // is used. A failed save returns before the reset, and the journey then goes with the test
        // object.
        QVERIFY(_journey && _journey->saveScreen(QStringLiteral("offered-hebrew")));
        _journey.reset();
    }

    void aCommentarysVerseLinkLandsWhereTheHebrewHoldsIt()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        // The download is made only when the text is not yet on the device, so the test works
        // whether or not another has fetched it.
        if (translationAvailability(QStringLiteral("wlc"), nullptr) != TranslationAvailability::onDevice)
            JOURNEY_CHECK(downloadTranslation(journey, QStringLiteral("wlc")));
        // An empty string means the click worked; any other text is what went wrong, and QVERIFY2
        // prints it.
        const QString toBible = journey.clickRailEntry(QStringLiteral("Bible"));
        QVERIFY2(toBible.isEmpty(), qPrintable(toBible));
        BibleScreen *reader = nullptr;
        // The assignment sits inside the polled condition, so each try takes the reader shown at
        // that moment. The verse count keeps the wait going until the chapter has text, not just a
        // page.
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0, 20000);
        // The WLC read alone.
        TranslationDropdownPanel *panel = nullptr;
        JOURNEY_CLICK(window, reader->header()->pill());
        QTRY_VERIFY_WITH_TIMEOUT((panel = shownWidgetOf<TranslationDropdownPanel>(window)) && pagesSettledIn(window), 10000);
        JOURNEY_CHECK(setParallelOnWindow(window, false));
        // Found again after the parallel switch, so that the row is sought in the panel shown now
        // and not through a pointer taken before the change.
        panel = shownWidgetOf<TranslationDropdownPanel>(window);
        TranslationPickerRow *wlc = panel->list()->rowFor(QStringLiteral("wlc"));
        QVERIFY(wlc);
        QVERIFY(scrollIntoViewOnWindow(window, wlc));
        JOURNEY_CLICK(window, wlc);
        // The translation's id and its verses are both waited for: the id alone would not tell
        // that the chapter has been filled.
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->translationId() == "wlc"
                                     && reader->chapterVerseCount() > 0,
                                 20000);
        // Choosing a row may or may not have closed the panel. Escape is sent only while it is
        // open, since otherwise the key would reach the reader; the wait after it keeps the panel
        // from lying over the verse to be opened.
        if (shownWidgetOf<TranslationDropdownPanel>(window))
            pressKeyOnWindow(window, Qt::Key_Escape);
        QTRY_VERIFY(!shownWidgetOf<TranslationDropdownPanel>(window));

        // The sheet of the Hebrew's 51:3 reads the commentaries on the common 51:1.
        const QString firstWord = hebrewVerse(51, 3).section(QLatin1Char(' '), 0, 0);
        // The first space-separated word of the Hebrew verse goes along with the reference here,
        // and serves again at the end of the test to tell that the reader landed on the same
        // words.
        const QString clicked = openVerseSheet(window, QStringLiteral("psalms"), 51, 3, firstWord);
        QVERIFY2(clicked.isEmpty(), qPrintable(clicked));
        QTRY_VERIFY2_WITH_TIMEOUT(shownCommentators(window).join(u' ').contains(QLatin1String("Matthew Henry")),
                                  qPrintable(shownCommentators(window).join(QStringLiteral(", "))), 20000);
        // His remark on the common 51:1–6 is headed by the Hebrew's numbers.
        const auto henryCard = [&window]() -> CommentaryVoiceCard * {
            // The sheet, its content and the pager are each tested, because the lambda may be
            // called before they exist or after they are replaced. Null means that no card of his
            // is there.
            auto *body = shownWidgetOf<VerseSheetBody>(window);
            auto *pager = body && body->content() ? body->content()->findChild<CommentaryVoicePager *>() : nullptr;
            // With no pager the loop ends before its first turn, so nothing is read through a null
            // pointer.
            for (int i = 0; pager && i < pager->count(); ++i)
                if (pager->card(i)->voice().author == QLatin1String("Matthew Henry"))
                    return pager->card(i);
            return nullptr;
        };
        QVERIFY(henryCard());
        // simplified() turns line breaks and runs of spaces into single spaces, so the heading can
        // be compared as a plain prefix. The common verses 1 to 6 each move up by two: 1 becomes 3
        // and 6 becomes 8. The space after the 8 keeps a longer number, such as 80, from passing.
        const QString remark = henryCard()->body()->cardBody()->text()->toPlainText().simplified();
        QVERIFY2(remark.startsWith(QStringLiteral("Verses 3\u20138 ")), qPrintable(remark.left(80)));
        // The voice's own reference is checked beside the drawn text, so the heading and the data
        // must both carry the shifted range.
        QCOMPARE(henryCard()->voice().reference(), QStringLiteral("Psalms 51:3\u20138"));
        QVERIFY(saveSettledShot(window, QStringLiteral("offered-wlc-psalm-51-3-commentaries-1280x800.png")));
        const QString closed = closeInspectorOnWindow(window, *shownWidgetOf<BibleScreen>(window));
        QVERIFY2(closed.isEmpty(), qPrintable(closed));

        // The Psalms' insights name the Concise Commentary's author, whose page browses his remarks.
        const QString insights = clickDrawnFound(window, [&window] { return shownWidgetOf<ReaderInsightsButton>(window); });
        QVERIFY2(insights.isEmpty(), qPrintable(insights));
        InsightsScreen *screen = nullptr;
        // The scope's book is part of the wait, so insights open on some other book do not end it.
        QTRY_VERIFY_WITH_TIMEOUT((screen = shownWidgetOf<InsightsScreen>(window)) && screen->scope().bookId() == "psalms"
                                     && pagesSettledIn(window),
                                 15000);
        // Null stands for a screen, card, roster or row that is not there yet, which lets the same
        // lambda serve both for waiting and for clicking.
        const auto henry = [&window]() -> QWidget * {
            auto *shown = shownWidgetOf<InsightsScreen>(window);
            CommentaryCoverageCard *coverage = shown ? shown->coverageCard() : nullptr;
            return coverage && coverage->roster() ? coverage->roster()->rowOf(QStringLiteral("mhcc")) : nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(henry(), 15000);
        // Verses to Study counts the commentators Commentary Coverage lists.
        QTRY_VERIFY_WITH_TIMEOUT(screen->versesCard() && !screen->versesCard()->card()->caption().isEmpty(), 15000);
        const QList<PressableRow *> listed = screen->coverageCard()->roster()->rows();
        // The expected number is taken from the roster's rows and not written out, so the check is
        // that the two cards agree. Both noun forms are handed over because the count may be one.
        QCOMPARE(screen->versesCard()->card()->caption(),
                 countedNoun(int(listed.size()), QStringLiteral("commentator covers this book"),
                             QStringLiteral("commentators cover this book")));
        QVERIFY(scrollIntoViewOnWindow(window, screen->coverageCard()));
        QVERIFY(saveSettledShot(window, QStringLiteral("insights-psalms-51-commentators-1280x800.png")));
        // The roster may be built again as the page's data lands: it is found again, as a user sees it.
        QVERIFY(scrollFoundIntoView(window, henry));
        JOURNEY_CLICK_FOUND(window, henry);
        // The address holds the commentator's id and the book, so this shows that the click
        // carried the Psalms over from the insights.
        QTRY_COMPARE_WITH_TIMEOUT(journey.location(), QStringLiteral("/theologian/mhcc?book=psalms"), 15000);
        TheologianScreen *page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = shownWidgetOf<TheologianScreen>(window)) && pagesSettledIn(window), 15000);
        const auto browse = [&window]() -> CommentatorBrowseCard * {
            auto *shown = shownWidgetOf<TheologianScreen>(window);
            return shown ? shown->findChild<CommentatorBrowseCard *>() : nullptr;
        };
        // A controller that is not loading may also be one that has not begun, so entries are
        // asked for as well.
        QTRY_VERIFY_WITH_TIMEOUT(browse() && !browse()->controller().loading() && !browse()->controller().entries().isEmpty(),
                                 15000);
        QVERIFY(scrollIntoViewOnWindow(window, browse()));
        JOURNEY_CLICK_FOUND(window, [&browse]() -> QWidget * { return browse() ? browse()->chapterField() : nullptr; });
        QTRY_VERIFY_WITH_TIMEOUT(browse()->chapterGridOpen(), 10000);
        // Without a card or a grid the loop runs over an empty list and the result is null. The
        // label must equal "51" in full, so 5 and 151 are passed over.
        JOURNEY_CLICK_FOUND(window, [&browse]() -> QWidget * {
            for (PickerChip *chip : browse() && browse()->grid() ? browse()->grid()->chips() : QList<PickerChip *>())
                if (chip->label() == QLatin1String("51"))
                    return chip;
            return nullptr;
        });
        // The chapter is set, the load is over and rows are present before the code below takes
        // the first of them.
        QTRY_VERIFY_WITH_TIMEOUT(browse()->controller().chapter() == 51 && !browse()->controller().loading()
                                     && !browse()->results()->rows().isEmpty(),
                                 15000);
        // Its first remark is on the common 51:1.
        const CommentatorEntry first = browse()->controller().filtered().first();
        // This page names the place by the common numbering, while the click below has to land on
        // verse 3: the same verse, under the Hebrew's number.
        QCOMPARE(first.reference(), QStringLiteral("Psalms 51:1"));
        QVERIFY(scrollIntoViewOnWindow(window, browse()->results()->rows().first()));
        JOURNEY_CLICK_FOUND(window, [&browse]() -> QWidget * {
            const QList<CommentatorBrowseRow *> rows = browse() ? browse()->results()->rows() : QList<CommentatorBrowseRow *>();
            return rows.isEmpty() ? nullptr : rows.first();
        });
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerLandedAt(window, QStringLiteral("psalms"), 51, 3)), 20000);
        // The link changes the place but not the text being read. The verse's first word is then
        // compared too, so the number 3 alone does not pass for a right landing.
        QCOMPARE(reader->translationId(), QStringLiteral("wlc"));
        QVERIFY2(shownVerseFrom(*reader, QStringLiteral("psalms:51:3"), firstWord).startsWith(firstWord),
                 qPrintable(shownVerseFrom(*reader, QStringLiteral("psalms:51:3"), firstWord)));
        QVERIFY(saveSettledShot(window, QStringLiteral("offered-wlc-psalm-51-from-commentary-1280x800.png")));
    }

    // A mark made on the Hebrew's Psalm 51:3 keeps its number and, read in the
    // KJV, lies on the verse holding the same words there, 51:1; a note
    // written there is that verse's note too.
    void aMarkAndANoteOnTheHebrewShowOnTheEnglishVerse()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        if (translationAvailability(QStringLiteral("wlc"), nullptr) != TranslationAvailability::onDevice)
            JOURNEY_CHECK(downloadTranslation(journey, QStringLiteral("wlc")));
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Bible")));
        JOURNEY_CHECK(openVerseInTranslationOnWindow(window, QStringLiteral("wlc"), QStringLiteral("psalms"), 51, 3));
        BibleScreen *reader = nullptr;

        // Marked from its sheet's "Mark", in the style the picker starts on.
        const QString firstWord = hebrewVerse(51, 3).section(QLatin1Char(' '), 0, 0);
        JOURNEY_CHECK(markVerseFromItsSheet(window, QStringLiteral("psalms"), 51, 3, firstWord));
        BibleStudyStore &study = window.services()->bibleStudyStore();
        // Exactly one mark is expected, so the chapter must hold none before this test makes its
        // own.
        QTRY_COMPARE_WITH_TIMEOUT(study.getReaderMarksForChapter(QStringLiteral("psalms"), 51).size(), 1, 10000);
        // A copy, because the mark's id is needed at the end to remove it, long after this list is
        // gone.
        const Markup made = study.getReaderMarksForChapter(QStringLiteral("psalms"), 51).constFirst();
        QCOMPARE(made.translationId, QStringLiteral("wlc"));
        QCOMPARE(made.selection->verseIndex, 3);
        JOURNEY_CHECK(closeInspectorOnWindow(window, *shownWidgetOf<BibleScreen>(window)));
        // The store holding the mark does not yet mean that the reader has drawn it, so the drawn
        // words are waited for separately.
        QTRY_VERIFY_WITH_TIMEOUT(!markedWords(*shownWidgetOf<BibleScreen>(window), QStringLiteral("psalms:51:3")).isEmpty(),
                                 10000);

        // A note written on the same verse, in its sheet's Notes.
        const QString noteWords = QStringLiteral("Nathan came to him");
        JOURNEY_CHECK(openVerseSheet(window, QStringLiteral("psalms"), 51, 3, firstWord));
        JOURNEY_CHECK(selectSheetTab(window, QStringLiteral("Notes")));
        NoteInlineEditor *editor = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((editor = shownWidgetOf<NoteInlineEditor>(window)) && pagesSettledIn(window), 10000);
        JOURNEY_CLICK(window, editor->textEdit());
        // Typed keys go to the widget with the focus, so the editor must have it before the note
        // is typed.
        QTRY_VERIFY(editor->textEdit()->hasFocus());
        typeOnWindow(window, noteWords);
        // Reads the first note the store gives for a verse of Psalm 51, or an empty string when
        // there is none, which keeps the wait below polling. That wait looks under 1, though the
        // note was written at the Hebrew's 3, and prints what lies under 3 if it fails.
        const auto noteAt = [&study](int verse) {
            const QList<VerseNoteHit> hits = study.getVerseNoteAppearancesForVerse(QStringLiteral("psalms"), 51, verse);
            return hits.isEmpty() ? QString() : hits.first().note.content;
        };
        // Kept at the place every other text names: the common 51:1.
        QTRY_VERIFY2_WITH_TIMEOUT(noteAt(1).contains(noteWords), qPrintable(QStringLiteral("at 51:3: ") + noteAt(3)), 15000);
        JOURNEY_CHECK(closeInspectorOnWindow(window, *shownWidgetOf<BibleScreen>(window)));

        // Read in the KJV: on its 51:1, and not on its own 51:3.
        JOURNEY_CHECK(openVerseInTranslationOnWindow(window, QStringLiteral("kjv"), QStringLiteral("psalms"), 51, 1));
        QVERIFY((reader = readerShowing(window, QStringLiteral("psalms"), 51, 1)));
        QTRY_VERIFY_WITH_TIMEOUT(!markedWords(*reader, QStringLiteral("psalms:51:1")).isEmpty(), 10000);
        // Over the whole verse, as it was made over the whole Hebrew verse.
        const QStringList marked = markedWords(*reader, QStringLiteral("psalms:51:1"));
        // "Have" opens the English verse and "transgressions" closes it, so the two together show
        // a mark over the whole verse and not over a single word.
        QVERIFY2(marked.first() == QLatin1String("Have") && marked.contains(QStringLiteral("transgressions")),
                 qPrintable(marked.join(u' ')));
        // A mark placed by its bare number, without being carried between the two numberings,
        // would show up here.
        QVERIFY2(markedWords(*reader, QStringLiteral("psalms:51:3")).isEmpty(),
                 qPrintable(markedWords(*reader, QStringLiteral("psalms:51:3")).join(u' ')));
        // Reading the mark in the KJV must not rewrite it: the stored index is still the Hebrew's.
        QCOMPARE(study.getReaderMarksForChapter(QStringLiteral("psalms"), 51).constFirst().selection->verseIndex, 3);
        QVERIFY(saveSettledShot(window, QStringLiteral("mark-wlc-psalm-51-3-read-in-kjv-1280x800.png")));
        // The note written on the Hebrew's 51:3 is the English 51:1's.
        JOURNEY_CHECK(openVerseSheet(window, QStringLiteral("psalms"), 51, 1, QStringLiteral("mercy")));
        JOURNEY_CHECK(selectSheetTab(window, QStringLiteral("Notes")));
        // The text is polled with the editor, since the editor may be shown before the note has
        // been put into it.
        QTRY_VERIFY_WITH_TIMEOUT((editor = shownWidgetOf<NoteInlineEditor>(window))
                                     && editor->textEdit()->toPlainText().contains(noteWords),
                                 10000);
        QVERIFY(saveSettledShot(window, QStringLiteral("note-wlc-psalm-51-3-read-in-kjv-1280x800.png")));
        JOURNEY_CHECK(closeInspectorOnWindow(window, *shownWidgetOf<BibleScreen>(window)));
        // Takes the mark out again by the id copied earlier, with ten seconds allowed for it.
        runWithin(study.removeMarkup(made.id), std::chrono::seconds(10));
    }

private:
    // Null until initTestCase has booted it and again after cleanupTestCase; in between, the tests
    // work on this one window.
    std::unique_ptr<Journey> _journey;
};

LECTORIO_JOURNEY_STAGE("offered-hebrew", OfferedHebrewJourney)
namespace {
// The constant is there for its initializer, which registers the journey during static
// initialization. The name in the braces is the one given to the stage macro above.
const bool kOfferedHebrewJourney = registerJourney("offered-hebrew", {QStringLiteral("offered-hebrew")});
}
#include "offered_hebrew_journey_test.moc"
