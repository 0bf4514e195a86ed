// The affinity matrix under "Who reads with whom": the strip painter's cells,
// the bands and their paging, the sentences, and the coverage card choosing
// the strips over the roster once the scope has enough rows and units.

#include "features/insights/application/affinity_sentences.h"
#include "features/insights/application/commentary_affinity.h"
#include "features/insights/application/insights_providers.h"
#include "features/insights/presentation/widgets/affinity_row_strip.h"
#include "features/insights/presentation/widgets/book_commentator_roster.h"
#include "features/insights/presentation/widgets/commentary_affinity_matrix.h"
#include "features/insights/presentation/widgets/commentary_coverage_card.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "services/bible/bible_json_service.h"
#include "services/commentators/commentator_directory.h"
#include "shared/navigation/router.h"
#include "shared/widgets/controls/pressable_row.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "support/kit_fixtures.h"
#include "support/test_registry.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Only alpha and beta are listed, so any other id in these tests has no entry to take a name from.
const QByteArray kMatrixDirectory = R"({"authors": {
    "alpha": {"name": "Alpha Reader", "century": 4},
    "beta": {"name": "Beta Reader", "century": 16}}})";

// A row present where `pattern` has '#', with the given chapter shares.
AffinityRow stripRow(const QString &pattern, double share = 1.0)
{
    // Intensity runs parallel to presence, one value for each unit, with 0 where the row is
    // absent. The count follows from the pattern: "#.#" gives 2.
    AffinityRow row{.commentatorId = QStringLiteral("alpha")};
    for (const QChar mark : pattern) {
        row.present.push_back(mark == QLatin1Char('#'));
        row.intensity.push_back(mark == QLatin1Char('#') ? share : 0.0);
    }
    row.count = int(row.present.count(true));
    return row;
}

// Every other unit present.
QString alternating(int units)
{
    // Starts with a present unit, so an odd number has one more present than absent: 5 units give
    // "#.#.#", 3 of 5.
    QString pattern;
    for (int i = 0; i < units; ++i)
        pattern += i % 2 == 0 ? QLatin1Char('#') : QLatin1Char('.');
    return pattern;
}

// All rows share the same alternating pattern and differ only in their ids, reader-1 onwards.
// Units are numbered from 1. The reader counts and the pairs stay at their defaults for a test to
// fill in.
CommentaryAffinity affinityOfRows(int rows, int units = 12)
{
    CommentaryAffinity affinity;
    affinity.byChapter = true;
    for (int unit = 1; unit <= units; ++unit)
        affinity.units.push_back(unit);
    for (int i = 0; i < rows; ++i) {
        AffinityRow row = stripRow(alternating(units));
        row.commentatorId = QStringLiteral("reader-%1").arg(i + 1);
        affinity.rows.push_back(row);
    }
    return affinity;
}

// The name assistive technology would read out, asked of the widget's accessibility interface.
QString spokenName(QWidget *widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); }

Router::Config matrixRoutes()
{
    Router::Config config;
    config.routes = {kitRoute(QStringLiteral("/"), QStringLiteral("home")),
                     kitRoute(QStringLiteral("/theologian/:authorId"), QStringLiteral("theologian"))};
    return config;
}

// Creates the folders on the way to the file. It has to return void because QVERIFY leaves with a
// plain return. The file closes as the function ends, so its content is on disk for the caller.
void writeMatrixAsset(const QTemporaryDir &assets, const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(assets.filePath(path)).path());
    QFile file(assets.filePath(path));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

class AffinityMatrixTest final : public QObject {
    Q_OBJECT
private slots:
    // Qt runs the test of the same name once for each row. "secondLeft" is the left edge of the
    // second cell drawn, which is the third unit when absent cells are left out.
    void stripCellsFollowTheirWidth_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("byChapter");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("cells");
        QTest::addColumn<double>("cellWidth");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("secondLeft");

