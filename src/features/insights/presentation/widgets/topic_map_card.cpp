/*
 * Turns a topic graph from a memo cell into a tappable map with one focused node at most. The card
 * owns the focus and the graph last shown; the view holds copies of both for painting and hit
 * testing, and reports taps back by index. Each tap that moves or clears the focus rebuilds the
 * body through _show, which hands the focus to the new view, and the view then creates the open
 * hint. Node indices mean something only within one graph, so a different graph drops the focus.
 */
#include "features/insights/presentation/widgets/topic_map_card.h"

#include "features/insights/application/insights_providers.h"
#include "features/insights/application/insights_text.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "features/insights/presentation/widgets/topic_map_painter.h"
#include "shared/navigation/router.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/pills/open_hint_chip.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"
#include "utils/uri_encoding.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

constexpr std::chrono::milliseconds kTopicPulse{900};
constexpr double kTopicChipHeight = 22;
constexpr int kTopicFocusNeighbours = 4;

// Two points in the same place have no direction; straight down is used then, which avoids
// dividing by zero.
QPointF topicHintUnit(const QPointF &from, const QPointF &to)
{
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    return length == 0 ? QPointF(0, 1) : d / length;
}

// Reads the cell once so that it evaluates; the card follows its signal.
QCoro::Task<> topicMapWarm(QPointer<MemoCell<TopicGraph>> cell)
{
    // The QPointer is held by the coroutine and checked before use, and the cell is not touched
    // again after the await.
    if (!cell)
        co_return;
    // A failure is swallowed here because nobody awaits this task; _show learns of it from the
    // cell's error state.
    try {
        QCoro::Task<TopicGraph> graph = cell->get();
        (void)co_await std::move(graph);
    } catch (...) {
    }
}

} // namespace

// The centre and radius are fixed for the life of the hint, so a moved node needs a new hint, not
// an update. The controller is unbounded because the pulse value runs past 1, up to 2 over 1800
// ms.
TopicMapOpenHint::TopicMapOpenHint(QPointF centre, double radius, QString label, std::function<void()> onOpen,
                                   QWidget *parent)
    : QWidget(parent), _centre(centre), _radius(radius),
      _chip(new OpenHintChip(QStringLiteral("Open ") + label, std::move(onOpen), this)),
      _pulse(new AnimationController(kTopicPulse, this, AnimationController::Bounds::unbounded))
{
    setObjectName(QStringLiteral("TopicMapOpenHint"));
    // Only the chip takes taps; the ring lets them through to the map.
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    connect(_pulse, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    // Twice, then the ring is gone.
    _pulse->animateTo(2.0, 2 * kTopicPulse);
}

double TopicMapOpenHint::pulse() const { return _pulse->value(); }

// Places the chip from the node towards the middle of the map, where there is most room, and then
// keeps it inside the map's edges.
QRectF TopicMapOpenHint::chipRect(const QSizeF &map, const QPointF &centre, double radius)
{
    const double w = QFontMetricsF(kitFont(11, 700)).horizontalAdvance(QStringLiteral("Open")) + 31;
    const double h = kTopicChipHeight;
    const QPointF u = topicHintUnit(centre, QPointF(map.width() / 2, map.height() / 2));
    // The last two terms are how far the chip reaches from its own centre along u, so it clears
    // the node by 8 px. For a node of radius 14 straight above the middle, d is 14 + 8 + 11 = 33,
    // and the chip's near edge lies 22 px from the node's centre.
    const double d = radius + 8 + std::abs(u.x()) * w / 2 + std::abs(u.y()) * h / 2;
    const QPointF chip = centre + u * d;
    // The inner max keeps the upper bound from falling below 0 on a map smaller than the chip, as
    // std::clamp needs ordered bounds.
    const double left = std::clamp(chip.x() - w / 2, 0.0, std::max(0.0, map.width() - w));
    const double top = std::clamp(chip.y() - h / 2, 0.0, std::max(0.0, map.height() - h));
    return {left, top, w, h};
}

void TopicMapOpenHint::resizeEvent(QResizeEvent *)
{
    // The widget is sized to the whole map, so its own size serves as the map size and _centre
    // needs no conversion.
    const QRectF rect = chipRect(size(), _centre, _radius);
    _chip->setGeometry(rect.toAlignedRect());
    // The hint covers the map but only the chip is its own.
    setMask(QRegion(_chip->geometry()));
}

void TopicMapOpenHint::paintEvent(QPaintEvent *)
{
    const double value = _pulse->value();
    // At exactly 2.0 the fraction below would be 0 again, which is the strongest alpha, so the
    // finished pulse has to stop here.
    if (value >= 2.0)
        return;
    // The whole part counts the beats and the fraction is the place within one: 0.25 and 1.25 give
    // the same phase.
    const double t = easeOutCurve().valueForProgress(value - std::floor(value));
    SmoothPainter painter(this);
    QColor colour = AppColors::accent();
    colour.setAlphaF(float((1 - t) * 0.85));
    painter.setPen(QPen(colour, 2));
    painter.setBrush(Qt::NoBrush);
    const double r = _radius + 2 + 16 * t;
    painter.drawEllipse(_centre, r, r);
}

TopicMapView::TopicMapView(TopicGraph graph, std::function<void(std::optional<int>)> onTap, QWidget *parent)
    : QWidget(parent), _graph(std::move(graph)), _onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("TopicMapView"));
    setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
}

