// The explanatory drawings of the topics area and the map's info button,
// offscreen: the pulses and arrival rings of the connection graph, the
// history strip's sweep and dots, both sections' texts, and the button's
// fill, tap and accessibility.

#include "features/topics/presentation/widgets/detail/topic_chart_painter.h"
#include "features/topics/presentation/widgets/explainers/history_scan_painter.h"
#include "features/topics/presentation/widgets/explainers/topic_connection_graph.h"
#include "features/topics/presentation/widgets/explainers/topic_graph_painter.h"
#include "features/topics/presentation/widgets/explainers/topic_history_scan.h"
#include "features/topics/presentation/widgets/explainers/topics_connection_section.h"
#include "features/topics/presentation/widgets/explainers/topics_history_section.h"
#include "features/topics/presentation/widgets/map/topics_map_info_button.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_window.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <tuple>
#include <numbers>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The image is filled with an opaque ground first, so ordinary source-over painting leaves every
// pixel opaque and pixel() hands back plain colour. Tests can then measure paint as the difference
// from a ground they chose.
QImage paintedOn(const QSize &size, const QColor &ground, const std::function<void(QPainter &)> &paint)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    QPainter painter(&image);
    paint(painter);
    return image;
}

// Sums the absolute differences of red, green and blue, leaving alpha out. The result runs from 0
// for equal colours to 765 for black against white, so a threshold of 60 means 60 spread over
// three channels.
int channelDistance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// findChildren searches the whole object tree below the widget and returns texts in tree order,
// not by screen position. Comparing the list therefore checks the order in which a section creates
// its texts as well as their wording.
QStringList kitTextsOf(const QWidget &widget)
{
    QStringList texts;
    for (const KitText *text : widget.findChildren<KitText *>())
        texts.append(text->text());
    return texts;
}

} // namespace

