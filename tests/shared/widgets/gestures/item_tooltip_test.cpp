/*
 * Checks that views which paint their own items take an item's tooltip away as soon as the pointer
 * leaves it, and then show the right tip, or none, at the next place. Each data row is a function
 * that fills a TipScene, and the test body runs it and sends the view made-up help and mouse
 * events. The helpers build a view with small known content or the shipped chronology and pick the
 * point on an item; the rows mostly add the second point and the tip expected there.
 */
#include "features/bible/presentation/widgets/drawer_mark_list.h"
#include "features/bible/presentation/widgets/verse_flow_view.h"
#include "features/chronology/application/figure_index.h"
#include "features/chronology/application/patriarch_index.h"
#include "features/chronology/presentation/widgets/patriarch_chart.h"
#include "features/chronology/presentation/widgets/synchronism_chart.h"
#include "features/lexeme_analysis/presentation/widgets/lexeme_author_share_card.h"
#include "features/lexicon/presentation/widgets/lexeme_comparison_bars.h"
#include "services/bible/original_text/verse_tokens.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <memory>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A painted view in a window of its own, with a point on one of its items and
// a point elsewhere in the view: on empty space or on another item.
struct TipScene {
    // Owns the view as its child, so the raw pointer below is good only as long as this window
    // lives.
    std::unique_ptr<QWidget> window;
    QWidget *view = nullptr;
    QPoint onItem;
    QPoint elsewhere;
    // The tip resting there shows ("" for none); without it, any tip but the first item's.
    std::optional<QString> tipThere;
};
using SceneOf = std::function<void(TipScene &)>;

// Puts the view into a new window and hands it back with its own type, so that callers can go on
// setting it up. Callers that do not know the height yet pass 0 or a guess and resize later; the
// window itself is sized and shown by the test body.
template <typename View> View *placed(TipScene &scene, View *view, QSize size)
{
    scene.window = std::make_unique<QWidget>();
    view->setParent(scene.window.get());
    view->setGeometry(QRect(QPoint(20, 20), size));
    scene.view = view;
    return view;
}

QPoint middleOf(const QRectF &box)
{
    return box.center().toPoint();
}

// Two rows, so that the pointer can also go from one row's remove button to the other's.
QList<DrawerMarkRow> twoMarks()
{
    return {{"a", Qt::red, "John 3:16", "Highlight", std::nullopt, "For God so loved the world"},
            {"b", Qt::blue, "Romans 8:28", "Underline", QStringLiteral("Hope"), "And we know that all things"}};
}

DrawerMarkList *marks(TipScene &scene)
{
    auto *list = placed(scene, new DrawerMarkList, QSize(360, 0));
    list->setRows(twoMarks());
    // The height depends on the rows, so it is asked for after they are set, and the point on the
    // item is taken last, at the final size.
    list->resize(360, list->heightForWidth(360));
    scene.onItem = middleOf(list->removeRect(0));
    return list;
}

VerseFlowView *verse(TipScene &scene)
{
    auto *view =
        placed(scene, new VerseFlowView({.family = "DejaVu Serif", .size = 17, .weight = 400, .color = Qt::black}),
               QSize(600, 40));
    QList<VerseFlowItem> items;
    const QList<VerseInteractiveToken> tokens = tokenizeVerseText(QStringLiteral("The LORD is my shepherd"));
    // Blanks are items too, but have no tip. Item 0 is "The", item 1 the blank after it and item 2
    // "LORD", whose tip is "Word 2".
    for (int i = 0; i < tokens.size(); ++i)
        items.append({.text = tokens.at(i).text,
                      .tokenIndex = i,
                      .isWord = tokens.at(i).isWord,
                      .tooltip = tokens.at(i).isWord ? QStringLiteral("Word %1").arg(i) : QString(),
                      .verse = 1,
                      .collapsible = isBlankToken(tokens.at(i).text)});
    view->setItems(items);
    view->resize(600, view->heightForWidth(600));
    scene.onItem = middleOf(view->flowGeometry().items.at(0));
    return view;
}

// A chart over the shipped chronology, 700 wide.
template <typename Chart, typename Index> Chart *chartOf(TipScene &scene)
{
    // One index for each pair of chart and index types, kept until the program ends, so it
    // outlives the charts made over it.
    static Index index;
    // Loading is run to its end here, so the chart is built over a filled index.
    runToEnd(index.ensureLoaded());
    auto *chart = placed(scene, new Chart(index), QSize(700, 0));
    chart->resize(700, chart->heightForWidth(700));
    return chart;
}

