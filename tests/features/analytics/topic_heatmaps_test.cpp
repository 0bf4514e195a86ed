// The topic heatmap by book and the topics × reference types heatmap: their
// counts over hand-made stores and the real KJV index, the cells' tints,
// the cards' states and the sheet of a cell's links.

#include "features/analytics/application/topic_book_heatmap.h"
#include "features/analytics/application/topic_reference_grid.h"
#include "features/analytics/presentation/widgets/topic_heatmap.h"
#include "features/analytics/presentation/widgets/topic_heatmap_painter.h"
#include "features/analytics/presentation/widgets/topic_reference_heatmap.h"
#include "features/analytics/presentation/widgets/topic_reference_sheet.h"
#include "platform/motion_preference.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "support/analytics_study_fixture.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/bible_theme_palette.h"
#include "theme/colour_blend.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <stdexcept>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The load must run to its end before the index is fetched. The reference comes from the service
// singleton, so tests can pass it straight into the builders without keeping a copy.
const BibleIndex &kjvIndex()
{
    runToEnd(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")));
    return BibleJsonService::instance().getBibleIndex(QStringLiteral("kjv"));
}

// Chapter and verse are always 1:1, whatever the id says. The heatmap takes the book from the id,
// so only tests that read the printed reference need to set a real one.
BiblePassage heatmapPassage(const QString &id, const QString &bookName)
{
    BiblePassage passage;
    passage.id = id;
    passage.reference = BibleReference{bookName, 1, 1, std::nullopt};
    return passage;
}

// The passage count is set by hand and is not derived from any passages a test adds. It decides
// the ranking of topics, so a test can choose who gets a row independently of the counted cells.
Topic heatmapTopic(const QString &id, int passageCount, const QString &color = QStringLiteral("#3F7FD9"))
{
    return Topic{.id = id, .name = id, .color = color, .passageCount = passageCount};
}

// Gives -1 for a book that is not in the map, as topicRow does for a topic without a row. Check
// for that before using the result as a cell position.
int bookColumn(const TopicBookHeatmap &map, const QString &bookId) { return int(map.bookIds.indexOf(bookId)); }

int topicRow(const TopicBookHeatmap &map, const QString &topicId)
{
    for (int i = 0; i < map.topTopics.size(); ++i)
        if (map.topTopics[i].id == topicId)
            return i;
    return -1;
}

// A book list that fails until told otherwise, counting its requests.
struct FailingKjv {
    BibleIndex index;
    bool loaded = false;
    bool succeed = false;
    int requests = 0;

    // Runs as far as it can on the call itself, so the counter is up to date at once; the failure
    // stays in the task until it is awaited. Taking a pointer parameter keeps the coroutine
    // independent of the lambda that started it.
    static QCoro::Task<> attempt(FailingKjv *kjv)
    {
        ++kjv->requests;
        if (!kjv->succeed)
            throw std::runtime_error("index missing");
        kjv->loaded = true;
        co_return;
    }
    // The returned functions point back to this object, which must therefore outlive the card and
    // must not be moved.
    KjvIndexAccess access()
    {
        return {.loadedIndex = [this]() -> const BibleIndex * { return loaded ? &index : nullptr; },
                .load = [this] { return attempt(this); }};
    }
};

// The number becomes the id, by which the ordering test recognises its links. Creation time
// defaults to 0, which is enough wherever order does not matter.
ReferenceLink gridLink(int n, const QString &from, const QString &to, ReferenceType type, qint64 createdAt = 0)
{
    ReferenceLink link;
    link.id = QStringLiteral("link_%1").arg(n);
    link.fromPassageId = from;
    link.toPassageId = to;
    link.type = type;
    link.createdAt = createdAt;
    return link;
}

// Null when the window has no sheet among its descendants, so the same call serves to wait for a
// sheet to open, to prove that none did, and to wait until it is gone.
ModalSheet *shownSheet(QWidget &window) { return window.findChild<ModalSheet *>(); }

} // namespace