// An index outside the graph gives a default point of (0, 0), not a failure.
QPointF TopicMapView::centreOf(int node) const { return TopicMapPainter::layout(_graph, size()).value(node); }

// Replaces the hint whole. Both arguments are taken by value, which lets _placeHint pass the
// view's own members without the move below emptying them first.
void TopicMapView::setFocusNode(std::optional<int> focus, std::function<void()> onOpen)
{
    // Deletion is deferred, since the call may come from a handler of the old hint or its chip;
    // clearing the pointer makes hint() forget it at once.
    if (_hint)
        _hint->deleteLater();
    _hint.clear();
    // An index the graph lacks becomes no focus, so the lookups below and the painter can index
    // with it directly.
    _focus = focus && *focus >= 0 && *focus < _graph.nodes.size() ? focus : std::nullopt;
    _onOpen = std::move(onOpen);
    if (_focus) {
        _hint = new TopicMapOpenHint(centreOf(*_focus), TopicMapPainter::nodeRadius(_graph, *_focus),
                                     _graph.nodes[*_focus].label, _onOpen, this);
        _hint->setGeometry(rect());
        // A child added to a parent that is already visible stays hidden until shown.
        _hint->show();
    }
    update();
}

// The node centres depend on the view's size, so each resize builds the hint again at the new
// place, which also starts its pulse over.
void TopicMapView::_placeHint()
{
    if (_focus)
        setFocusNode(_focus, _onOpen);
}

void TopicMapView::resizeEvent(QResizeEvent *) { _placeHint(); }

void TopicMapView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    TopicMapPainter(_graph, _focus).paint(painter, size());
}

void TopicMapView::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap that hits no node is reported too, as an empty optional; the card uses it to clear the
    // focus.
    if (event->button() == Qt::LeftButton && _onTap)
        _onTap(TopicMapPainter::nodeAt(_graph, size(), event->position()));
}

TopicMapCard::TopicMapCard(InsightsProviders &providers, Router *router, InsightsScope scope, QString scopeNote,
                           QWidget *parent)
    : QWidget(parent), _providers(providers), _router(router), _scope(std::move(scope)), _scopeNote(std::move(scopeNote)),
      _card(new InsightsCard(QStringLiteral("Topic Map"), _scopeNote, new InsightsCardLoading,
                             QStringLiteral("Edges = topics sharing verses · topic backbone"), QStringLiteral("Tap a topic")))
{
    setObjectName(QStringLiteral("TopicMapCard"));
    auto *layout = flushColumn(this);
    layout->addWidget(_card);
    _watch();
}

QString TopicMapCard::topicLocation(const QString &topicId)
{
    return QStringLiteral("/topics/") + encodeUriComponent(topicId);
}

// Unlike a moved scope, a new note alone needs no other cell, and _show decides whether the note
// is visible: with a filled graph the label shows counts instead.
void TopicMapCard::setScope(const InsightsScope &scope, const QString &scopeNote)
{
    const bool moved = !(scope == _scope);
    _scope = scope;
    _scopeNote = scopeNote;
    if (moved)
        _watch();
    else
        _show();
}

void TopicMapCard::_watch()
{
    if (_watched)
        disconnect(_watched, nullptr, this, nullptr);
    MemoCell<TopicGraph> &cell = _providers.topicGraph(_scope);
    _watched = &cell;
    connect(&cell, &MemoCellSignals::changed, this, [this] { _show(); });
    // The task is started only for a cell with neither value nor error, and after the connection
    // is made so that its result reaches _show.
    if (!cell.value() && !cell.error())
        startDetached(topicMapWarm(&cell));
    _show();
}

