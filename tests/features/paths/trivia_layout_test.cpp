/*
 * Checks the parts of the trivia map that can be computed without widgets: cutting chapters into
 * levels, placing nodes, drawing the trail between them and choosing a picture for a book or
 * level. The geometry slots compare against coordinates worked out for small areas. The plate
 * slots mostly use FakeTriviaPlates, a source filled by hand, and compare titles through
 * titleOf(). One slot instead loads the shared PlateIndex through fixture readers, and has to wait
 * for the load before it asks for plates and to put the shared state back afterwards.
 */
#include "features/paths/application/trivia_book_plate.h"
#include "features/paths/application/trivia_levels.h"
#include "features/paths/application/trivia_map_layout.h"
#include "features/paths/application/trivia_plate_source.h"
#include "features/paths/application/trivia_plates_loader.h"
#include "features/plates/application/plate_index.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QFile>
#include <QHash>
#include <QTest>

using namespace lectorio;
using lectorio::test::runToEnd;

namespace {

// Sets only the four fields given here; the book, chapter and everything else keep their defaults.
PlateEntry plateOf(const QString &title, std::optional<int> year, const QString &medium = {},
                   const QString &source = {})
{
    PlateEntry plate;
    plate.title = title;
    plate.year = year;
    plate.medium = medium;
    plate.source = source;
    return plate;
}

// Hand-made plates by chapter, best first as the index keeps them.
class FakeTriviaPlates final : public TriviaPlateSource {
public:
    // Keyed by book id and chapter number joined with a point, such as "ruth.3"; put() and
    // forChapter() must build the key alike.
    QHash<QString, QList<PlateEntry>> chapters;
    // Mutable because openViewer() is const and still has to record the title.
    mutable QStringList opened;

    // Replaces what the chapter held before and does not add to it, which the book plate test uses
    // to swap a map for a scene.
    void put(const QString &book, int chapter, QList<PlateEntry> plates)
    {
        chapters.insert(book + QLatin1Char('.') + QString::number(chapter), std::move(plates));
    }
    [[nodiscard]] bool holdsPlates() const override { return !chapters.isEmpty(); }
    // A chapter that was not put in gives an empty list.
    [[nodiscard]] QList<PlateEntry> forChapter(const QString &bookId, int chapter) const override
    {
        return chapters.value(bookId + QLatin1Char('.') + QString::number(chapter));
    }
    void openViewer(QObject *, const PlateEntry &plate) const override { opened.append(plate.title); }
};

// Reads the plate fixtures of the source tree, or fails as a missing pack does.
PlateIndex::Reader triviaPlateFixtureReader(bool present)
{
    // The path is taken by value, so the coroutine owns it; the flag lives in the closure, which
    // has to stay alive while the body runs.
    return [present](QString path) -> QCoro::Task<QString> {
        // Only the file name after the last slash is kept, so whatever directory the index asks
        // for, the file is looked up in the fixture folder.
        QFile file(qEnvironmentVariable("LECTORIO_SOURCE_DIR") + QStringLiteral("/tests/fixtures/plates/")
                   + path.section(QLatin1Char('/'), -1));
        // With the flag off the file is not opened at all. The exception leaves through the task
        // and is met by whoever awaits it.
        if (!present || !file.open(QIODevice::ReadOnly))
            throw std::runtime_error("no plate pack");
        co_return QString::fromUtf8(file.readAll());
    };
}

// Gives an empty result a readable text, so that a failed comparison prints both sides.
QString titleOf(const std::optional<PlateEntry> &plate) { return plate ? plate->title : QStringLiteral("<none>"); }

} // namespace

class TriviaLayoutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void levelsCutChaptersIntoFours()
    {
        QCOMPARE(triviaLevels({}), QList<TriviaLevelChapters>());
        // Ten chapters give 4 + 4 + 2. The parentheses around the expected list keep the macro
        // from splitting it at the commas inside the braces.
        QCOMPARE(triviaLevels({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
                 (QList<TriviaLevelChapters>{{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10}}));
        // Chapters the bank lacks are absent: a level holds the next four it has.
        QCOMPARE(triviaLevels({1, 3, 4, 6, 9}), (QList<TriviaLevelChapters>{{1, 3, 4, 6}, {9}}));

        const QList<TriviaLevelChapters> levels = triviaLevels({1, 2, 3, 4, 5, 6});
        // The result is an index that counts from 0: chapter 5 opens the second level, so it is 1.
        QCOMPARE(triviaLevelOf(levels, 5), 1);
        QCOMPARE(triviaLevelOf(levels, 1), 0);
        // Both a chapter outside the levels and no chapter at all give -1, so a caller must test
        // for it before indexing.
        QCOMPARE(triviaLevelOf(levels, 7), -1);
        QCOMPARE(triviaLevelOf(levels, std::nullopt), -1);

    }

    void aLevelNamesTheChaptersItHolds_data()
    {
        QTest::addColumn<TriviaLevelChapters>("level");
        QTest::addColumn<QString>("range");
        // A single chapter takes the singular word and no dash.
        QTest::newRow("one") << TriviaLevelChapters{7} << "Chapter 7";
        QTest::newRow("a run") << TriviaLevelChapters{5, 6, 7, 8} << "Chapters 5–8";
        // Neighbouring numbers are joined into a run, and the 6 after the gap stands alone behind
        // a comma.
        QTest::newRow("a gap in the bank") << TriviaLevelChapters{1, 2, 3, 6} << "Chapters 1–3, 6";
        // Chapter 2 is missing, so a dash would claim a chapter the level does not hold.
        QTest::newRow("two apart") << TriviaLevelChapters{1, 3} << "Chapters 1, 3";
        QTest::newRow("two runs") << TriviaLevelChapters{9, 10, 14, 15} << "Chapters 9–10, 14–15";
        QTest::newRow("none") << TriviaLevelChapters{} << "";
    }
    void aLevelNamesTheChaptersItHolds()
    {
        QFETCH(TriviaLevelChapters, level);
        // QTEST compares directly with the column "range", which is why it is not fetched above.
        QTEST(triviaLevelRange(level), "range");
    }

    void serpentineRunsBackAndForth()
    {
        // The outer nodes keep 22 from each side, so the right one lies at 300 - 22 = 278. The
        // middle node is 20 lower than its neighbours.
        QCOMPARE(triviaSerpentineCenters(3, 300), (QList<QPointF>{{22, 22}, {150, 42}, {278, 22}}));
        const QList<QPointF> five = triviaSerpentineCenters(5, 300);
        QCOMPARE(five.size(), 5);
        // With five nodes the fourth ends the first row at the right edge. The fifth starts the
        // next row right below it at the same x, so the trail turns there and does not jump back
        // to the left.
        QCOMPARE(five[3], QPointF(278, 42));
        QCOMPARE(five[4], QPointF(278, 88));
        // A lone node has no row to spread over and sits in the middle of the width.
        QCOMPARE(triviaSerpentineCenters(1, 300), QList<QPointF>{QPointF(150, 22)});
        QVERIFY(triviaSerpentineCenters(0, 300).isEmpty());
    }

    void levelBandSweepsAcrossAndMirrors()
    {
        const QSizeF area(300, 200);
        const QList<QPointF> plain = triviaLevelNodeCenters(2, area, false);
        // The nodes run from the top right to the bottom left, 25 in from the edges: 300 - 25 =
        // 275 and 200 - 25 = 175.
        QCOMPARE(plain, (QList<QPointF>{{275, 25}, {25, 175}}));
        const QList<QPointF> mirrored = triviaLevelNodeCenters(2, area, true);
        QCOMPARE(mirrored.size(), 2);
        // Mirroring changes x alone, 300 - 275 = 25; the order from top to bottom stays the same.
        QCOMPARE(mirrored[0], QPointF(25, 25));
        QCOMPARE(mirrored[1], QPointF(275, 175));
        // One node goes to the middle of the area in both directions.
        QCOMPARE(triviaLevelNodeCenters(1, area, false), QList<QPointF>{QPointF(150, 100)});
        QVERIFY(triviaLevelNodeCenters(0, area, false).isEmpty());
        // Three nodes: the middle one crosses the centre line half-way down.
        const QList<QPointF> three = triviaLevelNodeCenters(3, area, false);
        // A tolerance is used because x may carry a rounding error from floating-point steps.
        QVERIFY(qAbs(three[1].x() - 150) < 1e-9);
        QCOMPARE(three[1].y(), 100.0);
    }

    void trailIsASmoothSplineThroughTheNodes()
    {
        // A curve needs two points, so a single node has no trail.
        QVERIFY(triviaTrailSegments({QPointF(1, 1)}).isEmpty());
        const QList<TriviaTrailSegment> one = triviaTrailSegments({QPointF(0, 0), QPointF(60, 120)});
        QCOMPARE(one.size(), 1);
        QCOMPARE(one[0].start, QPointF(0, 0));
        // With only two points, each control point lies a sixth of the way in from its end: 60 / 6
        // = 10 and 120 / 6 = 20, and from the far end 60 - 10 = 50 and 120 - 20 = 100.
        QCOMPARE(one[0].control1, QPointF(10, 20));
        QCOMPARE(one[0].control2, QPointF(50, 100));
        QCOMPARE(one[0].end, QPointF(60, 120));

        const QList<QPointF> points = triviaSerpentineCenters(6, 300);
        const QList<TriviaTrailSegment> trail = triviaTrailSegments(points);
        // Six nodes are joined by five curves, one fewer than the nodes.
        QCOMPARE(trail.size(), 5);
        for (qsizetype i = 0; i + 1 < trail.size(); ++i) {
            // Consecutive curves share their end and their tangent there.
            QCOMPARE(trail[i].end, trail[i + 1].start);
            // The handle before the joint equals the handle after it in length and direction, so
            // the trail has no kink at a node.
            QCOMPARE(trail[i].end - trail[i].control2, trail[i + 1].control1 - trail[i + 1].start);
        }
    }

    void figurativeChoosesASceneOverObjectsAndMaps()
    {
        // The spaces and the capital in " Map " are part of the test: the medium has to be
        // recognised as a map all the same.
        const PlateEntry map = plateOf(QStringLiteral("Canaan"), 1700, QStringLiteral(" Map "));
        const PlateEntry leaf = plateOf(QStringLiteral("Leaf from a Psalter"), 1250);
        const PlateEntry painting = plateOf(QStringLiteral("The Flood"), std::nullopt, QStringLiteral("oil"));
        const PlateEntry earlyMuseum = plateOf(QStringLiteral("Moses"), 1520, {}, QStringLiteral("met"));
        const PlateEntry objectTitle = plateOf(QStringLiteral("Fol. 12 verso"), 1610);

        // The painting wins although it stands last and has no year, so the kind of plate counts
        // before its place in the list.
        QCOMPARE(titleOf(_figurative({map, leaf, painting})), painting.title);
        // Without a better scene the leaf is still accepted, but the map before it is not.
        QCOMPARE(titleOf(_figurative({map, leaf})), leaf.title);
        // Diagrams are left out like maps, and with nothing else in the list the result is empty,
        // not the least bad plate.
        QCOMPARE(titleOf(_figurative({map, plateOf(QStringLiteral("Plan"), 1800, QStringLiteral("diagram"))})),
                 QStringLiteral("<none>"));
        QCOMPARE(titleOf(_figurative({})), QStringLiteral("<none>"));
        // An object or an early museum piece beats an early work; the first of them wins.
        QCOMPARE(titleOf(_figurative({leaf, earlyMuseum, objectTitle})), earlyMuseum.title);
        // The same source with 1520 counts as early and with 1550 does not, so the limit lies
        // between them. A plate without a year is not early.
        QVERIFY(_isEarlyMuseumWork(earlyMuseum));
        QVERIFY(!_isEarlyMuseumWork(plateOf(QStringLiteral("Moses"), 1550, {}, QStringLiteral("met"))));
        QVERIFY(!_isEarlyMuseumWork(plateOf(QStringLiteral("Moses"), std::nullopt, {}, QStringLiteral("aic"))));
    }

    void bookPlateFallsBackThroughItsChaptersAndBorrowedOnes()
    {
        FakeTriviaPlates plates;
        // A source without plates and a null source are both allowed and give no plate.
        QCOMPARE(titleOf(triviaBookPlate(&plates, QStringLiteral("jude"), 1, std::nullopt)), QStringLiteral("<none>"));
        QCOMPARE(titleOf(triviaBookPlate(nullptr, QStringLiteral("jude"), 1, 1)), QStringLiteral("<none>"));

        plates.put(QStringLiteral("numbers"), 22, {plateOf(QStringLiteral("Route"), 1800, QStringLiteral("map"))});
        plates.put(QStringLiteral("numbers"), 16, {plateOf(QStringLiteral("Korah"), 1866)});
        // Genesis 4 has a scene throughout, yet the checks below expect the one from Numbers, so
        // the order of the borrowed chapters matters.
        plates.put(QStringLiteral("genesis"), 4, {plateOf(QStringLiteral("Cain"), 1700)});
        // Numbers 22 holds only a map, so the next borrowed chapter's scene stands in.
        QCOMPARE(titleOf(triviaBookPlate(&plates, QStringLiteral("jude"), 1, std::nullopt)), QStringLiteral("Korah"));
        // The scene replaces the map in Numbers 22, which is tried before Numbers 16, so Balaam
        // now wins over Korah.
        plates.put(QStringLiteral("numbers"), 22, {plateOf(QStringLiteral("Balaam"), 1626)});
        QCOMPARE(titleOf(triviaBookPlate(&plates, QStringLiteral("jude"), 1, std::nullopt)), QStringLiteral("Balaam"));

        // A book's own chapters come first, the current chapter before them.
        plates.put(QStringLiteral("jude"), 1, {plateOf(QStringLiteral("Michael"), 1890)});
        QCOMPARE(titleOf(triviaBookPlate(&plates, QStringLiteral("jude"), 1, std::nullopt)), QStringLiteral("Michael"));
        plates.put(QStringLiteral("ruth"), 2, {plateOf(QStringLiteral("Gleaning"), 1850)});
        plates.put(QStringLiteral("ruth"), 3, {plateOf(QStringLiteral("Threshing floor"), 1860)});
        // Ruth 2 also has a scene, but the current chapter 3 is asked first. Without a current
        // chapter the search goes up from chapter 1 and meets Ruth 2.
        QCOMPARE(titleOf(triviaBookPlate(&plates, QStringLiteral("ruth"), 4, 3)), QStringLiteral("Threshing floor"));
        QCOMPARE(titleOf(triviaBookPlate(&plates, QStringLiteral("ruth"), 4, std::nullopt)), QStringLiteral("Gleaning"));

        // Only maps anywhere: the first map of the first chapter with plates.
        plates.put(QStringLiteral("joshua"), 2, {plateOf(QStringLiteral("Jericho plan"), 1800, QStringLiteral("map"))});
        plates.put(QStringLiteral("joshua"), 5, {plateOf(QStringLiteral("Tribes"), 1810, QStringLiteral("map"))});
        // Unlike _figurative(), which gives nothing for maps alone, the book plate takes a map as
        // its last resort.
        QCOMPARE(titleOf(triviaBookPlate(&plates, QStringLiteral("joshua"), 24, std::nullopt)),
                 QStringLiteral("Jericho plan"));
    }

    void programPlatesComeOnlyWithAnIndex()
    {
        PlateIndex &index = PlateIndex::instance();
        // With both readers failing, ensureLoaded() still completes; the missing index shows only
        // as a null source.
        index.resetForTesting({.local = triviaPlateFixtureReader(false), .remote = triviaPlateFixtureReader(false)});
        runToEnd(index.ensureLoaded());
        QCOMPARE(triviaPlates(), nullptr);
        // The null result can be passed straight on, so callers need no check of their own.
        QCOMPARE(titleOf(triviaBookPlate(triviaPlates(), QStringLiteral("genesis"), 50, 1)), QStringLiteral("<none>"));

        // The remote reader still fails, so the plates found below must come from the local one.
        index.resetForTesting({.local = triviaPlateFixtureReader(true), .remote = triviaPlateFixtureReader(false)});
        // The load has to finish first, because triviaPlates() answers at once from what is
        // loaded.
        runToEnd(index.ensureLoaded());
        const TriviaPlateSource *plates = triviaPlates();
        QVERIFY(plates);
        const std::optional<PlateEntry> plate = triviaBookPlate(plates, QStringLiteral("genesis"), 50, 1);
        QVERIFY(plate);
        QCOMPARE(plate->bookId, QStringLiteral("genesis"));
        QCOMPARE(plate->chapter, 1);
        QCOMPARE(plates->thumbnailAsset(*plate), plate->thumbAsset());
        QStringList opened;
        // The opener is shared by the class and holds a reference to the local list. It is cleared
        // right after the call and before the next comparison, which could leave the slot early
        // and let the reference outlive the list.
        ProgramTriviaPlates::setViewerOpener([&](QObject *, const PlateEntry &entry) { opened.append(entry.title); });
        plates->openViewer(nullptr, *plate);
        ProgramTriviaPlates::setViewerOpener({});
        QCOMPARE(opened, QStringList{plate->title});
        // The index is one instance for the whole process, so the fixture readers must not stay in
        // place for later tests.
        index.resetForTesting();
    }

    void levelPlateKeepsToItsChaptersElseTheBooks()
    {
        FakeTriviaPlates plates;
        const PlateEntry book = plateOf(QStringLiteral("Book art"), 1800);
        // Neither chapter of the level has a plate, so the book's own picture is used.
        QCOMPARE(titleOf(triviaLevelPlate(&plates, QStringLiteral("ruth"), {1, 2}, 1, book)), book.title);
        plates.put(QStringLiteral("ruth"), 2, {plateOf(QStringLiteral("Gleaning"), 1850)});
        plates.put(QStringLiteral("ruth"), 3, {plateOf(QStringLiteral("Threshing floor"), 1860)});
        // Chapter 2 comes earlier and has a plate, but the current chapter 3 belongs to the level
        // and is asked first.
        QCOMPARE(titleOf(triviaLevelPlate(&plates, QStringLiteral("ruth"), {1, 2, 3, 4}, 3, book)),
                 QStringLiteral("Threshing floor"));
        // A current chapter outside the level is not consulted.
        QCOMPARE(titleOf(triviaLevelPlate(&plates, QStringLiteral("ruth"), {1, 2}, 3, book)), QStringLiteral("Gleaning"));
        // Borrowed chapters are the book plate's business, not the level's.
        QCOMPARE(titleOf(triviaLevelPlate(&plates, QStringLiteral("jude"), {1}, std::nullopt, book)), book.title);
        // With no plate for chapter 5 and no book plate to fall back on, the result is empty.
        QCOMPARE(titleOf(triviaLevelPlate(&plates, QStringLiteral("ruth"), {5}, std::nullopt, std::nullopt)),
                 QStringLiteral("<none>"));
    }
};

LECTORIO_TEST(TriviaLayoutTest)

#include "trivia_layout_test.moc"