class TopicBookHeatmapTest final : public QObject {
    Q_OBJECT
private slots:
    // The painted cells are compared with AppColors values, and the palette is shared by the
    // process, so it is fixed before the first test runs.
    void initTestCase() { AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("cathedral"))); }

    void booksStandInCanonOrderWithTheirKjvNames()
    {
        const TopicBookHeatmap map = buildTopicBookHeatmap({heatmapTopic("a", 1)}, {}, {}, kjvIndex());
        QCOMPARE(map.bookIds.size(), 66);
        QCOMPARE(map.bookIds.first(), QStringLiteral("genesis"));
        QCOMPARE(map.bookIds.last(), QStringLiteral("revelation"));
        QCOMPARE(map.bookNames.at(bookColumn(map, "song-of-solomon")), QStringLiteral("Song of Solomon"));
        // Only cells with something in them are stored; a cell without passages has no entry.
        QVERIFY(map.counts.isEmpty());
        // The maximum is at least 1 even with no passages, which keeps the division in the cell
        // tint defined.
        QCOMPARE(map.maxCount, 1);
    }

    // The displayed names differ on purpose: "Song of Songs" and "Psalm" would match no KJV book
    // name, but the ids lead to the right columns.
    void passagesCountUnderTheBookTheirIdNames()
    {
        const QList<BiblePassage> passages{
            heatmapPassage("romans_8_28", "Romans"),
            heatmapPassage("song-of-solomon_2_4", "Song of Songs"),   // named by another translation
            heatmapPassage("psalms_23_1", "Psalm"),
            heatmapPassage("tobit_4_7", "Tobit"),                      // no KJV book
            heatmapPassage("romans_5_8", "Romans"),
        };
        // Faith is listed twice for romans_8_28 and must count once for that passage.
        const PassageTopicMap topics{{"romans_8_28", {"faith", "grace", "faith"}}, {"song-of-solomon_2_4", {"love"}},
                                     {"psalms_23_1", {"faith"}},                   {"tobit_4_7", {"faith"}},
                                     {"romans_5_8", {"faith"}}};
        const TopicBookHeatmap map = buildTopicBookHeatmap(
            {heatmapTopic("faith", 4), heatmapTopic("grace", 2), heatmapTopic("love", 1)}, passages, topics, kjvIndex());
        const int romans = bookColumn(map, "romans");
        // One from 8:28, despite the doubled entry, and one from 5:8.
        QCOMPARE(map.count(romans, topicRow(map, "faith")), 2);
        QCOMPARE(map.count(romans, topicRow(map, "grace")), 1);
        QCOMPARE(map.count(bookColumn(map, "song-of-solomon"), topicRow(map, "love")), 1);
        QCOMPARE(map.count(bookColumn(map, "psalms"), topicRow(map, "faith")), 1);
        int total = 0;
        for (int value : map.counts)
            total += value;
        // Romans gives 2 + 1, the Song 1 and Psalms 1. A sixth would mean that the Tobit passage
        // had slipped into some column.
        QCOMPARE(total, 5);
        QCOMPARE(map.maxCount, 2);
    }

    void elevenTopicsLeaveOutTheLeastUsed()
    {
        QList<Topic> topics;
        // Nine topics have 5 passages and t3 has 1, so t3 sinks to the tenth and last row although
        // it stands fourth in the store.
        for (int i = 0; i < 10; ++i)
            topics.push_back(heatmapTopic(QStringLiteral("t%1").arg(i), i == 3 ? 1 : 5));
        topics.push_back(heatmapTopic(QStringLiteral("last"), 1));
        const QList<BiblePassage> passages{heatmapPassage("john_1_1", "John")};
        const PassageTopicMap carried{{"john_1_1", {"t3", "last", "t0"}}};
        const TopicBookHeatmap map = buildTopicBookHeatmap(topics, passages, carried, kjvIndex());
        QCOMPARE(map.topTopics.size(), 10);
        // t3 and "last" tie with 1 passage: the earlier in store order keeps its row.
        QCOMPARE(map.topTopics.last().id, QStringLiteral("t3"));
        QCOMPARE(topicRow(map, "last"), -1);
        // The passage carries three topics, but "last" has no row and so adds no cell; t3 and t0
        // remain.
        QCOMPARE(map.counts.size(), 2);
    }

    void cellTints_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("maxCount");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<bool>("onStrongFill");
        // Opacity runs from 0.2 to 1 as 0.2 + 0.8 × count ÷ largest: 3 ÷ 5 gives 0.68, 4 ÷ 5 gives
        // 0.84. The change to the strong-fill colour for the number lies between these two rows.
        QTest::newRow("3 of 5") << 3 << 5 << 0.68 << false;
        QTest::newRow("4 of 5") << 4 << 5 << 0.84 << true;
        QTest::newRow("1 of 1") << 1 << 1 << 1.0 << true;
    }
    void cellTints()
    {
        QFETCH(int, count);
        QFETCH(int, maxCount);
        QFETCH(double, opacity);
        QFETCH(bool, onStrongFill);
        // qFuzzyCompare is relative and unsuited to comparisons with 0; the expected opacities
        // here all lie well above it.
        QVERIFY(qFuzzyCompare(heatmapCellOpacity(count, maxCount), opacity));
        QCOMPARE(heatmapCountOnStrongFill(count, maxCount), onStrongFill);
    }

    void paintedCellsTakeTheirTint()
    {
        const QList<BiblePassage> passages{heatmapPassage("genesis_1_1", "Genesis"), heatmapPassage("genesis_1_2", "Genesis"),
                                           heatmapPassage("genesis_1_3", "Genesis"), heatmapPassage("genesis_1_4", "Genesis"),
                                           heatmapPassage("exodus_1_1", "Exodus")};
        PassageTopicMap carried;
        for (const BiblePassage &p : passages)
            carried.insert(p.id, {"a"});
        TopicHeatmapCanvas canvas;
        canvas.setHeatmap(buildTopicBookHeatmap({heatmapTopic("a", 5, "#D9466F"), heatmapTopic("b", 1)}, passages, carried,
                                                kjvIndex()));
        // 66 columns of 80 plus 140 make 5420, and 2 rows of 36 plus 140 make 212.
        QCOMPARE(canvas.size(), QSize(5420, 212));
        QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(AppColors::background());
        // DrawChildren without DrawWindowBackground keeps Qt from painting the widget's own
        // background, so the colour filled in above is what shows through translucent cells.
        canvas.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        const HeatmapGeometry geometry;
        const QColor solid(0xD9, 0x46, 0x6F);
        const auto pixelIn = [&](int book, int topic) {
            // Samples 8 pixels in from the cell's corner, clear of its edge.
            return image.pixelColor(geometry.cellRect(book, topic).topLeft().toPoint() + QPoint(8, 8));
        };
        // Blending in a premultiplied 8-bit image rounds each channel, so a difference of up to 2
        // is accepted.
        const auto near = [](const QColor &a, const QColor &b) {
            return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 && std::abs(a.blue() - b.blue()) <= 2;
        };
        // Genesis holds 4 of a's passages (the largest count): full tint; Exodus 1: 1 / 4 × 0.8 + 0.2.
        QVERIFY(near(pixelIn(0, 0), solid));
        QVERIFY(near(pixelIn(1, 0), compositeOver(withAlpha(solid, 0.4), AppColors::background())));
        // Cells with a count of 0 take the plain surface colour and not the lowest tint of 0.2.
        // Topic b, which no passage carries, shows the same in its Genesis cell.
        QVERIFY(near(pixelIn(2, 0), AppColors::surface()));
        QVERIFY(near(pixelIn(0, 1), AppColors::surface()));
    }
};

