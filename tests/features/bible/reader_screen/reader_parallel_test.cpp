/*
 * Drives the Bible reader with a second translation under the first and checks the rows it adds:
 * while text loads, once it arrives, after a failure, where a verse is lacking, where Hebrew
 * numbering differs, and when a mark is made. Most tests put a gate into the process-wide reader
 * sources, build a reader that copies its setup from the translation store, open a route, and then
 * let the pending loads finish. That order matters, because a load that starts after an opening
 * waits for the next one. A few tests skip the window and call the chapter cache or the row
 * builder directly.
 */
#include "support/booted_window.h"
#include "reader_screen_rig.h"

#include "features/reader_core/application/parallel_chapters.h"
#include "services/bible/reader/translation_store.h"
#include "features/reader_core/application/verse_token_assembly.h"
#include "features/reader_core/application/visible_verse_scopes.h"
#include "services/bible/sidecars/bible_paragraph_service.h"
#include "services/bible/sidecars/bible_quotation_service.h"
#include "services/bible/sidecars/bible_small_caps_service.h"
#include "features/bible/presentation/widgets/parallel_verse_row.h"
#include "features/bible/presentation/widgets/verse_flow_view.h"
#include "services/study/bible_study_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "shared/widgets/text/kit_text.h"
#include "support/settled_window.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QSignalSpy>
#include <algorithm>
#include <QTest>

#include <qcoro/qcorosignal.h>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Second-translation loads that finish only when the test opens the gate,
// on a clock the test moves.
class ChapterGate final : public QObject {
    Q_OBJECT
public:
    // Goes up before the load suspends, so a test can read it right after the reader or cache has
    // asked, without opening the gate.
    int requests = 0;
    // Stands in for the clock in milliseconds. It stays put unless a test moves it, so retry
    // delays are tested without real waiting.
    qint64 now = 0;
    // The answer the next opening gives: none fails the load.
    std::function<std::optional<QList<BibleVerseData>>(const QString &book, int chapter)> answer;

    // Resumes the loads waiting at this moment and no later ones. A load that starts afterwards
    // needs another opening, which is why some tests call this inside a polling loop.
    void open() { Q_EMIT opened(); }

    // The loaders hold the gate through a QPointer, so one called after the gate is gone fails the
    // load or reads time as 0 instead of touching a dead object. Paragraphs count as loaded from
    // the start, which keeps them out of the request count.
    ParallelChapterLoaders loaders()
    {
        QPointer<ChapterGate> gate = this;
        // The strings are taken by value because the coroutine outlives the call: references to
        // the caller's strings could dangle by the time the signal resumes it.
        return {.chapter = [gate](QString, QString book, int chapter) -> QCoro::Task<std::optional<QList<BibleVerseData>>> {
                    if (!gate)
                        co_return std::nullopt;
                    ++gate->requests;
                    co_await qCoro(gate.data(), &ChapterGate::opened);
                    // The answer is looked up after the wait, so a test may set or replace it
                    // while the load is pending. With none set, the load fails.
                    if (!gate || !gate->answer)
                        co_return std::nullopt;
                    // The answer gets the book and chapter of this request, so several pending
                    // chapters released by one opening each receive their own text.
                    co_return gate->answer(book, chapter);
                },
                .paragraphsLoaded = [](const QString &) { return true; },
                .loadParagraphs = [](QString) -> QCoro::Task<> { co_return; },
                .now = [gate] { return gate ? gate->now : 0; }};
    }

Q_SIGNALS:
    void opened();
};

// Swaps the parallel loaders in the shared default sources and puts the old sources back at the
// end. Tests declare the gate first, then this scope, then the reader, so destruction runs the
// other way: reader, sources, gate.
class SourcesScope final {
public:
    // The full set of sources is copied before one member is replaced, so the destructor can
    // restore it with a single assignment.
    explicit SourcesScope(ParallelChapterLoaders loaders) : _saved(defaultBibleScreenSources())
    {
        defaultBibleScreenSources().parallelChapters = std::move(loaders);
    }
    ~SourcesScope() { defaultBibleScreenSources() = _saved; }
    // A copy would restore the saved sources a second time, perhaps over those of a later scope.
    SourcesScope(const SourcesScope &) = delete;
    SourcesScope &operator=(const SourcesScope &) = delete;

private:
    BibleScreenSources _saved;
};

