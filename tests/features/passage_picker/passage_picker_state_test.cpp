// The passage picker's plain logic: its books, stages, counts, the search
// stage's height and the reader location it sends to.

#include "services/bible/reader/bible_reader_location.h"
#include "features/passage_picker/application/passage_picker_state.h"
#include "services/insights/book_term_scan.h"
#include "support/test_registry.h"

#include <QRegularExpression>
#include <QTest>

using namespace lectorio;

namespace passage_picker_state_test {

// Only these four fields are set; everything else in BibleBookMeta keeps its default, so tests
// built on this helper can rely on id, name, testament and order alone.
BibleBookMeta book(const char *id, const char *name, const char *testament, int order)
{
    BibleBookMeta meta;
    meta.id = QString::fromLatin1(id);
    meta.name = QString::fromLatin1(name);
    meta.testament = QString::fromLatin1(testament);
    meta.order = order;
    return meta;
}

// Keeps the input order, so one comparison of the result checks both which books are present and
// how they are sorted.
QStringList idsOf(const QList<BibleBookMeta> &books)
{
    QStringList ids;
    for (const BibleBookMeta &meta : books)
        ids << meta.id;
    return ids;
}

// The books go in out of order and with testaments mixed, so a list that comes out sorted was
// sorted by pickerBooks. Tobit's "AP" testament matches neither split list.
PickerBooks sampleBooks()
{
    return pickerBooks({book("john", "John", "NT", 43), book("psalms", "Psalms", "OT", 19),
                        book("tobit", "Tobit", "AP", 67), book("genesis", "Genesis", "OT", 1),
                        book("romans", "Romans", "NT", 45)});
}

// The counts a chapter stage of Psalms would load (the first three chapters).
const QList<int> kPsalmCounts{6, 12, 8};

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. Every test that needs a PassagePickerState builds its own, so no state carries over
// between tests or rows. Because Q_OBJECT sits in a .cpp file, the .moc include at the end must
// stay.
class PassagePickerStateTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void booksAreSortedAndSplitByTestament()
    {
        const PickerBooks books = sampleBooks();
        // Sorted by the order field: 1, 19, 43, 45, 67. Tobit comes last here and is absent from
        // both lists below.
        QCOMPARE(idsOf(books.all), (QStringList{"genesis", "psalms", "john", "romans", "tobit"}));
        QCOMPARE(idsOf(books.oldTestament), (QStringList{"genesis", "psalms"}));
        QCOMPARE(idsOf(books.newTestament), (QStringList{"john", "romans"}));
        // Lookup covers the whole set, so a book outside both testament lists is still found,
        // while an unknown id gives a false result.
        QVERIFY(books.find(QStringLiteral("tobit")));
        QVERIFY(!books.find(QStringLiteral("judith")));
    }

    void subStagesGoBackWhereTheyCameFrom_data()
    {
        QTest::addColumn<bool>("viaChapters");
        QTest::addColumn<int>("afterFirstBack");
        // Stages are stored and compared as int, so the column is a plain integer type.
        QTest::newRow("verse stage from the chapter stage") << true << int(PickerStage::chapters);
        QTest::newRow("verse stage from the location header") << false << int(PickerStage::list);
    }

    void subStagesGoBackWhereTheyCameFrom()
    {
        QFETCH(bool, viaChapters);
        QFETCH(int, afterFirstBack);
        // The bool results of the open calls say whether counts must be loaded. This test follows
        // only the stage, so it discards them.
        PassagePickerState state;
        if (viaChapters)
            (void)state.openChapterStage(QStringLiteral("psalms"));
        (void)state.openVerseStage(QStringLiteral("psalms"), 2, viaChapters);
        QCOMPARE(int(state.stage), int(PickerStage::verses));
        state.closeSubStage();
        QCOMPARE(int(state.stage), afterFirstBack);
        // In the header row the state is already at the list, so this second close must change
        // nothing. In the other row it is the step from chapters to the list.
        state.closeSubStage();
        QCOMPARE(int(state.stage), int(PickerStage::list));
    }

    void searchOpensFromAndClosesToTheList()
    {
        PassagePickerState state;
        state.openSearch();
        QCOMPARE(int(state.stage), int(PickerStage::search));
        state.closeSearch();
        QCOMPARE(int(state.stage), int(PickerStage::list));
    }