class TopicHeatmapCardTest final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("cathedral"))); }

    void withoutTopicsTheEmptyCardShowsAtOnce()
    {
        EmptyAnalyticsStudy study;
        FailingKjv kjv;
        TopicHeatmap card(study.store, kjv.access());
        QCOMPARE(card.view(), TopicHeatmap::View::empty);
        QCOMPARE(card.message(), QStringLiteral("No topic data available. Add topics to passages to see the heatmap."));
        // Topics are checked before the index: without any, the card settles on its empty state
        // and never requests the Bible data.
        QCOMPARE(kjv.requests, 0);
    }

    void aFailingIndexShowsTheErrorAndIsAskedAgainLater()
    {
        EmptyAnalyticsStudy study;
        study.put([](BibleStudySnapshot &s) { s.topics = {heatmapTopic("a", 1)}; });
        FailingKjv kjv;
        TopicHeatmap card(study.store, kjv.access());
        // Polls instead of comparing once, so the check does not depend on when the card takes in
        // the failed load.
        QTRY_COMPARE(card.view(), TopicHeatmap::View::loadFailed);
        QCOMPARE(card.message(), QStringLiteral("Unable to load Bible data."));
        QCOMPARE(kjv.requests, 1);
        // A failed load touches only the card; the study's topics are left as they were.
        QCOMPARE(study.store.topics().size(), 1);
        // The next look at the study asks again; the index now loads but holds no passage's book.
        kjv.succeed = true;
        // Any change of the store makes the card look again. There is no retry button in this
        // path, and the second request is counted below.
        study.put([](BibleStudySnapshot &s) { s.topics.push_back(heatmapTopic("b", 1)); });
        QTRY_COMPARE(card.view(), TopicHeatmap::View::empty);
        QCOMPARE(kjv.requests, 2);
    }

    void theFixtureChartsTenTopicsOverSixtySixBooks()
    {
        AnalyticsStudyFixture fixture;
        fixture.load();
        TopicHeatmap card(fixture.store, bibleJsonKjvIndex(BibleJsonService::instance()));
        QCOMPARE(card.view(), TopicHeatmap::View::chart);
        QCOMPARE(card.subtitle(), QStringLiteral("10 topics • 66 books"));
        // 66 × 80 + 140 = 5420 wide and 10 × 36 + 140 = 500 high: the canvas grows with the number
        // of rows and columns.
        QCOMPARE(card.canvas()->size(), QSize(66 * 80 + 140, 10 * 36 + 140));
        // Romans 8:28-30 carries faith, grace and love: one in each of their rows.
        const TopicBookHeatmap &map = card.canvas()->heatmap();
        const int romans = bookColumn(map, "romans");
        for (const char *topic : {"faith", "grace", "love"})
            QVERIFY2(map.count(romans, topicRow(map, topic)) >= 1, topic);
        // Tobit is no KJV book.
        QCOMPARE(map.bookIds.indexOf("tobit"), -1);
    }
};

