/*
 * Checks the line planner and the side-car word positions against the stored KJV and WEB texts,
 * and then the planner alone against small chapters filled in by hand. Stored verses lose their
 * superscription, are cut into tokens and become items, and the planner turns side-car lines,
 * which count words, into line starts, which count items. The services are shared instances that
 * keep what they are given, so the real translations are loaded once up front and each hand-filled
 * chapter uses its own translation id.
 */
#include "features/reader_core/application/prose_verse_lines.h"
#include "features/reader_core/application/verse_flow_geometry.h"
#include "features/reader_core/application/verse_token_mappers.h"
#include "services/bible/original_text/verse_tokens.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/sidecars/bible_paragraph_service.h"
#include "services/bible/sidecars/bible_small_caps_service.h"
#include "services/word_study/word_study_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// runToEnd finishes each task before returning, so the later direct lookups such as poeticLines
// find the translation's data in place.
void loadTranslation(const QString &id)
{
    runToEnd(BibleJsonService::instance().loadBibleData(id));
    runToEnd(BibleParagraphService::instance().ensureLoaded(id));
}

// Side-car word positions start after a psalm's title. Keeping the title in the text would push
// every position onto an earlier word.
QString displayText(const QString &stored) { return WordStudyService::splitSuperscription(stored).first; }

// Looks for the verse by its number, not by its place in the list, so gaps in the numbering do no
// harm. A verse that isn't there gives an empty string, which then yields no tokens.
QString verseText(const QString &translation, const QString &book, int chapter, int verse)
{
    for (const BibleVerseData &data : runToEnd(BibleJsonService::instance().getChapterVerses(book, chapter, translation)))
        if (data.number == verse)
            return displayText(data.text);
    return {};
}

// Side-cars count words only. Token counts include spaces and punctuation and would let positions
// past the last word slip through.
int wordCount(const QList<VerseInteractiveToken> &tokens)
{
    return int(std::count_if(tokens.cbegin(), tokens.cend(), [](const auto &token) { return token.isWord; }));
}

// One item per token, as the token assembly gives them.
QList<VerseFlowItem> tokenItems(const QString &text)
{
    QList<VerseFlowItem> items;
    for (const auto &token : tokenizeVerseText(text))
        items.append({.text = token.text, .isWord = token.isWord});
    return items;
}

// Each call makes a new planner, so whatever carries over from verse to verse lives in the
// ProseRun passed to it. Size 17 gives the 23.8 step used below: 17 * 1.4.
VerseLinePlanner planner(bool poetryLines = true)
{
    return VerseLinePlanner(BibleParagraphService::instance(), {.poetryLines = poetryLines, .fontSize = 17});
}

} // namespace