    void stageCountsAreLoadedOncePerBook()
    {
        PassagePickerState state;
        // True tells the caller to start a load; the state itself only marks it as pending and
        // waits for stageCountsLoaded or stageCountsFailed with the book's id.
        QVERIFY(state.openChapterStage(QStringLiteral("psalms")));
        QVERIFY(state.stageLoading);
        state.stageCountsLoaded(QStringLiteral("psalms"), kPsalmCounts);
        QVERIFY(!state.stageLoading);
        state.closeSubStage();

        // The same book again: no load and no progress ring, in either stage.
        QVERIFY(!state.openChapterStage(QStringLiteral("psalms")));
        QVERIFY(!state.stageLoading);
        QVERIFY(!state.openVerseStage(QStringLiteral("psalms"), 2, true));
        QVERIFY(!state.stageLoading);
        // The view is for chapter 2 and chapters count from 1, so it reads the second entry of {6,
        // 12, 8}, which is 12.
        QCOMPARE(state.stageView(sampleBooks()).numberCount, 12);

        // Another book loads, and the first book's late counts do not land on it.
        state.closeSubStage();
        state.closeSubStage();
        QVERIFY(state.openChapterStage(QStringLiteral("john")));
        QVERIFY(state.stageLoading);
        // The id no longer matches the open book, so this answer must neither end John's loading
        // nor replace the stored counts. If it were accepted, stageCounts would become {1}.
        state.stageCountsLoaded(QStringLiteral("psalms"), {1});
        QVERIFY(state.stageLoading);
        // Opening John leaves the Psalms counts in place, so the id stored beside them is what
        // tells whose counts they are.
        QCOMPARE(state.stageCountsBookId.value_or(QString()), QStringLiteral("psalms"));
        QCOMPARE(state.stageCounts, kPsalmCounts);
    }

    void aFailedStageLoadTriesAgain()
    {
        PassagePickerState state;
        // With no failed load there is nothing to retry, so the call returns false and the caller
        // starts no load.
        QVERIFY(!state.retryStageCounts());
        QVERIFY(state.openChapterStage(QStringLiteral("psalms")));
        state.stageCountsFailed(QStringLiteral("psalms"));
        QVERIFY(!state.stageLoading);
        QVERIFY(state.stageFailed);
        QVERIFY(state.stageView(sampleBooks()).failed);
        QVERIFY(state.retryStageCounts());
        QVERIFY(state.stageLoading);
        QVERIFY(!state.stageFailed);
        // Re-entering after a failure loads again too.
        state.stageCountsFailed(QStringLiteral("psalms"));
        state.closeSubStage();
        // A failure must not count as loaded: the same book asks for a load again, unlike after a
        // successful one, and the old failure flag is cleared.
        QVERIFY(state.openChapterStage(QStringLiteral("psalms")));
        QVERIFY(state.stageLoading);
        QVERIFY(!state.stageFailed);
    }

    void stageViews_data()
    {
        QTest::addColumn<bool>("chapters");
        QTest::addColumn<QString>("bookId");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("count");
        QTest::newRow("chapters") << true << "psalms" << 1 << "Psalms" << "Chapter" << 3;
        QTest::newRow("verses") << false << "psalms" << 3 << "Psalms 3" << "Verse" << 8;
        // Only three counts are loaded, so chapter 4 has no entry and the view shows 0 numbers
        // instead of reading past the end.
        QTest::newRow("verses past the counts") << false << "psalms" << 4 << "Psalms 4" << "Verse" << 0;
        // Chapter 0 would map to index -1, so it needs its own guard and also gives 0.
        QTest::newRow("verses of chapter 0") << false << "psalms" << 0 << "Psalms 0" << "Verse" << 0;
        // The title comes from the book list, so it is empty for an unknown id, while the chapter
        // count is just the number of loaded counts and stays 3.
        QTest::newRow("a book not in the list") << true << "judith" << 1 << "" << "Chapter" << 3;
    }

    void stageViews()
    {
        QFETCH(bool, chapters);
        QFETCH(QString, bookId);
        QFETCH(int, chapter);
        QFETCH(QString, title);
        QFETCH(QString, label);
        QFETCH(int, count);
        PassagePickerState state;
        if (chapters)
            (void)state.openChapterStage(bookId);
        else
            (void)state.openVerseStage(bookId, chapter, false);
        // The stage has to be opened first, since counts are accepted for the book that is open.
        state.stageCountsLoaded(bookId, kPsalmCounts);
        const PickerStageView view = state.stageView(sampleBooks());
        QCOMPARE(view.title, title);
        QCOMPARE(view.label, label);
        QCOMPARE(view.numberCount, count);
        QVERIFY(!view.loading);
    }

    void theExpandedBookCollapsesAndMoves()
    {
        PassagePickerState state;
        QVERIFY(state.selectBook(QStringLiteral("romans")));
        QVERIFY(state.inlineLoading);
        state.inlineCountsLoaded(QStringLiteral("romans"), {32, 29, 31, 25, 21, 23, 25, 39});
        state.selectChapter(8);
        // Chapter 8 takes the eighth count, 39. The result is optional, and -1 stands in for "no
        // value" because it cannot be a real verse count.
        QCOMPARE(state.selectedVerseCount().value_or(-1), 39);

        // Another book takes the grids; the first book's late counts are dropped.
        QVERIFY(state.selectBook(QStringLiteral("john")));
        // A chapter chosen in Romans must not survive the switch, or chapter 8 would be looked up
        // in John's counts.
        QVERIFY(!state.chosenChapter);
        state.inlineCountsLoaded(QStringLiteral("romans"), {1, 2});
        QVERIFY(state.inlineLoading);
        QVERIFY(state.inlineCounts.isEmpty());
        state.inlineCountsLoaded(QStringLiteral("john"), {51, 25, 36});
        QCOMPARE(state.inlineCounts.size(), 3);

        // Tapping it again collapses it.
        QVERIFY(!state.selectBook(QStringLiteral("john")));
        QVERIFY(!state.expandedBookId);
        QVERIFY(!state.chosenChapter);
        QVERIFY(!state.inlineLoading);
    }