// QtTest runs each private slot as a test, and a slot with the suffix _data fills the table for
// the slot of the same name, which then runs once per row. A failed QVERIFY or QCOMPARE returns
// from the current function, so the checks stand in the slots themselves and not in helpers or
// lambdas. Because this Q_OBJECT class is defined in a .cpp file, the generated .moc has to be
// included at the end.
class TopicExplainersTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows follow one pattern: progress is t plus an eighth per link, wrapped at 1, and
    // strength is 0.9 times the sine of progress times pi, so a pulse fades in at its hub and out
    // at its node.
    void pulsesAreStaggeredAndRingOnlyOnArrival_data()
    {
        QTest::addColumn<int>("link");
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("progress");
        QTest::addColumn<double>("strength");
        QTest::addColumn<double>("ringRadius"); // 0: no ring
        QTest::addColumn<double>("ringAlpha");
        QTest::newRow("first at its hub") << 0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
        // Link 4 starts 4/8 ahead, so at t 0 it is already at 0.5, where the sine is 1 and
        // strength peaks at 0.9.
        QTest::newRow("fifth half-way") << 4 << 0.0 << 0.5 << 0.9 << 0.0 << 0.0;
        // 7/8 + 0.5 is 1.375, which wraps to 0.375.
        QTest::newRow("eighth wraps") << 7 << 0.5 << 0.375 << 0.9 * std::sin(0.375 * std::numbers::pi) << 0.0 << 0.0;
        // The boundary itself is excluded: at exactly 0.8 there must be no ring.
        QTest::newRow("at four fifths, no ring yet") << 0 << 0.8 << 0.8 << 0.9 * std::sin(0.8 * std::numbers::pi) << 0.0 << 0.0;
        // 2/8 + 0.6 is 0.85, a quarter of the way through the last fifth. The radius grows from 23
        // to 37, giving 23 + 0.25 * 14 = 26.5, while alpha falls from 0.6 to 0, giving 0.6 * 0.75
        // = 0.45.
        QTest::newRow("ring a quarter out") << 2 << 0.6 << 0.85 << 0.9 * std::sin(0.85 * std::numbers::pi) << 26.5 << 0.45;
        // 6/8 + 0.24 is 0.99, or 0.95 of the last fifth: radius 23 + 0.95 * 14 = 36.3 and alpha
        // 0.6 * 0.05 = 0.03.
        QTest::newRow("ring near arrival") << 6 << 0.24 << 0.99 << 0.9 * std::sin(0.99 * std::numbers::pi) << 36.3 << 0.03;
    }
    void pulsesAreStaggeredAndRingOnlyOnArrival()
    {
        QFETCH(int, link);
        QFETCH(double, t);
        QFETCH(double, progress);
        QFETCH(double, strength);
        QFETCH(double, ringRadius);
        QFETCH(double, ringAlpha);
        const TopicGraphLayout layout = topicGraphLayout(800, AppColors::primary());
        // Links are numbered hub by hub: 0 to 3 leave the first hub and 4 to 7 the second, each
        // group visiting the four outer nodes in order. Link 6 thus joins hub 1 to outer node 2.
        const QPointF hub = layout.centres[std::size_t(link / 4)].position;
        const QPointF node = layout.outer[std::size_t(link % 4)].position;
        const TopicGraphPulse pulse = topicGraphPulse(hub, node, link, t);
        // An absolute tolerance is used because QCOMPARE on doubles is relative, and would reject
        // a tiny rounding error where the expected value is 0.
        QVERIFY(std::abs(pulse.progress - progress) < 1e-9);
        QVERIFY(std::abs(pulse.strength - strength) < 1e-9);
        const QPointF expected = hub + (node - hub) * progress;
        QVERIFY(QLineF(pulse.position, expected).length() < 1e-6);
        // Presence is compared before the ring is read, so a ring missing from a row that expects
        // one fails here instead of being skipped by the condition below.
        QCOMPARE(pulse.ring.has_value(), ringRadius > 0);
        if (pulse.ring) {
            QVERIFY(std::abs(pulse.ring->radius - ringRadius) < 1e-9);
            QVERIFY(std::abs(pulse.ring->alpha - ringAlpha) < 1e-9);
        }
    }

    void thePainterDrawsThePulseWhereItTravels()
    {
        const TopicGraphLayout layout = topicGraphLayout(800, AppColors::primary());
        const QSize size(800, int(kTopicGraphHeight));
        // Painting on black makes grey level a direct measure of what was drawn, and varying t
        // alone means two images differ by nothing but the animation.
        const auto paintAt = [&](double t) {
            const TopicGraphPainter graph{.t = t, .centres = {layout.centres[0].position, layout.centres[1].position},
                                          .outer = layout.outer};
            return paintedOn(size, Qt::black, [&](QPainter &p) { graph.paint(p, QSizeF(size)); });
        };
        // Link 0 (Topic to Bible) is half-way at t 0.5 and leaving its hub at t 0.
        const QPoint midway = ((layout.centres[0].position + layout.outer[0].position) / 2).toPoint();
        const QImage pulsing = paintAt(0.5);
        const QImage quiet = paintAt(0.0);
        QVERIFY2(qGray(pulsing.pixel(midway)) > 180, "a bright core on the link");
        QVERIFY2(qGray(quiet.pixel(midway)) < 60, "only the faint line without the pulse");
        // Link 0's ring around Bible in the last fifth (p 0.9: radius 30), none at p 0.5.
        const QPoint onRing = (layout.outer[0].position + QPointF(30, 0)).toPoint();
        QVERIFY(qBlue(paintAt(0.9).pixel(onRing)) > qBlue(pulsing.pixel(onRing)) + 20);
        QVERIFY(TopicGraphPainter{.t = 0.5}.shouldRepaint(TopicGraphPainter{.t = 0.25}));
        QVERIFY(!TopicGraphPainter{.t = 0.5}.shouldRepaint(TopicGraphPainter{.t = 0.5}));
    }

    void theHubsStayAtX78WhateverTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("wide") << 800;
        QTest::newRow("narrow") << 300;
    }
    void theHubsStayAtX78WhateverTheWidth()
    {
        QFETCH(int, width);
        QWidget parent;
        // The layout hands the graph to the parent as a child, so both heap objects are deleted
        // with the stack-allocated parent.
        auto *layout = new QHBoxLayout(&parent);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *graph = new TopicConnectionGraph;
        layout->addWidget(graph);
        parent.resize(width, 400);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QCOMPARE(graph->width(), width);
        // The parent is 400 high, so this also shows that the layout does not stretch the drawing
        // vertically.
        QCOMPARE(graph->height(), 330);
        // Hubs keep a fixed distance from the left edge and outer nodes one of 92 from the right,
        // so at width 300 the nodes sit at x 208. The heights are shares of 330, for example 0.33
        // * 330 = 108.9.
        const QList<std::tuple<QString, double, double, double>> expected{
            {QStringLiteral("Topic"), 78, 108.9, 28},
            {QStringLiteral("Definition"), 78, 240.9, 28},
            {QStringLiteral("Bible"), width - 92, 42.9, 23},
            {QStringLiteral("Letters"), width - 92, 122.1, 23},
            {QStringLiteral("Sermon Insight"), width - 92, 201.3, 23},
            {QStringLiteral("Hymns"), width - 92, 280.5, 23},
        };
        for (const auto &[label, x, y, radius] : expected) {
            const QRectF circle = graph->chipCircle(label);
            QVERIFY2(QLineF(circle.center(), QPointF(x, y)).length() < 1e-6, qPrintable(label));
            QCOMPARE(circle.width(), 2 * radius);
        }
        // The painter must get the same positions as the chips, or the links would miss the
        // circles they join.
        const TopicGraphPainter painter = graph->currentPainter();
        QCOMPARE(painter.centres[0], QPointF(78, 108.9));
        QCOMPARE(painter.outer[3].position, QPointF(width - 92, 280.5));
        QCOMPARE(painter.outer[3].colour, QColor(0xCE, 0x3B, 0x53));
    }

    void eachDrawingLoopsWhileShown()
    {
        TopicConnectionGraph graph;
        TopicHistoryScan scan;
        const QList<std::tuple<QWidget *, AnimationController *, std::chrono::milliseconds>> drawings{
            {&graph, &graph.animation(), kTopicGraphCycle}, {&scan, &scan.animation(), kHistoryScanCycle}};
        for (const auto &[widget, animation, cycle] : drawings) {
            QCOMPARE(animation->duration(), cycle);
            // Building the widget must not start the loop; showing starts it and hiding stops it,
            // so an unseen drawing does no animation work.
            QVERIFY(!animation->isRepeating());
            widget->resize(600, widget->height());
            widget->show();
            QVERIFY(QTest::qWaitForWindowExposed(widget));
            QVERIFY(animation->isRepeating());
            widget->hide();
            QVERIFY(!animation->isRepeating());
        }
        // Both widgets are hidden by now and their loops stopped, so a value set by hand stays put
        // until the painter is read.
        graph.animation().setValue(0.3);
        QCOMPARE(graph.currentPainter().t, 0.3);
        scan.animation().setValue(0.6);
        QCOMPARE(scan.currentPainter().t, 0.6);
        QCOMPARE(scan.height(), 184);
    }

    // The sweep takes the first 0.88 of the cycle and then rests, so progress is t / 0.88 capped
    // at 1. The counts fit five centuries a quarter of the span apart, with a century counted as
    // soon as the scan stands on it: 0.5 has reached those at 0, 0.25 and 0.5.
    void theSweepRestsOnTheFifthCentury_data()
    {
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("progress"); // share of the span from the first century to the fifth
        QTest::addColumn<int>("reached");     // centuries the scan has got to
        QTest::newRow("start") << 0.0 << 0.0 << 1;
        QTest::newRow("half-way") << 0.44 << 0.5 << 3;
        // 0.87 / 0.88 is about 0.989, past the fourth century at 0.75 but short of the fifth at 1.
        QTest::newRow("just before the end") << 0.87 << 0.87 / 0.88 << 4;
        QTest::newRow("sweep ends") << 0.88 << 1.0 << 5;
        QTest::newRow("resting") << 0.95 << 1.0 << 5;
        QTest::newRow("cycle end") << 1.0 << 1.0 << 5;
    }
    void theSweepRestsOnTheFifthCentury()
    {
        QFETCH(double, t);
        QFETCH(double, progress);
        QFETCH(int, reached);
        const HistoryScanFrame frame = historyScanFrame(t, QSizeF(600, kHistoryScanHeight));
        // A strip 600 wide: the tracks end 16 from its right edge.
        QCOMPARE(frame.laneEnd, 584.0);
        const double span = frame.laneEnd - frame.laneStart;
        QVERIFY(std::abs(frame.scanX - (frame.laneStart + progress * span)) < 1e-9);
        QCOMPARE(frame.axisY, 158.0);
        // Three quarters of the span is the place of the fourth of five evenly spaced centuries.
        QCOMPARE(frame.councilX, frame.laneStart + 0.75 * span);
        const QList<HistoryScanDot> dots = historyScanDots(frame);
        QCOMPARE(dots.size(), 10);
        // Each century contributes an idea dot and a word dot that are reached together, hence
        // twice the number of centuries.
        QCOMPARE(std::count_if(dots.cbegin(), dots.cend(), [](const HistoryScanDot &d) { return d.reached; }), 2 * reached);
        // The first century's word is never attested: always the faint ring.
        const HistoryScanDot firstWord = dots[1];
        QVERIFY(firstWord.word);
        QCOMPARE(firstWord.centre, QPointF(frame.laneStart, 100));
        // The same look is expected in every row, so the scan passing over this dot neither
        // brightens it nor gives it a glow.
        const HistoryDotLook look = historyDotLook(firstWord.strength, firstWord.reached);
        QVERIFY(look.outline);
        QCOMPARE(look.radius, 3.5);
        QCOMPARE(look.ringWidth, 1.3);
        QCOMPARE(look.alpha, 0.22);
        QVERIFY(!look.glowRadius);
    }

    // "Definition" used to run into the first century's dot.
    void theFirstDotsKeepClearOfTheLaneLabels()
    {
        // At t 1.0 the sweep has finished and the dots are reached, so their glows, which extend
        // further left than the dots, are part of the check.
        const HistoryScanFrame frame = historyScanFrame(1.0, QSizeF(420, kHistoryScanHeight));
        for (const HistoryScanDot &dot : historyScanDots(frame)) {
            const HistoryDotLook look = historyDotLook(dot.strength, dot.reached);
            // A dot without a glow, such as the first century's ring, falls back to its own
            // radius.
            QVERIFY2(dot.centre.x() - look.glowRadius.value_or(look.radius) > historyLaneLabelRight(),
                     qPrintable(QStringLiteral("a dot at x %1 under a label ending at %2")
                                    .arg(dot.centre.x())
                                    .arg(historyLaneLabelRight())));
        }
    }

    // Radius is 4 + 4 * strength and alpha is 0.55 + 0.45 * strength, multiplied by 0.22 while the
    // dot is ahead of the scan. A reached dot adds a glow 3 wider than itself with alpha 0.35 *
    // strength. For strength 0.9 that gives 7.6, 0.955, 10.6 and 0.315.
    void dotsGlowOnceReached_data()
    {
        QTest::addColumn<double>("strength");
        QTest::addColumn<bool>("reached");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("alpha");
        QTest::addColumn<double>("glowRadius"); // 0: no glow
        QTest::addColumn<double>("glowAlpha");
        QTest::newRow("idea, reached") << 1.0 << true << 8.0 << 1.0 << 11.0 << 0.35;
        QTest::newRow("idea, ahead of the scan") << 1.0 << false << 8.0 << 0.22 << 0.0 << 0.0;
        QTest::newRow("word at 0.45, ahead") << 0.45 << false << 5.8 << 0.22 * (0.45 * 0.45 + 0.55) << 0.0 << 0.0;
        QTest::newRow("word at 0.9, reached") << 0.9 << true << 7.6 << 0.955 << 10.6 << 0.315;
    }
    void dotsGlowOnceReached()
    {
        QFETCH(double, strength);
        QFETCH(bool, reached);
        QFETCH(double, radius);
        QFETCH(double, alpha);
        QFETCH(double, glowRadius);
        QFETCH(double, glowAlpha);
        const HistoryDotLook look = historyDotLook(strength, reached);
        QVERIFY(!look.outline);
        QVERIFY(std::abs(look.radius - radius) < 1e-9);
        QVERIFY(std::abs(look.alpha - alpha) < 1e-9);
        QCOMPARE(look.glowRadius.has_value(), glowRadius > 0);
        if (look.glowRadius) {
            QVERIFY(std::abs(*look.glowRadius - glowRadius) < 1e-9);
            QVERIFY(std::abs(look.glowAlpha - glowAlpha) < 1e-9);
        }
    }

    void theStripPaintsTheFirstCenturyWordAsARing()
    {
        TopicHistoryScan scan;
        scan.resize(600, int(kHistoryScanHeight));
        scan.animation().setValue(1.0);
        const QColor ground = AppColors::background();
        const QImage image = paintedOn(scan.size(), ground, [&](QPainter &p) {
            // Passing DrawChildren without DrawWindowBackground keeps the widget from filling its
            // own background, so untouched pixels still hold the ground exactly. The empty region
            // means the whole widget.
            scan.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
        });
        // Inset 16: the centuries sit where the frame of the inner width puts them, shifted by 16.
        const HistoryScanFrame frame = historyScanFrame(1.0, QSizeF(600 - 32, kHistoryScanHeight));
        const int firstX = int(std::lround(16 + frame.centuryX[0]));
        const QRgb groundRgb = ground.rgb();
        // Inside the ring (clear of the word's track at y 100) the ground shows; on it, a faint gold.
        QCOMPARE(channelDistance(image.pixel(firstX, 98), groundRgb), 0);
        QVERIFY(channelDistance(image.pixel(firstX, 96), groundRgb) > 10);
        // The second century's word and the first's idea are filled dots.
        const int secondX = int(std::lround(16 + frame.centuryX[1]));
        QVERIFY(channelDistance(image.pixel(secondX, 100), groundRgb) > 60);
        const QRgb idea = image.pixel(firstX, 50);
        // The first century's idea has full strength and is reached, so it is painted opaque and
        // should show nearly the pure definition colour.
        QVERIFY(channelDistance(idea, kTopicDefinitionColor.rgb()) < 12);
    }

    void theSectionsReadTheirTexts()
    {
        TopicsConnectionSection connection;
        QCOMPARE(kitTextsOf(connection),
                 (QStringList{QStringLiteral("How Topics Connect"), TopicsConnectionSection::kText,
                              QStringLiteral("Tagged by hand"), QStringLiteral("Matched by AI")}));
        QVERIFY(connection.graph());
        TopicsHistorySection history;
        QCOMPARE(kitTextsOf(history),
                 (QStringList{QStringLiteral("Word vs. Definition Across History"), TopicsHistorySection::kText,
                              QStringLiteral("Definition (the idea)"), QStringLiteral("Word (the term)")}));
        // The texts use typographic apostrophes and quotation marks; straight ones would not
        // match.
        QVERIFY(TopicsHistorySection::kText.startsWith(QStringLiteral("A doctrine’s idea is often taught")));
        QVERIFY(TopicsHistorySection::kText.contains(QStringLiteral("the term “Trinity” wasn’t coined")));
        QVERIFY(history.scan());
    }

    void theInfoButtonTogglesAndAnnouncesItsCard()
    {
        // The callback holds a reference to this counter, so the counter is declared before the
        // button and outlives it.
        int taps = 0;
        TopicsMapInfoButton button(false, [&taps] { ++taps; });
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QCOMPARE(button.size(), QSize(38, 38));
        QCOMPARE(button.fillColour(), withAlpha(AppColors::surface(), 0.9));
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(taps, 1);
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(&button);
        // Returning here on null protects the calls below. The interface belongs to Qt's
        // accessibility cache and must not be deleted by the test.
        QVERIFY(node);
        QCOMPARE(node->role(), QAccessible::Button);
        QCOMPARE(node->text(QAccessible::Name), QStringLiteral("How the map is drawn"));
        QCOMPARE(node->childCount(), 0);
        QVERIFY(node->state().expandable);
        // The click above has been reported but has not opened anything: a tap only calls the
        // callback, and the owner changes the state through setOpen.
        QVERIFY(!node->state().expanded);
        button.setOpen(true);
        // state() is asked again because it returns a value, so an earlier copy would not follow
        // the change.
        QVERIFY(node->state().expanded);
        QCOMPARE(button.fillColour(), withAlpha(AppColors::surfaceLight(), 0.9));
    }

    void bothDrawingsSideBySide()
    {
        QWidget window;
        window.setObjectName(QStringLiteral("TopicGraphsWindow"));
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, AppColors::background());
        window.setPalette(palette);
        auto *row = new QHBoxLayout(&window);
        row->setContentsMargins(20, 20, 20, 20);
        row->setSpacing(24);
        auto *connection = new TopicsConnectionSection;
        auto *history = new TopicsHistorySection;
        // Equal stretch shares the width left after margins and spacing, (800 - 40 - 24) / 2 = 368
        // each, and top alignment lets each section keep its own height.
        row->addWidget(connection, 1, Qt::AlignTop);
        row->addWidget(history, 1, Qt::AlignTop);
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Showing the window has started both loops, so the values are set afterwards, and pending
        // events are processed to let the repaints happen before the picture is saved.
        connection->graph()->animation().setValue(0.3);
        history->scan()->animation().setValue(0.6);
        QCoreApplication::processEvents();
        QVERIFY(saveSettledShot(window, QStringLiteral("topic-graphs-800x600.png")));
    }
};

LECTORIO_TEST(TopicExplainersTest)

#include "topic_explainers_test.moc"