// Fetches the real WEB text straight from the Bible service, past the gate, so a gated answer can
// hold genuine verses.
QList<BibleVerseData> webChapter(const QString &book, int chapter)
{
    return runToEnd(BibleJsonService::instance().getChapterVerses(book, chapter, QStringLiteral("web")));
}

// Builds the setup step that a reader rig runs on its services: KJV as the reading text, the given
// one as second, parallel on. The name is captured by value because the step outlives this call.
std::function<void(AppServices &)> parallelWith(const QString &second)
{
    return [second](AppServices &services) {
        runToEnd(services.translationStore().setPair(QStringLiteral("kjv"), second));
        runToEnd(services.translationStore().setParallel(true));
    };
}

// Null when the verse has no tile or its tile has no second row. Tests look the row up again after
// a change, since a rebuild may replace the widget.
ParallelVerseRow *rowOf(ReaderRig &rig, int chapter, int verse)
{
    VerseTile *tile = rig.tile(chapter, verse);
    return tile ? tile->parallelRow() : nullptr;
}

// The second text's row under the title over the chapter's first verse, when there is one.
ParallelVerseRow *titleRowOf(ReaderRig &rig, int chapter)
{
    VerseTile *first = rig.tile(chapter, 1);
    if (!first)
        return nullptr;
    // Rows and tiles have different parents, so positions are compared in the screen's
    // coordinates.
    const int top = first->mapTo(rig.screen(), QPoint(0, 0)).y();
    ParallelVerseRow *title = nullptr;
    // Several chapters may have title rows, so the lowest one above verse 1 wins. With title rows
    // at 100 and 700 and the verse at 760, the row at 700 is chosen.
    for (ParallelVerseRow *row : rig.screen()->findChildren<ParallelVerseRow *>()) {
        const int y = row->mapTo(rig.screen(), QPoint(0, 0)).y();
        if (row->isVisible() && row->parentWidget()->objectName() == QLatin1String("ParallelTitleRow") && y < top
            && (!title || y > title->mapTo(rig.screen(), QPoint(0, 0)).y()))
            title = row;
    }
    return title;
}

// A Hebrew chapter of that many verses, each reading "h<chapter>.<verse>".
QList<BibleVerseData> numberedHebrew(int chapter, int count)
{
    // Chapter and number are both in the text, so a row shows by itself which verse it was paired
    // with: chapter 51, verse 3 reads "h51.3".
    QList<BibleVerseData> verses;
    for (int verse = 1; verse <= count; ++verse)
        verses.append({.number = verse, .text = QStringLiteral("h%1.%2").arg(chapter).arg(verse)});
    return verses;
}

// A Hebrew chapter whose verses read "a<verse> b<verse> c<verse> d<verse>".
QList<BibleVerseData> wordedHebrew(int count)
{
    // Four distinct words a verse make a marked range readable. Counting words from 0, words 1 to
    // 2 of verse 3 are "b3 c3".
    QList<BibleVerseData> verses;
    for (int verse = 1; verse <= count; ++verse)
        verses.append({.number = verse, .text = QStringLiteral("a%1 b%1 c%1 d%1").arg(verse)});
    return verses;
}

// What the reader's marks cover in a row: from the first marked character to the last.
QString markedText(const ParallelVerseRowData &data)
{
    if (data.marks.isEmpty())
        return {};
    // The span runs over the gaps between marked words, whatever order the marks come in. In "3
    // a3 b3 c3 d3", marks at 6 and 9 of length 2 give 6 to 11, which is "b3 c3".
    int first = data.marks.front().start;
    int end = first;
    for (const ParallelMarkedWord &word : data.marks) {
        first = std::min(first, word.start);
        end = std::max(end, word.start + word.length);
    }
    return data.text.mid(first, end - first);
}

// False also means that the verse has no tile, so a caller may ask about numbers past the
// chapter's end.
bool tileMarked(ReaderRig &rig, int chapter, int verse)
{
    VerseTile *tile = rig.tile(chapter, verse);
    if (!tile)
        return false;
    const QList<VerseFlowItem> &items = tile->data().items;
    // An item may carry no span list or an empty one; neither counts as marked.
    return std::any_of(items.cbegin(), items.cend(),
                       [](const VerseFlowItem &item) { return item.markSpans && !item.markSpans->isEmpty(); });
}