PatriarchChart *patriarchs(TipScene &scene)
{
    auto *chart = chartOf<PatriarchChart, PatriarchIndex>(scene);
    // The layout is asked for at the chart's real width, so that its boxes lie where the chart
    // paints them.
    scene.onItem = middleOf(chart->layoutFor(700).lives.at(0).solid);
    return chart;
}

SynchronismChart *kings(TipScene &scene)
{
    auto *chart = chartOf<SynchronismChart, FigureIndex>(scene);
    scene.onItem = middleOf(chart->layoutFor(700).bars.at(0).rect);
    return chart;
}

// Used in Matthew and in Romans: two author groups, three books.
ComparisonRow loveInTwoBooks()
{
    LexemeCorpus corpus;
    corpus.name = QStringLiteral("TAGNT");
    LexemeRecord record;
    record.strong = QStringLiteral("G0026");
    const QList<std::pair<QString, int>> books = {{"matthew", 2}, {"romans", 1}, {"revelation", 0}};
    // Each book counts 1000 words, 3000 in all, and the word occurs three times. Revelation has no
    // use and so is left out of the record, but it stays in the corpus as a third book.
    for (const auto &[book, count] : books) {
        corpus.order << book;
        corpus.books.insert(book, 1000);
        corpus.totalWords += 1000;
        if (count > 0) {
            record.books.insert(book, count);
            record.count += count;
        }
    }
    corpus.lemmas.insert(record.strong, record);
    ComparisonRow row{record.strong, QStringLiteral("agapē"), LexemeStats::from(corpus, record), {}};
    // The shares are worked out from the row's own statistics, so they can be filled in only once
    // the row exists.
    row.authors = AuthorShare::from(row.stats);
    return row;
}

LexemeShareBar *share(TipScene &scene)
{
    // Only the groups that use the word are passed on, which gives the two segments the points are
    // taken from.
    auto *bar = placed(scene, new LexemeShareBar(loveInTwoBooks().authors.attested()), QSize(300, 24));
    scene.onItem = middleOf(bar->segments().at(0).box);
    scene.elsewhere = middleOf(bar->segments().at(1).box);
    return bar;
}

// Splits the strip into equal slots and gives the middle of one. For 300 wide and 3 slots, slot 0
// gives x 50 and slot 1 gives x 150.
QPoint slotMiddle(const QWidget &strip, int slot, int count)
{
    return {int((slot + 0.5) * strip.width() / count), strip.height() / 2};
}

} // namespace

// Lets a function be stored in a test data column. QFETCH takes it out again, so a scene is built
// only when its row runs.
Q_DECLARE_METATYPE(SceneOf)