void TopicMapCard::_show()
{
    // The cast is sound as long as _watch, the only place that sets _watched, stores a topic graph
    // cell there.
    auto *cell = static_cast<MemoCell<TopicGraph> *>(_watched.data());
    if (!cell)
        return;
    // An error hides the map only when there is no earlier value to show. The graph and focus are
    // dropped together, as the focus is an index into that graph.
    if (cell->error() && !cell->value()) {
        _shownGraph.reset();
        _focus.reset();
        _card->setScopeLabel(_scopeNote);
        _card->setHint(QStringLiteral("Tap a topic"));
        _card->setBody(new InsightsCardNote(QStringLiteral("Topic links unavailable.")));
        return;
    }
    if (!cell->value() || cell->isLoading()) {
        // A loading body already in place is kept, so repeated signals do not replace it. The
        // focus is kept as well, and survives if the reload brings an equal graph.
        if (!qobject_cast<InsightsCardLoading *>(_card->body())) {
            _card->setScopeLabel(_scopeNote);
            _card->setBody(new InsightsCardLoading);
        }
        return;
    }
    const TopicGraph &graph = *cell->value();
    // A new graph clears the focus, which may name a node it lacks.
    if (!_shownGraph || !(*_shownGraph == graph))
        _focus.reset();
    // Kept as a copy because focusLine and _open run later, when the cell may hold another graph.
    // It must be set before focusLine is called below.
    _shownGraph = graph;
    if (graph.isEmpty()) {
        _card->setScopeLabel(_scopeNote);
        _card->setHint(QStringLiteral("Tap a topic"));
        _card->setBody(new InsightsCardNote(QStringLiteral("No topics are linked to this scope yet.")));
        return;
    }
    _card->setScopeLabel(QString::number(graph.nodes.size()) + QStringLiteral(" topics · ") + grouped(graph.links)
                         + QStringLiteral(" verse links"));
    _card->setHint(_focus ? QStringLiteral("Tap again to open") : QStringLiteral("Tap a topic"));
    auto *body = new QWidget;
    auto *column = flushColumn(body, 6);
    _map = new TopicMapView(graph, [this](std::optional<int> node) { _tapped(node); });
    column->addWidget(_map);
    _focusLine = new KitText(focusLine(), {.font = kitFont(11.5), .colour = &AppColors::textSecondary});
    _focusLine->setObjectName(QStringLiteral("TopicMapFocusLine"));
    _focusLine->setVisible(_focus.has_value());
    column->addWidget(_focusLine);
    _card->setBody(body);
    // The view may not have its final size yet; its resize handler then places the hint again. The
    // callback captures the index by value, so the chip opens the node it was made for.
    if (_focus) {
        const int node = *_focus;
        _map->setFocusNode(_focus, [this, node] { _open(node); });
    }
}

// Names the first four neighbours in the order of the edges, each with its shared verses, as in
// "Faith shares verses with Hope (5), Grace (2)." It is empty without a focus or a graph.
QString TopicMapCard::focusLine() const
{
    if (!_focus || !_shownGraph || *_focus >= _shownGraph->nodes.size())
        return QString();
    const TopicGraph &graph = *_shownGraph;
    QStringList neighbours;
    for (const TopicGraphEdge &edge : graph.edges) {
        if (edge.a != *_focus && edge.b != *_focus)
            continue;
        // An edge has no direction here, so the neighbour is whichever end is not the focus.
        const int other = edge.a == *_focus ? edge.b : edge.a;
        neighbours.push_back(graph.nodes[other].label + QStringLiteral(" (") + QString::number(edge.shared)
                             + QLatin1Char(')'));
        if (neighbours.size() == kTopicFocusNeighbours)
            break;
    }
    const QString &label = graph.nodes[*_focus].label;
    if (neighbours.isEmpty())
        return label + QStringLiteral(" shares no verses with the others here.");
    return label + QStringLiteral(" shares verses with ") + neighbours.join(QStringLiteral(", ")) + QLatin1Char('.');
}

void TopicMapCard::_tapped(std::optional<int> node)
{
    // The state after a tap depends on the one before: empty space clears the focus, another node
    // takes it, and the focused node opens its page and returns without a rebuild.
    if (!node)
        _focus.reset();
    else if (_focus == node) {
        _open(*node);
        return;
    } else
        _focus = node;
    _show();
}

void TopicMapCard::_open(int node)
{
    // The router may be gone by the time of the tap, and the index is checked against the current
    // graph, which may be smaller than the one it came from.
    if (!_router || !_shownGraph || node >= _shownGraph->nodes.size())
        return;
    _router->push(topicLocation(_shownGraph->nodes[node].id));
}

} // namespace lectorio