// The rows of the second text that draw a mark.
int markedRows(ReaderRig &rig)
{
    // Rows under a chapter title are the same widget type and are counted too, so a stray mark
    // there would show up in the total.
    int marked = 0;
    for (ParallelVerseRow *row : rig.screen()->findChildren<ParallelVerseRow *>())
        if (row->isVisible() && !row->data().marks.isEmpty())
            ++marked;
    return marked;
}

} // namespace

class ReaderParallelTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        warmBooks(QStringLiteral("kjv"), {"john", "genesis", "psalms", "malachi"});
        // John is enough for the WEB here; the test of marks warms the WEB's Psalms itself.
        warmBooks(QStringLiteral("web"), {"john"});
    }

    void rowsWaitThenShowTheSecondTranslation()
    {
        ChapterGate gate;
        gate.answer = [](const QString &book, int chapter) { return std::optional(webChapter(book, chapter)); };
        SourcesScope scope(gate.loaders());
        ReaderRig rig({1280, 800}, parallelWith(QStringLiteral("web")));
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=1")));
        // The gate is still shut, so this is the waiting state: the row already exists, with an
        // italic ellipsis in place of the text.
        ParallelVerseRow *row = rowOf(rig, 1, 1);
        QVERIFY(row);
        QCOMPARE(row->data().text, QStringLiteral("…"));
        QVERIFY(row->data().italic && row->data().font.italic());
        // One request serves the chapter, however many verse rows wait for it.
        QCOMPARE(gate.requests, 1);

        gate.open();
        // Italic type sets off placeholders and notices, so an upright row means that the verse
        // text has arrived. The row is looked up on each poll because its tile may be rebuilt.
        QTRY_VERIFY(rowOf(rig, 1, 1) && !rowOf(rig, 1, 1)->data().italic);
        row = rowOf(rig, 1, 1);
        const ParallelVerseRowData &data = row->data();
        QVERIFY2(data.text.startsWith(QStringLiteral("In the beginning was the Word")), qPrintable(data.text));
        QVERIFY(!data.font.italic());
        QCOMPARE(fontPixelSize(data.font), 16.0);
        QCOMPARE(data.colour, AppColors::textSecondary());
        QCOMPARE(data.lineHeight, 1.55);
        QCOMPARE(data.label, QStringLiteral("WEB"));
        QCOMPARE(fontPixelSize(data.labelFont), 9.5);
        QCOMPARE(data.labelFont.weight(), QFont::Bold);
        QCOMPARE(data.labelColour, AppColors::textMuted());
        // The spoken label starts with the translation's full name, not the short label. The
        // prefix up to the space after the colon takes 21 characters, and the first 9 of the verse
        // complete the 30.
        QCOMPARE(data.semanticLabel.left(30), QStringLiteral("World English Bible: In the be"));
        // Label in the number column 5 down; a 10 gap, the 2 px border, 10 more, then the text.
        VerseTile *tile = rig.tile(1, 1);
        QCOMPARE(data.labelWidth, tile->data().numberColumn);
        QCOMPARE(row->labelRect().top(), 5.0);
        // With a number column 24 wide, the border runs from 34 to 36 and the text starts at 46.
        QCOMPARE(row->borderRect().left(), data.labelWidth + 10.0);
        QCOMPARE(row->borderRect().width(), 2.0);
        QCOMPARE(row->textRect().left(), row->borderRect().right() + 10.0);
        // The row starts 4 below the verse's text, and the tile grew by it.
        QCOMPARE(row->y(), tile->flow()->geometry().bottom() + 1 + 4);
        // QRect's bottom() is the last pixel inside, hence the extra 1 in the check above: a flow
        // at 0 and 30 high ends at 29, and 29 + 1 + 4 puts the row at 34.
        QVERIFY(tile->height() >= row->geometry().bottom());
        QVERIFY(waitUntilSettled(*rig.view));
        QVERIFY(
            saveSettledShot(*rig.view, QStringLiteral("reader-parallel-kjv-web-john-1-gated.png")));

        // Numbers off: the label goes inline, in the same text.
        runToEnd(rig.services->readingPreferencesStore().setVerseNumbers(false));
        // A label width of 0 or less is how the row data says that there is no label column. The
        // change reaches the row through a rebuild, so the test polls for it.
        QTRY_VERIFY(rowOf(rig, 1, 1) && rowOf(rig, 1, 1)->data().labelWidth <= 0);
        QVERIFY(rowOf(rig, 1, 1)->data().text.startsWith(QStringLiteral("WEB  In the beginning was the Word, ")));
        QCOMPARE(rowOf(rig, 1, 1)->borderRect().left(), 0.0);
    }

    void aLoadedChapterLackingAVerseSaysSo()
    {
        ChapterGate gate;
        // Makes two different gaps in real text: verse 3 is absent from the list, while verse 4 is
        // present with empty text and a note.
        gate.answer = [](const QString &book, int chapter) {
            QList<BibleVerseData> verses = webChapter(book, chapter);
            verses.removeIf([](const BibleVerseData &verse) { return verse.number == 3; });
            for (BibleVerseData &verse : verses)
                if (verse.number == 4)
                    verse = {.number = 4, .text = QString(), .note = QStringLiteral("Some manuscripts lack this verse.")};
            return std::optional(verses);
        };
        SourcesScope scope(gate.loaders());
        ReaderRig rig({1280, 800}, parallelWith(QStringLiteral("web")));
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=1")));
        gate.open();
        // Polls on the text and not on the italics, because verse 4 stays italic after loading:
        // its note is shown in the same style as the ellipsis.
        QTRY_VERIFY(rowOf(rig, 1, 4) && rowOf(rig, 1, 4)->data().text != QStringLiteral("…"));
        QCOMPARE(rowOf(rig, 1, 4)->data().text, QStringLiteral("Some manuscripts lack this verse."));
        QVERIFY(rowOf(rig, 1, 4)->data().italic);
        // An absent verse has no note to show, so it gets the general wording. Verse 5 below shows
        // that its neighbours are untouched.
        QCOMPARE(rowOf(rig, 1, 3)->data().text, QStringLiteral("Not included in this edition."));
        QVERIFY(rowOf(rig, 1, 3)->data().italic);
        QVERIFY(!rowOf(rig, 1, 5)->data().italic);
    }

    void aFailedLoadWaitsAndIsRetried()
    {
        // No answer is set, so the first opening fails the load. The clock stands at 0 then, and
        // the 15 seconds are counted from there.
        ChapterGate gate;
        SourcesScope scope(gate.loaders());
        ReaderRig rig({1280, 800}, parallelWith(QStringLiteral("web")));
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=1")));
        QCOMPARE(gate.requests, 1);
        gate.open(); // no answer: the load fails
        drainQueuedWork();
        // A failed chapter reads as the edition lacking it, until it is asked for again.
        QTRY_COMPARE(rowOf(rig, 1, 1)->data().text, QStringLiteral("Not included in this edition."));
        QVERIFY(rowOf(rig, 1, 1)->data().italic);
        // A build within 15 s asks nothing again.
        gate.now = 14999;
        // Changing the font size is a way to make the reader build again, which is when a failed
        // chapter may be asked for once more.
        runToEnd(rig.services->readingPreferencesStore().setFontSize(18));
        // The row's text is one pixel smaller than the reading size, so 18 gives 17. Waiting for
        // it proves that the build has happened before the requests are counted.
        QTRY_COMPARE(fontPixelSize(rowOf(rig, 1, 1)->data().font), 17.0);
        QCOMPARE(gate.requests, 1);
        // The first build 15 s after the failure asks again, and the text fills in.
        gate.now = 15000;
        gate.answer = [](const QString &book, int chapter) { return std::optional(webChapter(book, chapter)); };
        runToEnd(rig.services->readingPreferencesStore().setFontSize(17));
        // The rebuild itself sends the second request. It must be pending before the gate opens,
        // or the opening would release nothing.
        QTRY_COMPARE(gate.requests, 2);
        gate.open();
        QTRY_VERIFY(rowOf(rig, 1, 1) && rowOf(rig, 1, 1)->data().text.startsWith(QStringLiteral("In the beginning")));
    }

    // A second text with none here (a pair kept from before) reads as the
    // edition lacking it under every verse, whatever the connection.
    void aSecondTextNotHereReadsAsNotIncluded()
    {
        // There is no gate here: the reader uses its default loaders, so the wait below gets a
        // longer limit than usual.
        ReaderRig rig({1280, 800}, parallelWith(QStringLiteral("nasb")));
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=1")));
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(rig, 1, 1) && rowOf(rig, 1, 1)->data().text != QStringLiteral("…"), 15000);
        for (const int verse : {1, 2, 3})
            QCOMPARE(rowOf(rig, 1, verse)->data().text, QStringLiteral("Not included in this edition."));
    }

    // Beside the Hebrew, each verse stands over the Hebrew verse its own
    // numbers name, which may be in another chapter; a psalm's Hebrew title
    // has its own row under the English title.
    void theHebrewPairsByItsOwnNumbers_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        // Verse 0 stands for the row under the chapter title.
        QTest::addColumn<int>("verse");
        QTest::addColumn<QString>("expected");
        QTest::newRow("psalm 51 title") << "psalms" << 51 << 0 << QStringLiteral("\u20661\u20132\u2069  h51.1 h51.2");
        // The two title verses push the psalm's numbers up by two, so English 1 meets Hebrew 3.
        // The row leads with the Hebrew number because it differs from the tile's.
        QTest::newRow("psalm 51:1") << "psalms" << 51 << 1 << "3  h51.3";
        QTest::newRow("psalm 51:2") << "psalms" << 51 << 2 << "4  h51.4";
        // A title of one Hebrew verse shifts the rest by one and shows no number of its own.
        QTest::newRow("psalm 3 title") << "psalms" << 3 << 0 << "h3.1";
        QTest::newRow("psalm 3:1") << "psalms" << 3 << 1 << "2  h3.2";
        QTest::newRow("psalm 3:8") << "psalms" << 3 << 8 << "9  h3.9";
        // The numbers agree here, so the row has no number in front.
        QTest::newRow("psalm 23:1") << "psalms" << 23 << 1 << "h23.1";
        // English Malachi 4 lies in Hebrew chapter 3, so the lead names the chapter as well: 4:1
        // is 3:19 and 4:6 is 3:24.
        QTest::newRow("malachi 4:1") << "malachi" << 4 << 1 << QStringLiteral("\u20663:19\u2069  h3.19");
        QTest::newRow("malachi 4:6") << "malachi" << 4 << 6 << QStringLiteral("\u20663:24\u2069  h3.24");
    }

    void theHebrewPairsByItsOwnNumbers()
    {
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(QString, expected);
        ChapterGate gate;
        // Answers for whichever chapter is asked, with 24 verses so that Hebrew 3:24 exists.
        gate.answer = [](const QString &, int at) { return std::optional(numberedHebrew(at, 24)); };
        SourcesScope scope(gate.loaders());
        ReaderRig rig({1280, 1600}, parallelWith(QStringLiteral("wlc")));
        QVERIFY(rig.open(QStringLiteral("/bible?book=%1&chapter=%2").arg(book).arg(chapter)));
        // Looked up on each poll, as an opening of the gate can change the rows.
        const auto row = [&] { return verse == 0 ? titleRowOf(rig, chapter) : rowOf(rig, chapter, verse); };
        // Each chapter asked for is answered, the Hebrew's other chapter as well.
        QTRY_VERIFY2((gate.open(), row() && !row()->data().italic),
                     qPrintable(row() ? row()->data().text : QStringLiteral("no row")));
        QCOMPARE(row()->data().text, expected);
        if (verse == 0)
            QCOMPARE(row()->data().label, QStringLiteral("WLC"));
        // The psalm whose title shares its first Hebrew verse has no title row of the Hebrew's.
        if (chapter == 23)
            QVERIFY(!titleRowOf(rig, 23));
    }

    // A mark shows in both columns, each in its own numbering: on the words it
    // was made on in one text and on the same words' verse in the other, and a
    // Hebrew title's mark on no English verse.
    void aMarkShowsInBothColumns_data()
    {
        // The reading and second texts are the two columns. The mark may be made in either of them
        // or in a third text that is not on screen.
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<QString>("madeIn");
        QTest::addColumn<int>("madeVerse");
        // The reading verse whose tile shows the mark, 0 for none.
        QTest::addColumn<int>("tileVerse");
        // The reading verse whose second-text row shows it, 0 for the row under the title.
        QTest::addColumn<int>("rowVerse");
        QTest::addColumn<QString>("rowWords");
        const auto row = [](const char *name, const QString &reading, const QString &second, const QString &book,
                            int chapter, const QString &madeIn, int madeVerse, int tileVerse, int rowVerse,
                            const QString &rowWords) {
            QTest::newRow(name) << reading << second << book << chapter << madeIn << madeVerse << tileVerse
                                << rowVerse << rowWords;
        };
        // English 51:1 is Hebrew 51:3, and the mark covers words 1 to 2, so the row shows "b3 c3".
        // The next case makes the same mark from the Hebrew side.
        row("kjv+wlc psalm 51 made in the kjv", "kjv", "wlc", "psalms", 51, "kjv", 1, 1, 1, "b3 c3");
        row("kjv+wlc psalm 51 made in the wlc", "kjv", "wlc", "psalms", 51, "wlc", 3, 1, 1, "b3 c3");
        // Hebrew 51:1 belongs to the title, so the mark shows in the title row and on no tile.
        row("kjv+wlc psalm 51 on the hebrew title", "kjv", "wlc", "psalms", 51, "wlc", 1, 0, 0, "b1 c1");
        // The WEB is in neither column, yet its verse 2 finds KJV 2 and Hebrew 4.
        row("kjv+wlc psalm 51 made in the web", "kjv", "wlc", "psalms", 51, "web", 2, 2, 2, "b4 c4");
        row("kjv+wlc psalm 3 made in the kjv", "kjv", "wlc", "psalms", 3, "kjv", 1, 1, 1, "b2 c2");
        row("kjv+wlc psalm 3 made in the wlc", "kjv", "wlc", "psalms", 3, "wlc", 9, 8, 8, "b9 c9");
        row("web+wlc psalm 51 made in the web", "web", "wlc", "psalms", 51, "web", 1, 1, 1, "b3 c3");
        row("web+wlc psalm 51 made in the wlc", "web", "wlc", "psalms", 51, "wlc", 4, 2, 2, "b4 c4");
        row("web+wlc psalm 3 made in the kjv", "web", "wlc", "psalms", 3, "kjv", 2, 2, 2, "b3 c3");
        // In "For God so loved", words 1 to 2 counted from 0 are "God so". Both editions use these
        // words and this number.
        row("kjv+web john 3 made in the kjv", "kjv", "web", "john", 3, "kjv", 16, 16, 16, "God so");
        row("kjv+web john 3 made in the web", "kjv", "web", "john", 3, "web", 16, 16, 16, "God so");
        row("kjv+wlc psalm 23 numbered alike", "kjv", "wlc", "psalms", 23, "kjv", 1, 1, 1, "b1 c1");
    }

    void aMarkShowsInBothColumns()
    {
        QFETCH(QString, reading);
        QFETCH(QString, second);
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(QString, madeIn);
        QFETCH(int, madeVerse);
        QFETCH(int, tileVerse);
        QFETCH(int, rowVerse);
        QFETCH(QString, rowWords);
        warmBooks(QStringLiteral("web"), {"psalms", "john"});
        ChapterGate gate;
        // The WEB gets its real chapter, because the expected words come from it; the Hebrew cases
        // get the numbered four-word verses.
        gate.answer = [second](const QString &at, int chapterAt) {
            return std::optional(second == QLatin1String("web") ? webChapter(at, chapterAt) : wordedHebrew(24));
        };
        SourcesScope scope(gate.loaders());
        ReaderRig rig({1280, 1600}, [reading, second](AppServices &services) {
            runToEnd(services.translationStore().setPair(reading, second));
            runToEnd(services.translationStore().setParallel(true));
            // The study store is initialized during setup, since the mark is added to it later
            // through the same services.
            runToEnd(BibleStudyStoreLifecycle::initialize(&services.bibleStudyStore()));
        });
        // The route needs a real verse, so the title case, row 0, opens at verse 1.
        const int shownVerse = std::max(1, rowVerse);
        QVERIFY(rig.open(QStringLiteral("/bible?book=%1&chapter=%2&verse=%3&translation=%4")
                             .arg(book)
                             .arg(chapter)
                             .arg(shownVerse)
                             .arg(reading)));
        const auto shownRow = [&] { return rowVerse == 0 ? titleRowOf(rig, chapter) : rowOf(rig, chapter, rowVerse); };
        QTRY_VERIFY2((gate.open(), shownRow() && !shownRow()->data().italic),
                     qPrintable(shownRow() ? shownRow()->data().text : QStringLiteral("no row")));

        // The mark is added after the row has loaded, so it must reach a reader already on screen.
        // The selection gives the verse by its number in the translation it was made in; its word
        // indexes count from 0 and include the last.
        runToEnd(rig.services->bibleStudyStore().addReaderMark(
            std::nullopt, book, chapter, 0, QStringLiteral("#0E9490"), false, std::nullopt,
            TextSelection{.verseIndex = madeVerse, .startWordIndex = 1, .endWordIndex = 2}, madeIn,
            MarkupType::highlight));
        QTRY_COMPARE(markedText(shownRow()->data()), rowWords);
        // Exactly one row may show it, so a mark that also landed on the same number in the other
        // text's counting would fail here.
        QCOMPARE(markedRows(rig), 1);
        if (tileVerse > 0)
            QVERIFY(tileMarked(rig, chapter, tileVerse));
        // Looks for spill onto the first eight tiles. For Psalm 51, this catches a Hebrew verse 3
        // wrongly drawn on English verse 3.
        for (int verse = 1; verse <= 8; ++verse)
            if (verse != tileVerse)
                QVERIFY2(!tileMarked(rig, chapter, verse), qPrintable(QString::number(verse)));
    }

    void aChapterThatIsNotThereSaysWhy_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QString>("text");
        QTest::newRow("loading") << false << false << false << QStringLiteral("…");
        // Being offline changes nothing while a load is still pending; the connection matters once
        // the load has failed.
        QTest::newRow("loading offline") << false << false << true << QStringLiteral("…");
        QTest::newRow("failed online") << false << true << false << QStringLiteral("Not included in this edition.");
        QTest::newRow("failed offline") << false << true << true << QStringLiteral("Unavailable offline.");
        // A loaded chapter outranks both flags: its lack of the verse is a fact about the edition,
        // so neither failure nor connection is blamed.
        QTest::newRow("loaded without the verse") << true << true << true
                                                  << QStringLiteral("Not included in this edition.");
    }

    void aChapterThatIsNotThereSaysWhy()
    {
        QFETCH(bool, loaded);
        QFETCH(bool, failed);
        QFETCH(bool, offline);
        QFETCH(QString, text);
        // An empty map stands for a chapter that loaded without the verse; a null pointer from the
        // lookup below means that no chapter is there.
        const QMap<int, BibleVerseData> empty;
        VisibleVerseScopes scopes;
        VerseTokenAssembly assembly(scopes, BibleParagraphService::instance(), BibleQuotationService::instance(),
                                    BibleSmallCapsService::instance(), {});
        const ParallelVerseRowData data = parallelVerseRowData(
            {.translationId = QStringLiteral("bsb"), .bookId = QStringLiteral("john"), .chapter = 3, .verse = 16,
             .places = {{3, 16}}, .labelWidth = 24, .loadFailed = failed, .offline = offline},
            [&](int) { return loaded ? &empty : nullptr; }, assembly);
        QCOMPARE(data.text, text);
        QVERIFY(data.italic);
        QVERIFY(data.semanticLabel.endsWith(text));
    }

    void theCacheRetriesAtOnceWhenTheConnectionReturns()
    {
        ChapterGate gate;
        ParallelChapterCache cache(gate.loaders());
        QSignalSpy changed(&cache, &ParallelChapterCache::changed);
        // Asking is what starts the load: the call returns null at once and leaves the chapter
        // loading.
        QVERIFY(!cache.versesFor("web", "john", 1));
        QVERIFY(cache.isLoading(ParallelChapterCache::keyFor("web", "john", 1)));
        gate.open();
        // A failed load reports a change too, so that a waiting view can swap its ellipsis for a
        // notice.
        QTRY_COMPARE(changed.count(), 1);
        QVERIFY(cache.hasFailed(ParallelChapterCache::keyFor("web", "john", 1)));
        // The clock has not moved since the failure, so asking again returns null and sends no
        // request.
        QVERIFY(!cache.versesFor("web", "john", 1));
        QCOMPARE(gate.requests, 1);
        gate.answer = [](const QString &book, int chapter) { return std::optional(webChapter(book, chapter)); };
        // Skips the remaining delay and asks for the failed chapter itself, with no further call
        // to versesFor.
        cache.connectionReturned();
        QCOMPARE(gate.requests, 2);
        gate.open();
        QTRY_COMPARE(changed.count(), 2);
        const QMap<int, BibleVerseData> *verses = cache.versesFor("web", "john", 1);
        QVERIFY(verses);
        // John 1 has 51 verses. Reading them from the cache sends nothing, so the request count
        // below stays at 2.
        QCOMPARE(verses->size(), 51);
        QCOMPARE(gate.requests, 2);
    }

    void aLoadFinishingAfterTheReaderClosedChangesNothing()
    {
        ChapterGate gate;
        gate.answer = [](const QString &book, int chapter) { return std::optional(webChapter(book, chapter)); };
        auto cache = std::make_unique<ParallelChapterCache>(gate.loaders());
        QVERIFY(!cache->versesFor("web", "john", 1));
        // The cache goes while its load is still suspended, and the gate opens after that. The
        // resumed load must finish without reaching the cache it was started for.
        cache.reset();
        gate.open();
        drainQueuedWork();
        QCOMPARE(gate.requests, 1);
    }

    void aRightToLeftSecondTranslationBesideItsLabel()
    {
        ChapterGate gate;
        gate.answer = [](const QString &, int) {
            return std::optional(QList<BibleVerseData>{
                {.number = 1, .text = QString::fromUtf8("בְּרֵאשִׁית בָּרָא אֱלֹהִים אֵת הַשָּׁמַיִם וְאֵת הָאָרֶץ")},
                {.number = 2, .text = QString::fromUtf8("וְהָאָרֶץ הָיְתָה תֹהוּ וָבֹהוּ")}});
        };
        SourcesScope scope(gate.loaders());
        ReaderRig rig({1280, 800}, parallelWith(QStringLiteral("wlc")));
        QVERIFY(rig.open(QStringLiteral("/bible?book=genesis&chapter=1")));
        gate.open();
        QTRY_VERIFY(rowOf(rig, 1, 2) && !rowOf(rig, 1, 2)->data().italic);
        ParallelVerseRow *row = rowOf(rig, 1, 2);
        QCOMPARE(row->data().label, QStringLiteral("WLC"));
        // The data says which way the text reads, while the widget check below says how the row
        // was laid out; they part ways once the label column goes.
        QVERIFY(row->data().rightToLeft);
        QVERIFY(row->laidOutRightToLeft());
        // The reading translation stays left to right.
        QVERIFY(!rig.tile(1, 2)->flow()->rightToLeft());
        // Without the label column the text is not turned.
        runToEnd(rig.services->readingPreferencesStore().setVerseNumbers(false));
        QTRY_VERIFY(rowOf(rig, 1, 2) && rowOf(rig, 1, 2)->data().labelWidth <= 0);
        QVERIFY(!rowOf(rig, 1, 2)->laidOutRightToLeft());
    }

    void kjvWithWebRowsOnScreen()
    {
        // Runs on the default loaders instead of a gate, so the WEB text travels the ordinary path
        // into the rows.
        ReaderRig rig({1280, 800}, parallelWith(QStringLiteral("web")));
        QVERIFY(rig.open(QStringLiteral("/bible?book=john&chapter=1")));
        QTRY_VERIFY(rowOf(rig, 1, 1) && !rowOf(rig, 1, 1)->data().italic);
        QVERIFY(waitUntilSettled(*rig.view));
        QVERIFY(saveSettledShot(*rig.view, QStringLiteral("reader-parallel-kjv-web-john-1-1280x800.png")));
    }
};

LECTORIO_TEST(ReaderParallelTest)
#include "reader_parallel_test.moc"