// The built-in KJV and WEB with their paragraph side-cars, as the importer made them.
class VerseTextRealDataTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        loadTranslation("kjv");
        loadTranslation("web");
    }

    void poetryOffGivesAnEmptyMapNotNone()
    {
        // An empty map says that the answer is known and there are no line starts, while no value
        // says that the chapter has no complete lines to offer. Callers have to keep these two
        // apart.
        const auto starts = planner(false).completeLineStarts("psalms", 23, "kjv", 1, verseText("kjv", "psalms", 23, 1));
        QVERIFY(starts.has_value());
        QVERIFY(starts->isEmpty());
        QVERIFY(!planner(false).flowLines(std::nullopt, "psalms", 23, "kjv", true));
    }

    void psalmRunsHangInTheGutter_data()
    {
        QTest::addColumn<QString>("translation");
        // The deeper translation expects twice the step: 2 * 23.8 = 47.6.
        QTest::addColumn<double>("indent");
        QTest::newRow("kjv, one level") << "kjv" << 23.8;
        QTest::newRow("web, two levels") << "web" << 47.6;
    }

    void psalmRunsHangInTheGutter()
    {
        QFETCH(QString, translation);
        QFETCH(double, indent);
        ProseRun run;
        QList<int> verseStarts;
        for (int verse = 1; verse <= 6; ++verse) {
            // Taken before the verse is added, when the run's size is the index its first item
            // will get.
            verseStarts.append(int(run.items.size()));
            planner().addProseVerse(run, "psalms", 23, translation, verse, tokenItems(verseText(translation, "psalms", 23, verse)));
        }
        QVERIFY(run.lineStarts.has_value());
        // The plan can be made only after the last verse is in, since the indent depends on the
        // deepest level in the whole run.
        const VerseLineStarts lines = planner().proseRunLines(run, "psalms", 23, translation);
        QCOMPARE(lines.gutter, 23.8);
        QCOMPARE(lines.levelIndent, 23.8);
        QCOMPARE(lines.indent, indent);
        // Each verse opens a level-1 line with its first token.
        for (const int start : verseStarts)
            QCOMPARE(lines.lineStarts.value(start, -1), 1);
        // A tile shows the same lines without the gutter.
        QVERIFY(planner().flowLines(run.lineStarts, "psalms", 23, translation)->gutter == 0.0);
    }

    void prophetsLinesSitOneLevelDeeper()
    {
        // WEB Isaiah 40 marks its lines: a level-1 line becomes level 2, at 23.8, no gutter.
        QVERIFY(BibleParagraphService::instance().hasCompleteLines("isaiah", 40, "web"));
        const QString text = verseText("web", "isaiah", 40, 3);
        const QList<PoeticLine> &poetic = BibleParagraphService::instance().poeticLines("isaiah", 40, "web", 3);
        QVERIFY(!poetic.isEmpty());
        QCOMPARE(poetic.first().level, 1);
        const auto starts = planner().completeLineStarts("isaiah", 40, "web", 3, text);
        QVERIFY(starts && !starts->isEmpty());
        // The planner deepens the stored level of 1 checked above to 2; the side-car data itself
        // stays as it was.
        QCOMPARE(starts->first(), 2);
        const auto lines = planner().flowLines(starts, "isaiah", 40, "web", true);
        QVERIFY(lines);
        // The gutter stays 0 here even with the last argument of flowLines set to true, unlike in
        // a psalm's run.
        QCOMPARE(lines->gutter, 0.0);
        const QList<VerseInteractiveToken> tokens = tokenizeVerseText(text);
        QList<VerseFlowItem> items;
        for (const auto &token : tokens)
            items.append({.text = token.text, .isWord = token.isWord});
        // Every item gets the fixed size 8 by 20, so the result depends on the plan alone and not
        // on a font.
        const VerseFlowChildren children =
            measureVerseFlowChildren(items, [](int) { return QSizeF(8, 20); }, [](int) { return 0.0; });
        // At 2000 units a line has room for 250 items of width 8, so the verse breaks only where
        // the plan says.
        const VerseFlowGeometry geometry = placeVerseFlow(children, *lines, 2000, false);
        // Level 2 sits one step in from the margin: 17 * 1.4 = 23.8.
        QCOMPARE(geometry.items.at(starts->firstKey()).left(), 23.8);
    }

    void sideCarWordsExistInEveryVerse_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::newRow("kjv") << "kjv";
        QTest::newRow("web") << "web";
    }

    // Walks through each verse of the translation and requires that every side-car position names
    // an existing word. A position at or past the word count would mean that the side-car was
    // counted over a different text than the one displayed.
    void sideCarWordsExistInEveryVerse()
    {
        QFETCH(QString, translation);
        const BibleParagraphService &paragraphs = BibleParagraphService::instance();
        const BibleSmallCapsService &smallCaps = BibleSmallCapsService::instance();
        int lines = 0;
        int runs = 0;
        for (const BibleBookMeta &book : BibleJsonService::instance().getBibleIndex(translation).books) {
            for (int chapter = 1; chapter <= book.chapterCount; ++chapter) {
                const QList<BibleVerseData> verses =
                    runToEnd(BibleJsonService::instance().getChapterVerses(book.id, chapter, translation));
                for (const BibleVerseData &verse : verses) {
                    const QList<VerseInteractiveToken> tokens = tokenizeVerseText(displayText(verse.text));
                    const int words = wordCount(tokens);
                    // Names the verse in the failure message; without it, a failure somewhere in a
                    // whole Bible could not be located.
                    const QString where = QStringLiteral("%1 %2 %3:%4").arg(translation, book.id).arg(chapter).arg(verse.number);
                    for (const PoeticLine &line : paragraphs.poeticLines(book.id, chapter, translation, verse.number)) {
                        QVERIFY2(line.wordIndex >= 0 && line.wordIndex < words, qPrintable(where));
                        ++lines;
                    }
                    for (const SmallCapsRun &run : smallCaps.runsFor(book.id, chapter, translation, verse.number)) {
                        QVERIFY2(run.word >= 0 && run.word < words, qPrintable(where));
                        ++runs;
                    }
                }
            }
        }
        // Without these minimum counts the test would pass with empty side-cars, because the inner
        // loops would never run.
        QVERIFY(lines > 1000);
        if (translation == "kjv")
            QVERIFY(runs > 1000);
    }

    void kjvDivineNameRunsLandOnCapitals()
    {
        // Every small-capitals run covers the divine name in capitals (LORD,
        // GOD, JAH, LORD’S): a run counted over other words, or over a psalm's
        // superscription, would land on a word in lower case or fall off it.
        int inTitledVerses = 0;
        for (const BibleBookMeta &book : BibleJsonService::instance().getBibleIndex("kjv").books) {
            for (int chapter = 1; chapter <= book.chapterCount; ++chapter) {
                for (const BibleVerseData &verse :
                     runToEnd(BibleJsonService::instance().getChapterVerses(book.id, chapter, "kjv"))) {
                    const auto [text, title] = WordStudyService::splitSuperscription(verse.text);
                    // Holds words only, so a run's word position can be used as an index directly,
                    // without converting it to a token index.
                    QList<QString> words;
                    for (const VerseInteractiveToken &token : tokenizeVerseText(text))
                        if (token.isWord)
                            words.append(token.text);
                    const QString where = QStringLiteral("%1 %2:%3").arg(book.id).arg(chapter).arg(verse.number);
                    for (const SmallCapsRun &run : BibleSmallCapsService::instance().runsFor(book.id, chapter, "kjv",
                                                                                              verse.number)) {
                        // Has to come before the access below, since at() does not tolerate an
                        // index past the end.
                        QVERIFY2(run.word < words.size(), qPrintable(where));
                        const QString &word = words.at(run.word);
                        // The first letter always stays full size, so a run starts at 1, and its
                        // end is exclusive: "LORD" has the run 1 to 4.
                        QVERIFY2(run.start == 1 && run.end <= word.size(), qPrintable(where + " " + word));
                        const QString covered = word.left(run.end);
                        // The covered part includes the first letter and must equal its own upper
                        // case. The length check rules out one-letter words such as "I" or "A",
                        // which are capitals anyway and would hide a misplaced run.
                        QVERIFY2(covered.size() > 1 && covered == covered.toUpper(), qPrintable(where + " " + word));
                        // Counts the runs that would be displaced if the title were counted as
                        // part of the verse.
                        if (title)
                            ++inTitledVerses;
                    }
                }
            }
        }
        // Psalms 3:1, 4:1 and more open with a superscription before "LORD".
        QVERIFY(inTitledVerses > 10);
    }

    void kjvDivineNameRunsCoverTheSmallLetters()
    {
        const QList<VerseInteractiveToken> tokens = tokenizeVerseText(verseText("kjv", "psalms", 23, 1));
        // Converts word positions into token positions. The verse opens "The LORD", where "LORD"
        // is word 1 but token 2, because the space between takes index 1.
        const QHash<int, QList<VerseCharRange>> runs = smallCapsByToken(
            [&](int i) { return tokens.at(i).isWord; }, [&](int i) { return int(tokens.at(i).text.size()); },
            BibleSmallCapsService::instance().runsFor("psalms", 23, "kjv", 1), int(tokens.size()));
        QCOMPARE(tokens.at(2).text, QStringLiteral("LORD"));
        QCOMPARE(runs.value(2), (QList<VerseCharRange>{{1, 4}}));
        QCOMPARE(tokens.at(2).text.mid(1, 3), QStringLiteral("ORD"));
    }
};