class TopicReferenceGridTest final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("cathedral")));
        // The switch is shared by the process. It spares the sheet test the opening and closing
        // animations, and cleanupTestCase turns them back on for the test classes that follow.
        MotionPreference::instance().setAnimationsDisabled(true);
    }
    void cleanupTestCase() { MotionPreference::instance().setAnimationsDisabled(false); }

    void cellOpacity_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("maxCell");
        QTest::addColumn<double>("opacity");
        // Opacity is 0.2 + 0.75 × count ÷ largest, with the ratio held to 1: 2 ÷ 4 gives 0.575,
        // and 6 ÷ 4 still gives 0.95. A largest count of 0 yields the base 0.2 without dividing.
        QTest::newRow("2 of 4") << 2 << 4 << 0.575;
        QTest::newRow("4 of 4") << 4 << 4 << 0.95;
        QTest::newRow("above the largest") << 6 << 4 << 0.95;
        QTest::newRow("no largest") << 3 << 0 << 0.2;
    }
    void cellOpacity()
    {
        QFETCH(int, count);
        QFETCH(int, maxCell);
        QFETCH(double, opacity);
        QVERIFY(qFuzzyCompare(gridCellOpacity(count, maxCell), opacity));
    }

    void aLinkCountsOncePerTopicItTouches()
    {
        using T = ReferenceType;
        const PassageTopicMap carried{{"p1", {"a"}}, {"p2", {"a"}}, {"p3", {"b"}}};
        // Link 1 has topic a at both ends and still counts once for it. Link 2 counts for a and
        // for b. Link 3 starts at a passage without topics, so only its b end counts.
        const TopicReferenceGrid grid = buildTopicReferenceGrid(
            {heatmapTopic("a", 2), heatmapTopic("b", 1)},
            {gridLink(1, "p1", "p2", T::typology), gridLink(2, "p1", "p3", T::typology), gridLink(3, "gone", "p3", T::echo)},
            carried);
        QCOMPARE(grid.count("a", T::typology), 2);
        QCOMPARE(grid.count("b", T::typology), 1);
        QCOMPARE(grid.count("b", T::echo), 1);
        QCOMPARE(grid.count("a", T::echo), 0);
        // The largest is a × typology, from links 1 and 2.
        QCOMPARE(grid.maxCell, 2);
        QCOMPARE(grid.columnTypes, (QList<ReferenceType>{T::typology, T::echo}));
    }

    void theEightMostUsedTypesAreColumns()
    {
        using T = ReferenceType;
        // Support and typology occur twice and lead. The other eight types occur once and keep the
        // order of first appearance, so six of them fit and quotation and related are left out.
        const QList<ReferenceType> order{T::echo,    T::contrast, T::allusion, T::parallel, T::example,
                                         T::wordStudy, T::quotation, T::related, T::support, T::typology,
                                         T::support, T::typology};
        QList<ReferenceLink> links;
        int n = 0;
        for (ReferenceType type : order)
            links.push_back(gridLink(++n, "p1", "p2", type));
        const TopicReferenceGrid grid = buildTopicReferenceGrid({heatmapTopic("a", 1)}, links, {{"p1", {"a"}}});
        QCOMPARE(grid.columnTypes, (QList<ReferenceType>{T::support, T::typology, T::echo, T::contrast, T::allusion,
                                                         T::parallel, T::example, T::wordStudy}));
    }

    void theLargestCellMayLieOutsideTheShownRows()
    {
        QList<Topic> topics;
        // Passage counts fall from 9 to 1, so t8 is ranked ninth and gets no row, yet it owns the
        // five links added below.
        for (int i = 0; i < 9; ++i)
            topics.push_back(heatmapTopic(QStringLiteral("t%1").arg(i), 9 - i));
        QList<ReferenceLink> links;
        for (int i = 0; i < 5; ++i)
            links.push_back(gridLink(i, "ninth", QStringLiteral("x%1").arg(i), ReferenceType::parallel));
        links.push_back(gridLink(9, "first", "y", ReferenceType::parallel));
        const TopicReferenceGrid grid = buildTopicReferenceGrid(topics, links, {{"ninth", {"t8"}}, {"first", {"t0"}}});
        QCOMPARE(grid.rowTopics.size(), 8);
        QCOMPARE(grid.maxCell, 5);
        // The scale includes topics without a row: t0 has 1 of 5, an opacity of 0.2 + 0.75 × 0.2 =
        // 0.35. The strongest tint may therefore be missing from the visible grid.
        QVERIFY(gridCellOpacity(grid.count("t0", ReferenceType::parallel), grid.maxCell) < 0.95);
    }

    void aCellsLinksComeNewestFirst()
    {
        using T = ReferenceType;
        // A link belongs to the cell if either end carries the topic, so link 2 counts through its
        // target. Link 3 has another type, and link 5 touches p1 at neither end, although it is
        // the newest.
        const QList<ReferenceLink> links{gridLink(1, "p1", "p2", T::echo, 100), gridLink(2, "p2", "p1", T::echo, 300),
                                         gridLink(3, "p3", "p1", T::typology, 500), gridLink(4, "p1", "p3", T::echo, 300),
                                         gridLink(5, "p3", "p4", T::echo, 900)};
        QStringList ids;
        for (const ReferenceLink &link : referencesForCell(links, {{"p1", {"a"}}}, "a", T::echo))
            ids.push_back(link.id);
        // Links 2 and 4 share the time 300 and keep their order in the list; link 1, with 100,
        // comes last.
        QCOMPARE(ids, (QStringList{"link_2", "link_4", "link_1"}));
    }

    void withoutLinksOrTopicsTheEmptyCardShows()
    {
        EmptyAnalyticsStudy study;
        study.put([](BibleStudySnapshot &s) { s.topics = {heatmapTopic("a", 1)}; });
        TopicReferenceHeatmap card(study.store);
        QVERIFY(card.showsEmptyCard());
        study.put([](BibleStudySnapshot &s) {
            s.topics.clear();
            s.references = {gridLink(1, "p1", "p2", ReferenceType::echo)};
        });
        QVERIFY(card.showsEmptyCard());
        // put changes the snapshot that is already there, so the link from the step before remains
        // and now meets a topic.
        study.put([](BibleStudySnapshot &s) { s.topics = {heatmapTopic("a", 1)}; });
        QVERIFY(!card.showsEmptyCard());
        // Neither end of the link carries the topic, so every cell is 0, but the type still gets
        // its column: columns come from the links themselves.
        QCOMPARE(card.subtitle(), QStringLiteral("1 topics • 1 types"));
    }

    void aCellOfThreeOpensItsLinksAndAnEmptyCellNothing()
    {
        using T = ReferenceType;
        EmptyAnalyticsStudy study;
        study.put([](BibleStudySnapshot &s) {
            BiblePassage john = heatmapPassage("john_3_16", "John");
            john.reference = BibleReference{QStringLiteral("John"), 3, 16, std::nullopt};
            BiblePassage romans = heatmapPassage("romans_5_8", "Romans");
            romans.reference = BibleReference{QStringLiteral("Romans"), 5, 8, std::nullopt};
            s.passages = {john, romans};
            s.topics = {heatmapTopic("love", 2, "#D9466F"), heatmapTopic("faith", 1)};
            s.passageTopics = {{"john_3_16", {"love"}}, {"romans_5_8", {"faith"}}};
            // The links are stored out of time order, and all three quotations touch john_3_16,
            // the passage that carries love. The echo link touches only faith's passage, which
            // leaves love × echo empty.
            ReferenceLink noted = gridLink(2, "romans_5_8", "john_3_16", T::quotation, 300);
            noted.note = QStringLiteral("  God commendeth his love  ");
            s.references = {gridLink(1, "john_3_16", "romans_5_8", T::quotation, 100), noted,
                            gridLink(3, "john_3_16", "tobit_12_8", T::quotation, 200),
                            gridLink(4, "romans_5_8", "romans_5_9", T::echo, 50)};
        });
        QWidget window;
        window.resize(900, 800);
        // Owned by its parent window. The study is declared earlier and so outlives both, which
        // the card needs because it works on that store.
        auto *card = new TopicReferenceHeatmap(study.store, &window);
        card->resize(900, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TopicReferenceGridView *grid = card->gridView();
        // Quotation has 3 links and echo 1, so they are columns 0 and 1; love, with 2 passages, is
        // row 0. The clicks below rely on these positions.
        QCOMPARE(grid->grid().columnTypes, (QList<ReferenceType>{T::quotation, T::echo}));
        // love × echo is 0: no tap.
        const QPoint emptyCell = grid->cellRect(0, 1).center().toPoint();
        QTest::mouseClick(grid, Qt::LeftButton, {}, emptyCell);
        // Absence cannot be waited for, so the pending events are run once to give a wrongly
        // opened sheet its chance to appear.
        QCoreApplication::processEvents();
        QVERIFY(!shownSheet(window));
        QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(0, 0).center().toPoint());
        QTRY_VERIFY(shownSheet(window));
        auto *content = shownSheet(window)->findChild<TopicReferenceSheetContent *>();
        QVERIFY(content);
        QCOMPARE(content->countText(), QStringLiteral("3 links"));
        // A reference into the open sheet's list, so it is read only before the sheet is closed.
        const QList<CellLinkCard> &cards = content->list()->cards();
        QCOMPARE(cards.size(), 3);
        // Newest first: link 2 with time 300, then link 3 with 200, then link 1 with 100. The note
        // of link 2 is shown without its outer spaces.
        QCOMPARE(cards[0].from, QStringLiteral("Romans 5:8"));
        QCOMPARE(cards[0].note, QStringLiteral("God commendeth his love"));
        // A link to a passage no longer in the store shows its raw id.
        QCOMPARE(cards[1].to, QStringLiteral("tobit_12_8"));
        QCOMPARE(cards[2].from, QStringLiteral("John 3:16"));
        QVERIFY(cards[2].note.isEmpty());
        // The sheet opens at 65 % of the window.
        QCOMPARE(shownSheet(window)->heightFraction(), 0.65);
        // 0.65 × the window's height of 800.
        QCOMPARE(shownSheet(window)->panel()->height(), 520);
        shownSheet(window)->close();
        // Closing need not remove the sheet at once, so the test waits until the window holds none
        // before it is destroyed.
        QTRY_VERIFY(!shownSheet(window));
    }
};

LECTORIO_TEST(TopicBookHeatmapTest)
LECTORIO_TEST(TopicHeatmapCardTest)
LECTORIO_TEST(TopicReferenceGridTest)

#include "topic_heatmaps_test.moc"