        // Cells of 2 px: no gap, the small corner, absent cells drawn.
        QTest::newRow("150 chapters on 300 px") << alternating(150) << true << 300.0 << 150 << 2.0 << 0.5 << 2.0;
        // About 1.7 px: only the 88 present verses, every other one.
        QTest::newRow("176 verses on 300 px") << alternating(176) << false << 300.0 << 88 << 300.0 / 176 << 0.5
                                              << 2 * 300.0 / 176;
        // 300 / 10 = 30 px for a unit, less a gap of 1 px, leaves a cell of 29. The next starts at
        // 30, and cells this wide get the larger corner.
        QTest::newRow("wide cells round their corners") << QStringLiteral("#.#.#.#.#.") << true << 300.0 << 10 << 29.0
                                                        << 2.0 << 30.0;
        // 300 / 60 = 5 px for a unit still leaves room for the gap, so the cell is 4 wide, but the
        // corner is already the small one.
        QTest::newRow("5 px: a gap, the small corner") << alternating(60) << true << 300.0 << 60 << 4.0 << 0.5 << 5.0;
        // 280 / 80 = 3.5 px, all of it drawn: at this size the gap is dropped.
        QTest::newRow("3.5 px: no gap") << alternating(80) << true << 280.0 << 80 << 3.5 << 0.5 << 3.5;
        // 100 / 1000 = 0.1 px for a unit, drawn at the least width of 0.5, so neighbours overlap.
        // Absent cells are left out here although this is a book by chapters, so width decides
        // that. The second cell is unit three, at 2 * 0.1 = 0.2.
        QTest::newRow("a tenth of a pixel draws half a pixel") << alternating(1000) << true << 100.0 << 500 << 0.5
                                                               << 0.5 << 0.2;
        // Without units or without width there is nothing to draw, and the list is empty. The last
        // three columns are not looked at in these two rows.
        QTest::newRow("no units") << QString() << true << 300.0 << 0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("no width") << alternating(10) << true << 0.0 << 0 << 0.0 << 0.0 << 0.0;
    }

    void stripCellsFollowTheirWidth()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, byChapter);
        QFETCH(double, width);
        QFETCH(int, cells);
        QFETCH(double, cellWidth);
        QFETCH(double, radius);
        QFETCH(double, secondLeft);
        const QList<AffinityStripCell> drawn = AffinityStripPainter::cells(stripRow(pattern), byChapter, {width, 13});
        QCOMPARE(drawn.size(), cells);
        // Must leave before front() and at(1), which need cells to exist.
        if (cells == 0)
            return;
        // QCOMPARE compares doubles with a small relative tolerance, which widths such as 300 /
        // 176 rely on.
        QCOMPARE(drawn.front().rect.width(), cellWidth);
        QCOMPARE(drawn.front().rect.height(), 13.0);
        QCOMPARE(drawn.front().radius, radius);
        QCOMPARE(drawn.at(1).rect.left(), secondLeft);
        QVERIFY(drawn.back().rect.left() < width);
    }

    // Between the ends the opacity rises in a straight line from 0.3 to 0.95: half a chapter gives
    // 0.3 + 0.5 * 0.65 = 0.625. Shares outside 0 to 1 are held at the ends. A verse is expected at
    // 0.85 even with a full share.
    void presentCellsShowHowMuchTheyRead_data()
    {
        QTest::addColumn<bool>("byChapter");
        QTest::addColumn<double>("share");
        QTest::addColumn<double>("opacity");
        QTest::newRow("half a chapter") << true << 0.5 << 0.625;
        QTest::newRow("a whole chapter") << true << 1.0 << 0.95;
        QTest::newRow("a share past one") << true << 1.4 << 0.95;
        QTest::newRow("a share below nought") << true << -0.2 << 0.3;
        QTest::newRow("a verse") << false << 1.0 << 0.85;
    }

    void presentCellsShowHowMuchTheyRead()
    {
        QFETCH(bool, byChapter);
        QFETCH(double, share);
        QFETCH(double, opacity);
        const QList<AffinityStripCell> drawn =
            AffinityStripPainter::cells(stripRow(QStringLiteral("#.#"), share), byChapter, {300, 13});
        // At 100 px for a unit the absent middle cell is drawn as well, so it can be checked
        // beside the present ones.
        QCOMPARE(drawn.size(), 3);
        QVERIFY(drawn[0].present && !drawn[1].present);
        QCOMPARE(drawn[0].opacity, opacity);
        // Absent cells are not faded by opacity; how faint they look is left to their colour.
        QCOMPARE(drawn[1].opacity, 1.0);
    }

    // Painted present cells in the primary colour at their opacity, absent
    // ones in the absent colour, nothing between.
    void theStripPaintsItsCells()
    {
        QImage image(30, 13, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, and the alpha checks below need a fully transparent
        // ground.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        AffinityStripPainter::paint(painter, stripRow(QStringLiteral("#.."), 0.5), true, QSizeF(image.size()),
                                    QColor(0, 0, 255), QColor(255, 0, 0, 77));
        // The painter is finished before the pixels are read.
        painter.end();
        // 30 px over 3 units gives 10 each, a cell of 9 and a gap of 1. Column 4 lies in the
        // present cell, 14 in the first absent one and 9 in the gap; row 6 is mid-height, away
        // from the rounded corners. The tolerances absorb the rounding of 8-bit premultiplied
        // colours.
        const QColor present = image.pixelColor(4, 6);
        QVERIFY(present.blue() >= 250 && present.red() <= 5);
        QVERIFY(qAbs(present.alphaF() - 0.625) < 0.01);
        const QColor absent = image.pixelColor(14, 6);
        QVERIFY(absent.red() >= 250 && qAbs(absent.alpha() - 77) <= 1);
        QCOMPARE(image.pixelColor(9, 6).alpha(), 0);
    }

    void eightBandsThenTheRestOnATap()
    {
        const CommentatorDirectory directory;
        Router router(matrixRoutes());
        CommentaryAffinityMatrix nine(affinityOfRows(9), directory, QStringLiteral("romans"), &router);
        nine.resize(600, 700);
        nine.show();
        // Nine rows are one more than the matrix shows unasked, so the toggle offers exactly 1
        // more.
        QCOMPARE(nine.bands().size(), 8);
        QVERIFY(nine.toggle());
        QCOMPARE(nine.toggleText(), QStringLiteral("Show 1 more"));
        QCOMPARE(nine.axisTexts(), (QStringList{QStringLiteral("ch. 1"), QStringLiteral("12 chapters"), QStringLiteral("12")}));
        QSignalSpy shown(&nine, &CommentaryAffinityMatrix::showAllChanged);
        QTest::mouseClick(nine.toggle(), Qt::LeftButton);
        // The toggle is fetched anew for each click and the bands are awaited, so the test does
        // not depend on the same widget surviving or on the rebuild being immediate.
        QTRY_COMPARE(nine.bands().size(), 9);
        QCOMPARE(nine.toggleText(), QStringLiteral("Show fewer"));
        // One click, one signal, carrying the new state.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.front().front().toBool(), true);
        QTest::mouseClick(nine.toggle(), Qt::LeftButton);
        QTRY_COMPARE(nine.bands().size(), 8);

        // The boundary: exactly eight rows fit, so there is no toggle and its text is empty.
        CommentaryAffinityMatrix eight(affinityOfRows(8), directory, QStringLiteral("romans"), &router);
        QCOMPARE(eight.bands().size(), 8);
        QVERIFY(!eight.toggle());
        QCOMPARE(eight.toggleText(), QString());
        // The last argument opens the matrix with all rows at once, and the toggle then offers the
        // way back.
        CommentaryAffinityMatrix opened(affinityOfRows(9), directory, QStringLiteral("romans"), &router, true);
        QCOMPARE(opened.bands().size(), 9);
        QCOMPARE(opened.toggleText(), QStringLiteral("Show fewer"));
    }

    void aBandReadsOutItsCountAndOpensThePage()
    {
        const CommentatorDirectory directory(CommentatorDirectory::parse(kMatrixDirectory));
        Router router(matrixRoutes());
        CommentaryAffinity affinity = affinityOfRows(2, 5);
        affinity.byChapter = false;
        // Gaps in the numbers show that the axis prints the units themselves, 3 and 12, and not
        // their positions, while the middle text counts them.
        affinity.units = {3, 4, 7, 9, 12};
        affinity.rows[0].commentatorId = QStringLiteral("alpha");
        // Not in the directory, so the name has to be made from the id: "some-reader" is read out
        // as "Some Reader".
        affinity.rows[1].commentatorId = QStringLiteral("some-reader");
        CommentaryAffinityMatrix matrix(affinity, directory, QStringLiteral("song-of-solomon"), &router);
        matrix.resize(600, 300);
        matrix.show();
        QCOMPARE(matrix.axisTexts(), (QStringList{QStringLiteral("v. 3"), QStringLiteral("5 verses"), QStringLiteral("12")}));
        QCOMPARE(spokenName(matrix.bandOf("alpha")), QStringLiteral("Alpha Reader, 3 of 5. Open their page."));
        QCOMPARE(spokenName(matrix.bandOf("some-reader")), QStringLiteral("Some Reader, 3 of 5. Open their page."));
        // The strip takes what the name and count columns leave.
        auto *strip = matrix.bandOf("alpha")->findChild<AffinityRowStrip *>();
        QVERIFY(strip);
        QCOMPARE(strip->height(), AffinityRowStrip::kHeight);
        // Awaited because the width is settled by the layout.
        QTRY_VERIFY(strip->width() > 300);
        // Five units on more than 300 px are wide enough for absent cells to be drawn too, hence 5
        // and not the 3 present ones.
        QCOMPARE(strip->cells().size(), 5);
        PressableRow *band = matrix.bandOf("some-reader");
        QTest::mouseClick(band, Qt::LeftButton, {}, band->rect().center());
        // The page opens for the id and carries the book along in the query.
        QTRY_COMPARE(router.location(), QStringLiteral("/theologian/some-reader?book=song-of-solomon"));
    }

    // The pairs are given as {shared, apart}, and an empty list means there is no such pair. An
    // expected sentence is its title and text joined by a bar.
    void theSentencesNameTheReadersAndPairs_data()
    {
        QTest::addColumn<bool>("byChapter");
        QTest::addColumn<int>("ubiquitous");
        QTest::addColumn<int>("selective");
        QTest::addColumn<QList<int>>("closest");
        QTest::addColumn<QList<int>>("furthest");
        QTest::addColumn<QStringList>("sentences");
        const QList<int> none;
        QTest::newRow("a book: all three")
            << true << 2 << 3 << QList<int>{3, 1} << QList<int>{0, 7}
            << QStringList{QStringLiteral("Two kinds of reader|2 work straight through this book; 3 pick their places."),
                           QStringLiteral("Selective, yet together|Alpha Reader and Beta Reader stop at the same 3 chapters, 1 apart."),
                           QStringLiteral("Furthest apart|Alpha Reader and Beta Reader \u2014 no chapters in common, 7 apart.")};
        // One selective reader is enough for the first sentence, even with 0 in the other group.
        // The closest pair, 2 shared and 2 apart, gets no sentence here. The wording changes from
        // chapters to verses.
        QTest::newRow("a chapter: shared verses")
            << false << 0 << 1 << QList<int>{2, 2} << QList<int>{2, 3}
            << QStringList{QStringLiteral("Two kinds of reader|0 work straight through this chapter; 1 pick their places."),
                           QStringLiteral("Furthest apart|Alpha Reader and Beta Reader \u2014 2 verses in common, 3 apart.")};
        QTest::newRow("no kinds, no close pair") << true << 0 << 0 << none << QList<int>{4, 1}
                                                 << QStringList{QStringLiteral(
                                                        "Furthest apart|Alpha Reader and Beta Reader \u2014 4 chapters in common, 1 apart.")};
        // A furthest pair that is 0 apart does not differ at all, so nothing is said about it.
        QTest::newRow("nothing to say") << true << 0 << 0 << none << QList<int>{5, 0} << QStringList();
        QTest::newRow("no pairs at all") << false << 0 << 0 << none << none << QStringList();
    }

    void theSentencesNameTheReadersAndPairs()
    {
        QFETCH(bool, byChapter);
        QFETCH(int, ubiquitous);
        QFETCH(int, selective);
        QFETCH(QList<int>, closest);
        QFETCH(QList<int>, furthest);
        QFETCH(QStringList, sentences);
        CommentaryAffinity affinity = affinityOfRows(2);
        affinity.byChapter = byChapter;
        affinity.ubiquitousCount = ubiquitous;
        affinity.selectiveCount = selective;
        // A list that is not empty must hold both numbers. The similarity is the same for every
        // pair, so it cannot account for differences between the rows.
        const auto pairOf = [](const QList<int> &counts) -> std::optional<AffinityPair> {
            if (counts.isEmpty())
                return std::nullopt;
            return AffinityPair{.first = QStringLiteral("alpha"), .second = QStringLiteral("beta"), .similarity = 0.5,
                                .shared = counts[0], .apart = counts[1]};
        };
        affinity.closest = pairOf(closest);
        affinity.furthest = pairOf(furthest);
        const CommentatorDirectory directory(CommentatorDirectory::parse(kMatrixDirectory));
        QStringList got;
        for (const AffinitySentence &sentence : affinitySentences(affinity, directory))
            got << sentence.title + QLatin1Char('|') + sentence.text;
        QCOMPARE(got, sentences);
        const QList<AffinitySentence> made = affinitySentences(affinity, directory);
        // The sentence on the two kinds of reader comes first when either count is above zero and
        // has the primary tone. Without it, as in "no kinds, no close pair", the list opens with a
        // secondary one.
        if (!made.isEmpty())
            QCOMPARE(made.front().tone, ubiquitous + selective > 0 ? AffinitySentence::Tone::primary
                                                                   : AffinitySentence::Tone::secondary);

        // No router is needed, as no band is clicked here.
        CommentaryAffinityMatrix matrix(affinity, directory, QStringLiteral("romans"), nullptr);
        QCOMPARE(matrix.sentences().size(), sentences.size());
        // The paragraphs are the matrix's last widgets: none when nothing is said.
        matrix.resize(500, 600);
        matrix.show();
        // Positions and heights are read next, so the window has to be on screen and laid out
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(&matrix));
        // Paragraphs are recognised by their place: direct children below the last band that are
        // not bands themselves. With only two rows there is no toggle that could be counted among
        // them.
        QList<QWidget *> shownParagraphs;
        for (QWidget *child : matrix.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (!qobject_cast<PressableRow *>(child) && child->y() > matrix.bands().back()->geometry().bottom())
                shownParagraphs << child;
        QCOMPARE(shownParagraphs.size(), sentences.size());
        // A paragraph squeezed flat by the layout would still have been counted above, so the
        // height is checked as well.
        for (QWidget *paragraph : shownParagraphs)
            QVERIFY(paragraph->height() >= 13);
    }

    // Two commentators over three chapters make strips; over two verses of a
    // chapter the roster stands in; the strips' paging outlives the change.
    void theCardShowsTheStripsOnceTheScopeHasEnough()
    {
        // The temporary folder stands in for the app's assets and holds just the two files written
        // below.
        QTemporaryDir assets;
        writeMatrixAsset(assets, "insights/commentators.json", kMatrixDirectory);
        QByteArray authors = "[";
        // Nine authors, reader-0 to reader-8, each with 5, which adds up to the total of 45.
        for (int i = 0; i < 9; ++i)
            authors += (i ? "," : "") + QByteArray("[\"reader-") + QByteArray::number(i) + "\", 5]";
        authors += "]";
        // 511 is nine set bits, one for each author listed, and 510 is all but the lowest. Chapter
        // 8 has only the values 1 and 2, so two authors over two verses, too little for strips.
        writeMatrixAsset(assets, "insights/romans.json",
                         "{\"commentary\": {\"total\": 45, \"byAuthor\": " + authors
                             + ", \"authorBits\": {\"1\": {\"1\": 511, \"2\": 3}, \"2\": {\"1\": 5}, \"3\": {\"4\": 510}, "
                               "\"8\": {\"1\": 1, \"2\": 2}}}}");
        const QByteArray previousAssets = qgetenv("LECTORIO_ASSETS");
        // The variable changes before the two resets, so the next load after them reads from the
        // temporary folder.
        qputenv("LECTORIO_ASSETS", assets.path().toUtf8());
        BookInsightsIndex::resetLoadsForTesting();
        CommentatorDirectory::resetLoadForTesting();
        {
            // The inner block destroys the card and the providers before the loaded data is
            // dropped and the old asset folder returns.
            InsightsProviders providers({.text = &BibleJsonService::instance()});
            CommentaryCoverageCard card(providers, nullptr, "romans", "Romans", InsightsScope("romans"), "16 chapters");
            card.resize(700, 900);
            card.show();
            // Loading is awaited with a longer limit than the default of QTRY_VERIFY.
            QTRY_VERIFY_WITH_TIMEOUT(card.matrix(), 10000);
            QVERIFY(!card.roster());
            QCOMPARE(card.matrix()->bands().size(), 8);
            // Opens the full list, the state that has to survive the change of scope below.
            QTest::mouseClick(card.matrix()->toggle(), Qt::LeftButton);
            QTRY_COMPARE(card.matrix()->bands().size(), 9);

            card.setScope(InsightsScope("romans", 8), "Romans 8", "Romans");
            QTRY_VERIFY_WITH_TIMEOUT(card.roster(), 10000);
            // Matrix and roster exclude each other, so the matrix that was opened is gone at this
            // point.
            QVERIFY(!card.matrix());
            card.setScope(InsightsScope("romans"), "16 chapters", "Romans");
            QTRY_VERIFY_WITH_TIMEOUT(card.matrix(), 10000);
            // The card itself must remember that all rows were shown and pass it to the matrix it
            // builds on the way back.
            QVERIFY(card.matrix()->showsAll());
            QCOMPARE(card.matrix()->bands().size(), 9);
        }
        // Forgets what was read from the temporary folder, so that later tests load from the
        // restored one.
        BookInsightsIndex::resetLoadsForTesting();
        CommentatorDirectory::resetLoadForTesting();
        qputenv("LECTORIO_ASSETS", previousAssets);
    }
};

LECTORIO_TEST(AffinityMatrixTest)
#include "affinity_matrix_test.moc"