// Needs none of the loaded translations: each test writes its own chapter into the paragraph
// service before asking the planner.
class ProseRunTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void verseStartsShiftByTheItemsAlreadyInTheRun()
    {
        const QString fixture = QStringLiteral("fixture-run");
        // Lines at words 0 and 4, which are tokens 0 and 9; verse 2 has none.
        BibleParagraphService::instance().setOnlineChapter("psalms", 7, true, {}, {{1, {{1, 0}, {2, 4}}}}, {}, fixture);
        const QString text = QStringLiteral("a b c d, e f");
        // In "a b c d, e f" the comma and four spaces stand before "e", so word 4 becomes token 4
        // + 5 = 9. The pairs in the fixture are level and then word.
        QCOMPARE(*planner().completeLineStarts("psalms", 7, fixture, 1, text), (QMap<int, int>{{0, 1}, {9, 2}}));
        ProseRun run;
        planner().addProseVerse(run, "psalms", 7, fixture, 2, tokenItems("x y z, w v u t"));
        // A verse without lines leaves the run's map unset as long as nothing before it was
        // indented.
        QVERIFY(!run.lineStarts);
        QCOMPARE(run.items.size(), 14);
        planner().addProseVerse(run, "psalms", 7, fixture, 1, tokenItems(text));
        // Verse 2 has put 14 items into the run, so verse 1's starts 0 and 9 move to 14 and 23.
        QCOMPARE(*run.lineStarts, (QMap<int, int>{{14, 1}, {23, 2}}));
        QCOMPARE(run.items.size(), 14 + 12);
        // The run's plan puts a prose start first unless the run itself starts a line.
        QCOMPARE(planner().proseRunLines(run, "psalms", 7, fixture).lineStarts, (QMap<int, int>{{0, 0}, {14, 1}, {23, 2}}));
    }

    // Prose after a poem in the same run starts a line at the margin, not at the poem's last indent.
    void proseAfterAPoemGoesBackToTheMargin()
    {
        const QString fixture = QStringLiteral("fixture-run-poem-then-prose");
        BibleParagraphService::instance().setOnlineChapter("matthew", 2, true, {}, {{6, {{1, 0}, {2, 2}}}}, {}, fixture);
        ProseRun run;
        planner().addProseVerse(run, "matthew", 2, fixture, 6, tokenItems("a b c d"));
        // Remembers where the prose will begin: "a b c d" makes four words and three spaces, so
        // this is 7.
        const int poem = int(run.items.size());
        planner().addProseVerse(run, "matthew", 2, fixture, 7, tokenItems("x y z"));
        planner().addProseVerse(run, "matthew", 2, fixture, 8, tokenItems("u v"));
        // The default of -1 separates a missing entry from a real level 0, which is the margin.
        QCOMPARE(run.lineStarts->value(poem, -1), 0);
        // Once back at the margin, the next prose verse flows on.
        QCOMPARE(run.lineStarts->lastKey(), poem);
    }

    void chaptersWithoutCompleteLinesGiveNone()
    {
        const QString fixture = QStringLiteral("fixture-run-partial");
        // The false marks the chapter's lines as incomplete. Although verse 1 has a line, the
        // planner gives no value, and the run ends up with the default plan.
        BibleParagraphService::instance().setOnlineChapter("psalms", 8, false, {}, {{1, {{1, 0}}}}, {1}, fixture);
        QVERIFY(!planner().completeLineStarts("psalms", 8, fixture, 1, "O LORD"));
        ProseRun run;
        planner().addProseVerse(run, "psalms", 8, fixture, 1, tokenItems("O LORD"));
        QCOMPARE(planner().proseRunLines(run, "psalms", 8, fixture), VerseLineStarts{});
    }
};

// The two classes are registered separately, so neither may rely on the other's setup having run.
LECTORIO_TEST(VerseTextRealDataTest)
LECTORIO_TEST(ProseRunTest)
#include "verse_text_real_data_test.moc"
