/*
 * Walks one booted window through several passages of a single translation and checks which
 * original-language word each English word is tied to. The slots share the journey made in
 * initTestCase, and Qt Test runs them in declaration order, so each starts from the screen and
 * settings its predecessor left. That is why the tests that open the inspector close it again, and
 * the underline pill is switched back off. The word checks go from the reader's underlines,
 * through the word study opened by holding a word, to the alignment behind the Interlinear tab.
 * The last slot records the screen the walk ends on.
 */
#include "journey_boot.h"
#include "journey_reader.h"

#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "features/lexicon_text/presentation/widgets/lexicon_underline_pill.h"
#include "features/lexicon_text/presentation/widgets/word_renderings_graph.h"
#include "features/verse_sheet/presentation/widgets/original_text/original_text_panel.h"
#include "features/word_study/presentation/widgets/word_actions_body.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

// The WEB's titled psalms, which the Hebrew numbers from the title: the
// reader underlines the content words of Psalm 22, holding "trusted" studies
// its Hebrew word, and the Interlinear of Psalm 3:2 finds "soul" under its own.
class VerseTiesJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before the other tests and skips them if it fails, so they can
    // dereference _journey without checking it. The translation chosen here is the one the later
    // checks name as "web".
    void initTestCase()
    {
        QVERIFY((_journey = bootPastFirstRun(JourneyBackend::none)));
        JOURNEY_CHECK(_journey->clickRailEntry(QStringLiteral("Bible")));
        MainWindow &window = _journey->window();
        BibleScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0 &&
                                     pagesSettledIn(window),
                                 30000);
        JOURNEY_CHECK(chooseTranslationOnWindow(window, *reader, QStringLiteral("web")));
    }
    // Destroys the journey and its window at the end of the run, rather than leaving that to the
    // test object's own destruction.
    void cleanupTestCase() { _journey.reset(); }

    void psalm22UnderlinesItsContentWords()
    {
        MainWindow &window = _journey->window();
        BibleScreen *reader = shownWidgetOf<BibleScreen>(window);
        QVERIFY(reader);
        BiblePassagePicker *picker = openPickerOnWindow(window, *reader);
        QVERIFY(picker);
        JOURNEY_CHECK(pickPassageOnWindow(window, *picker, QStringLiteral("psalms"), 22, 1));
        // Waits for the picker to be gone as well as for the verse, so that it no longer covers
        // the reader when words are held.
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("psalms"), 22, 1)) &&
                                     !shownWidgetOf<BiblePassagePicker>(window),
                                 20000);
        // Captures the reader pointer by value, so it has to be created after the wait above has
        // assigned the reader that shows Psalm 22.
        const auto underlined = [reader](int verse, const QString &word) {
            return reader->wordLayer().isLexicalWord(QStringLiteral("web"), QStringLiteral("psalms"), 22, verse, word,
                                                     0);
        };
        // One word known to be tied is waited for first. The checks below do not wait, and without
        // this the negative ones could pass merely because no word data had arrived.
        QTRY_VERIFY_WITH_TIMEOUT(underlined(4, QStringLiteral("trusted")), 30000);
        // Only the first entry spells out std::pair: the list's type is deduced from it and the
        // bare braces convert to it. The word stays a plain C string, so it can also serve as the
        // failure message.
        for (const auto &[verse, word] : {std::pair{1, "forsaken"},
                                          {1, "groaning"},
                                          {2, "cry"},
                                          {4, "fathers"},
                                          {4, "delivered"},
                                          {5, "disappointed"}})
            QVERIFY2(underlined(verse, QString::fromLatin1(word)), word);
        // Function words must stay plain even in verses that have underlined words: verse 4
        // underlines "fathers" but not "in", "and" or "them".
        for (const auto &[verse, word] :
             {std::pair{1, "my"}, {1, "the"}, {2, "in"}, {4, "in"}, {4, "and"}, {4, "them"}})
            QVERIFY2(!underlined(verse, QString::fromLatin1(word)), word);
        // The underlines drawn, as the control bar's lexicon pill turns them on.
        auto *underlines = reader->controlBar()->findChild<LexiconUnderlinePill *>(QStringLiteral("lexicon-pill"));
        QVERIFY(underlines);
        JOURNEY_CLICK(window, underlines);
        QTRY_VERIFY(underlines->isOn());
        QVERIFY(saveSettledShot(window, QStringLiteral("psalm-22-web-underlines-1280x800.png")));

        JOURNEY_CHECK(holdWordOnWindow(window, *reader, QStringLiteral("psalms:22:4"), QStringLiteral("trusted")));
        QTRY_VERIFY_WITH_TIMEOUT(reader->inspectorScope() == DesktopInspectorScope::wordStudy, 20000);
        // Reaching the word study scope is not sufficient, as the actions body must not be shown
        // for a word that has its tie. If it is, its note becomes the failure message; the
        // conditional keeps a null pointer from being dereferenced when the check passes.
        const WordActionsBody *actions = shownWidgetOf<WordActionsBody>(window);
        QVERIFY2(!actions, actions ? qPrintable(actions->inputs().untaggedNote) : "");
        JOURNEY_CHECK(closeInspectorOnWindow(window, *reader));
        // Off again: a tap on a word then opens its verse's sheet.
        JOURNEY_CLICK(window, underlines);
        // The window is shared with the tests that follow, so the pill is confirmed off before
        // this one ends.
        QTRY_VERIFY(!underlines->isOn());
    }

    // Held in the WEB, a titled psalm's first verse studies the Hebrew of its
    // own words, and "so" of John 3:16 its Greek adverb.
    void heldWordsStudyTheirOwnOriginal_data()
    {
        // Column names and types must match the QFETCH calls in the test, which look them up by
        // name at run time. Plain literals can be streamed into the QString columns.
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("strong");
        QTest::addColumn<QString>("shot");
        QTest::newRow("Psalm 18:1 love") << "psalms" << 18 << 1 << "love"
                                         << "H7355"
                                         << "psalm-18-web-love-1280x800.png";
        // The empty last column means that this row takes no screenshot.
        QTest::newRow("Psalm 51:1 mercy") << "psalms" << 51 << 1 << "mercy"
                                          << "H2603" << QString();
        QTest::newRow("John 3:16 so") << "john" << 3 << 16 << "so"
                                      << "G3779"
                                      << "john-3-16-web-so-1280x800.png";
    }
    // Runs once for each row of the data function above. Every row opens its own verse, so none
    // depends on the passage left by the one before.
    void heldWordsStudyTheirOwnOriginal()
    {
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(QString, word);
        QFETCH(QString, strong);
        QFETCH(QString, shot);
        MainWindow &window = _journey->window();
        JOURNEY_CHECK(openVerseInTranslationOnWindow(window, QStringLiteral("web"), book, chapter, verse));
        BibleScreen *reader = nullptr;
        // Showing the verse and knowing its words are separate conditions; the hold is sent only
        // once this row's word is reported as tied.
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, book, chapter, verse)) &&
                                     reader->wordLayer().isLexicalWord(QStringLiteral("web"), book, chapter, verse,
                                                                       word, 0),
                                 30000);
        // Builds the verse id from the row: "psalms", 18 and 1 give "psalms:18:1".
        JOURNEY_CHECK(holdWordOnWindow(window, *reader, QStringLiteral("%1:%2:%3").arg(book).arg(chapter).arg(verse),
                                       word));
        QTRY_VERIFY_WITH_TIMEOUT(reader->inspectorScope() == DesktopInspectorScope::wordStudy, 20000);
        const RenderingsDonut *ring = nullptr;
        // The donut can exist before it has a Strong's number, so the wait includes strong(),
        // which is dereferenced right after. The panel must also have stopped resizing for the
        // screenshot.
        QTRY_VERIFY_WITH_TIMEOUT((ring = reader->inspectorPanel()->findChild<RenderingsDonut *>()) && ring->strong() &&
                                     !reader->inspectorPanel()->isResizing() && pagesSettledIn(window),
                                 30000);
        QCOMPARE(*ring->strong(), strong);
        if (!shot.isEmpty())
            QVERIFY(saveSettledShot(window, shot));
        // Leaves the inspector closed for the next row or test.
        JOURNEY_CHECK(closeInspectorOnWindow(window, *reader));
    }

    void psalm3SoulFindsItsHebrewInTheInterlinear()
    {
        MainWindow &window = _journey->window();
        JOURNEY_CHECK(openVerseSheet(window, QStringLiteral("psalms"), 3, 2, QStringLiteral("soul")));
        JOURNEY_CHECK(selectSheetTab(window, QStringLiteral("Interlinear")));
        OriginalTextPanel *panel = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((panel = shownWidgetOf<OriginalTextPanel>(window)) && panel->isLoaded(), 20000);
        // A loaded panel may still have no alignment. This check guards the dereference below and
        // reports the panel's own message on failure.
        QVERIFY2(panel->alignment(), qPrintable(panel->message()));
        const OriginalTextAlignment &alignment = *panel->alignment();
        QStringList tied;
        // englishFor yields indexes into alignment.english, which are turned into their texts.
        // Comparing the whole list requires exactly one match: "soul" together with a neighbouring
        // word would fail as surely as no match.
        for (const qsizetype index : alignment.englishFor(QStringLiteral("H5315")))
            tied << alignment.english.at(index).text;
        QCOMPARE(tied, QStringList{QStringLiteral("soul")});
        // The tie is checked from the other side too: a single original word carries this number.
        QCOMPARE(alignment.originalFor(QStringLiteral("H5315")).size(), 1);
        QVERIFY(saveSettledShot(window, QStringLiteral("psalm-3-web-interlinear-1280x800.png")));
    }

    // Has to stay the last test slot, since it saves whatever screen the previous one left open.
    void theWalkEndsOnTheInterlinear() { QVERIFY(_journey->saveScreen(QStringLiteral("verse-ties"))); }

private:
    // Owned here and shared by all the slots; set in initTestCase and released in cleanupTestCase.
    std::unique_ptr<Journey> _journey;
};

LECTORIO_JOURNEY_STAGE("verse-ties", VerseTiesJourney)
namespace {
const bool kVerseTiesJourney = registerJourney("verse-ties", {QStringLiteral("verse-ties")});
}

#include "verse_ties_journey_test.moc"