// A painted view that tells each item's tip itself: once the pointer leaves
// the item, the old item's tip goes, without waiting for the pointer to rest.
class ItemTooltipTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theTipGoesWithTheItem_data()
    {
        QTest::addColumn<SceneOf>("scene");
        QTest::newRow("marks: remove, then the row's text") << SceneOf([](TipScene &s) {
            auto *list = marks(s);
            s.elsewhere = list->rowRect(0).topLeft() + QPoint(12, list->rowRect(0).height() / 2);
            // An empty string says that no tip may show here, which is not the same as leaving the
            // field unset.
            s.tipThere = QString();
        });
        QTest::newRow("marks: remove, then the next row's remove") << SceneOf([](TipScene &s) {
            s.elsewhere = middleOf(marks(s)->removeRect(1));
            s.tipThere = QStringLiteral("Remove mark");
        });
        QTest::newRow("verse: a word, then past the line's end") << SceneOf([](TipScene &s) {
            auto *view = verse(s);
            // Near the right edge at the word's own height: still in the view, but past the end of
            // the short text.
            s.elsewhere = QPoint(view->width() - 4, s.onItem.y());
            s.tipThere = QString();
        });
        QTest::newRow("verse: a word, then the next word") << SceneOf([](TipScene &s) {
            s.elsewhere = middleOf(verse(s)->flowGeometry().items.at(2));
            s.tipThere = QStringLiteral("Word 2");
        });
        QTest::newRow("patriarchs: a life, then the axis") << SceneOf([](TipScene &s) {
            auto *chart = patriarchs(s);
            // Straight down from the life to just inside the axis, where there is no item.
            s.elsewhere = QPoint(s.onItem.x(), int(chart->layoutFor(700).axisTop) + 2);
            s.tipThere = QString();
        });
        // The expected tip is left unset, since it comes from the shipped data; the test then only
        // asks for a tip unlike the first.
        QTest::newRow("patriarchs: a life, then the next")
            << SceneOf([](TipScene &s) { s.elsewhere = middleOf(patriarchs(s)->layoutFor(700).lives.at(1).solid); });
        QTest::newRow("kings: a reign, then the axis") << SceneOf([](TipScene &s) {
            auto *chart = kings(s);
            s.elsewhere = QPoint(s.onItem.x(), int(chart->layoutFor(700).axisTop) + 2);
            s.tipThere = QString();
        });
        QTest::newRow("kings: a reign, then the next")
            << SceneOf([](TipScene &s) { s.elsewhere = middleOf(kings(s)->layoutFor(700).bars.at(1).rect); });
        // share() sets both points itself, so the row has nothing to add.
        QTest::newRow("author share: a group, then the next") << SceneOf([](TipScene &s) { share(s); });
        QTest::newRow("book rates: a book, then the next") << SceneOf([](TipScene &s) {
            // The strip has a slot for each of the corpus's three books, also for the one without
            // a use.
            auto *strip = placed(s, new LexemeComparisonStrip(loveInTwoBooks(), 2.0, {}), QSize(300, 40));
            s.onItem = slotMiddle(*strip, 0, 3);
            s.elsewhere = slotMiddle(*strip, 1, 3);
        });
        QTest::newRow("author groups: a group, then the next") << SceneOf([](TipScene &s) {
            auto *bar = placed(s, new LexemeGroupBar(loveInTwoBooks()), QSize(300, 22));
            // Matthew's group weighs two thirds of the bar, Paul's one third.
            s.onItem = QPoint(bar->width() / 3, bar->height() / 2);
            // At a width of 300 the first group ends at 200, so x 100 and x 250 are the middles of
            // the two groups.
            s.elsewhere = QPoint(bar->width() * 5 / 6, bar->height() / 2);
        });
    }

    void theTipGoesWithTheItem()
    {
        QFETCH(SceneOf, scene);
        TipScene s;
        scene(s);
        // Done after the scene is built, as the view has its final height only then. A view 300
        // wide at x 20 ends at 319, which makes the window 339 wide.
        s.window->resize(s.view->geometry().bottomRight().x() + 20, s.view->geometry().bottomRight().y() + 20);
        s.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.window.get()));
        // Guards the scene itself: with a point outside the view, a missing tip would prove
        // nothing.
        QVERIFY(s.view->rect().contains(s.onItem) && s.view->rect().contains(s.elsewhere));

        // The pointer rests on the item: Qt asks the view for its tip.
        QHelpEvent rest(QEvent::ToolTip, s.onItem, s.view->mapToGlobal(s.onItem));
        // The event is handled before sendEvent() returns, so the tip can be checked at once.
        QCoreApplication::sendEvent(s.view, &rest);
        QVERIFY(QToolTip::isVisible());
        // Kept for the comparison at the next place, when this tip is gone.
        const QString first = QToolTip::text();
        QVERIFY(!first.isEmpty());

        // It moves on within the view without resting, so Qt asks nothing more.
        QMouseEvent move(QEvent::MouseMove, QPointF(s.elsewhere), QPointF(s.view->mapToGlobal(s.elsewhere)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(s.view, &move);
        // Waits, because QToolTip hides its label after a short delay and not at once.
        QTRY_VERIFY2(!QToolTip::isVisible(), qPrintable(QStringLiteral("\"%1\" stays over the next place").arg(first)));

        // Resting there shows that place's own tip, or none over empty space.
        QHelpEvent restAgain(QEvent::ToolTip, s.elsewhere, s.view->mapToGlobal(s.elsewhere));
        QCoreApplication::sendEvent(s.view, &restAgain);
        // A missing tip is turned into an empty string, so that it can be compared with an
        // expected "".
        const QString there = QToolTip::isVisible() ? QToolTip::text() : QString();
        // Asks whether a tip was given, not whether it has text: an empty one still takes this
        // branch and demands that nothing shows.
        if (s.tipThere)
            QCOMPARE(there, *s.tipThere);
        else
            QVERIFY2(!there.isEmpty() && there != first, qPrintable(there));
        // The tip's label is shared by the whole application, so it has to be gone before the next
        // row checks whether one is visible.
        QToolTip::hideText();
        QTRY_VERIFY(!QToolTip::isVisible());
    }
};

LECTORIO_TEST(ItemTooltipTest)
#include "item_tooltip_test.moc"