    void aBookWhoseCountsFailedLoadsAgainOnTheNextTap()
    {
        PassagePickerState state;
        QVERIFY(state.selectBook(QStringLiteral("john")));
        state.inlineCountsFailed(QStringLiteral("john"));
        QVERIFY(state.inlineFailed);
        QVERIFY(!state.inlineLoading);
        // The book is still expanded after the failure, so a plain toggle would collapse it. The
        // failed state makes this tap a retry that keeps it open.
        QVERIFY(state.selectBook(QStringLiteral("john")));
        QCOMPARE(state.expandedBookId.value_or(QString()), QStringLiteral("john"));
        QVERIFY(state.inlineLoading);
        QVERIFY(!state.inlineFailed);
    }

    void selectedVerseCount_data()
    {
        // -1: no chapter chosen, or no count.
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("count");
        QTest::newRow("no chapter") << -1 << -1;
        QTest::newRow("first") << 1 << 51;
        QTest::newRow("last") << 3 << 36;
        QTest::newRow("past the end") << 4 << -1;
        QTest::newRow("zero") << 0 << -1;
    }

    void selectedVerseCount()
    {
        QFETCH(int, chapter);
        QFETCH(int, count);
        PassagePickerState state;
        (void)state.selectBook(QStringLiteral("john"));
        state.inlineCountsLoaded(QStringLiteral("john"), {51, 25, 36});
        // Only the -1 row skips the selection. The zero row does select chapter 0 and checks that
        // the lookup itself yields no count.
        if (chapter >= 0)
            state.selectChapter(chapter);
        QCOMPARE(state.selectedVerseCount().value_or(-1), count);
    }

    void searchStageHeight_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("topInset");
        QTest::addColumn<int>("keyboard");
        QTest::addColumn<int>("height");
        QTest::newRow("desktop") << 800 << 0 << 0 << 736;
        QTest::newRow("short") << 300 << 0 << 0 << 276;
        // The height does not drop below 240 here, even though that is more than the 200 window.
        QTest::newRow("tiny") << 200 << 0 << 0 << 240;
        QTest::newRow("top inset") << 800 << 80 << 0 << 712;
        // The keyboard takes its full height: 800 - 300 leaves 500, and the result is 8 less. The
        // top inset row likewise loses 80 + 8.
        QTest::newRow("keyboard") << 800 << 0 << 300 << 492;
    }

    void searchStageHeight()
    {
        QFETCH(int, window);
        QFETCH(int, topInset);
        QFETCH(int, keyboard);
        QFETCH(int, height);
        QCOMPARE(passagePickerSearchHeight(window, topInset, keyboard), height);
    }

    void theLocationCarriesTheTranslationAndAFreshFlash()
    {
        // Anchored at both ends, so the parameter order is fixed and no extra parameter may
        // appear. The flash number is captured, as its value depends on earlier calls.
        static const QRegularExpression shape(
            QStringLiteral("^/bible\\?book=john&chapter=3&verse=16&translation=kjv&flash=(\\d+)$"));
        const auto first = shape.match(bibleVerseLocation(QStringLiteral("john"), 3, 16, {.translationId = QStringLiteral("kjv")}));
        const auto second = shape.match(bibleVerseLocation(QStringLiteral("john"), 3, 16, {.translationId = QStringLiteral("kjv")}));
        QVERIFY(first.hasMatch());
        QVERIFY(second.hasMatch());
        // Each call raises the number by one, so two requests for the same verse give different
        // locations. Another call placed between the two matches would break this comparison.
        QCOMPARE(second.captured(1).toInt(), first.captured(1).toInt() + 1);
    }

    void booksWithACorpus_data()
    {
        QTest::addColumn<QString>("bookId");
        QTest::addColumn<bool>("has");
        QTest::newRow("psalms") << "psalms" << true;
        QTest::newRow("revelation") << "revelation" << true;
        // The id is matched without regard to case, so "John" finds the same corpus as "john".
        QTest::newRow("upper case") << "John" << true;
        QTest::newRow("tobit") << "tobit" << false;
        QTest::newRow("no book") << "" << false;
    }

    void booksWithACorpus()
    {
        QFETCH(QString, bookId);
        QFETCH(bool, has);
        QCOMPARE(BookTermScan::hasCorpus(bookId), has);
    }
};

LECTORIO_TEST(PassagePickerStateTest)

} // namespace passage_picker_state_test

#include "passage_picker_state_test.moc"
