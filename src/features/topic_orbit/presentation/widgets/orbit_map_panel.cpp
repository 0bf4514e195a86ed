/*
 * Stacks an optional placeholder, the legend, the map, the trail bar and a card for the chosen
 * node in one column. Changes of graph or selection update the fields first and then go through
 * rebuild(), which brings every part into line with them. The map, hint and trail bar are created
 * once, at the first graph that is not empty, and afterwards only shown, hidden or updated; the
 * card is made anew each time. Until then their pointers are null, which is why the other methods
 * test them.
 */
#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"

#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "features/topic_orbit/presentation/widgets/orbit_trail_bar.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"

#include <QEvent>
#include <cmath>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr int kPanelSpacing = 10;
constexpr int kHintBottom = 12;

} // namespace

OrbitMapPanel::OrbitMapPanel(OrbitGraphPtr graph, OrbitMapPanelOptions options, QWidget *parent)
    : QWidget(parent), _graph(std::move(graph)), _options(std::move(options)),
      _controller(new OrbitMapController(this)), _column(new QVBoxLayout(this))
{
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(kPanelSpacing);
    if (_options.empty)
        _column->addWidget(_options.empty);
    // The panel takes the legend at once but keeps it hidden and out of the column until
    // buildMap() puts it above the map.
    if (_options.legend) {
        _options.legend->setParent(this);
        _options.legend->hide();
    }
    // As tall as its card's wrapped lines need: a cap at the size hint would clip them.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    rebuild();
}

void OrbitMapPanel::setGraph(OrbitGraphPtr graph)
{
    // The same pointer changes nothing and keeps the selection; another graph drops the selection,
    // even if it holds a node with the same id.
    if (graph == _graph)
        return;
    _graph = std::move(graph);
    _selectedId.reset();
    rebuild();
}

void OrbitMapPanel::setMapHeight(double height, std::chrono::milliseconds duration)
{
    // An equal target is ignored only when no animation is running. Before the map exists the
    // height is just stored, and buildMap() uses it.
    if (height == _options.height && !(_height && _height->isAnimating()))
        return;
    _options.height = height;
    if (!_mapBox)
        return;
    if (!_height) {
        // The animated value is a height in pixels, so the controller runs unbounded.
        _height = new AnimationController(duration, this, AnimationController::Bounds::unbounded);
        connect(_height, &AnimationController::valueChanged, this, [this](double value) {
            if (_mapBox)
                _mapBox->setFixedHeight(int(std::lround(value)));
        });
    }
    // Starting from the box's present height lets a call made halfway through an animation carry
    // on without a jump.
    _height->setValue(_mapBox->height());
    _height->animateTo(height, duration, QEasingCurve::OutCubic);
}

void OrbitMapPanel::select(const OrbitNode &node)
{
    _selectedId = node.id;
    // The visit is recorded before rebuild(), which passes the trail to the bar and takes the
    // card's relation from it.
    _trail.visit(node.id);
    rebuild();
}

void OrbitMapPanel::clearSelection()
{
    // The trail is left as it is; with rootCard set, the root's card takes the place of the closed
    // one.
    _selectedId.reset();
    rebuild();
}

void OrbitMapPanel::buildMap()
{
    if (_options.legend)
        _column->addWidget(_options.legend);
    _mapBox = new QWidget(this);
    _mapBox->setFixedHeight(int(_options.height));
    // The hint is in no layout, so it has to be placed again whenever the box changes size.
    _mapBox->installEventFilter(this);
    auto *boxLayout = flushColumn(_mapBox);
    _map = new OrbitMapView(_graph, *_controller,
                            {.onSelect = [this](const OrbitNode &node) { select(node); },
                             .background = &AppColors::background,
                             .onInteract = _options.onInteract,
                             .nodeView = _options.nodeView},
                            _mapBox);
    _map->setCornerRadius(_options.radius, _options.outlined ? std::function<QColor()>(&AppColors::border)
                                                             : std::function<QColor()>());
    boxLayout->addWidget(_map);
    // Over the map, letting taps through.
    _hint = new KitText(_options.hint, {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false,
                                        .alignment = Qt::AlignCenter},
                        _mapBox);
    _hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    _column->addWidget(_mapBox);
    _trailBar = new OrbitTrailBar(
        _graph, _trail, [this](const QString &id) { _controller->focus(id); },
        [this](const QString &from, const QString &to) {
            return _graph ? orbitStepRelation(*_graph, from, to) : std::nullopt;
        },
        this);
    _column->addWidget(_trailBar);
}

void OrbitMapPanel::rebuild()
{
    _trail.syncWith(_graph);
    // A selection whose node is not in the graph is dropped here, so the lookup for the card below
    // cannot fail on it.
    if (_selectedId && !(_graph && _graph->byId(*_selectedId)))
        _selectedId.reset();
    // The card may be the one whose button led here: it goes once that tap is over.
    discardWidgetLater(std::exchange(_card, nullptr));
    const bool empty = !_graph || _graph->isEmpty();
    if (_options.empty)
        _options.empty->setVisible(empty);
    // The map parts are hidden, not destroyed, and serve again when a graph with nodes arrives.
    if (empty) {
        if (_mapBox)
            _mapBox->hide();
        if (_options.legend)
            _options.legend->hide();
        if (_trailBar)
            _trailBar->hide();
        return;
    }
    if (!_mapBox)
        buildMap();
    _mapBox->show();
    if (_options.legend)
        _options.legend->show();
    _map->setGraph(_graph);
    _trailBar->setTrail(_graph, _trail);
    _hint->setVisible(!_selectedId && !_options.hint.isEmpty());
    placeHint();
    // A selected node comes first, then the root if the options ask for its card, otherwise no
    // card is shown.
    const OrbitNode *shown = _selectedId ? _graph->byId(*_selectedId) : _options.rootCard ? _graph->root() : nullptr;
    if (!shown || !_options.cardBuilder)
        return;
    const OrbitNode &node = *shown;
    // The card may keep these callbacks, and an old card is discarded only later, so they check
    // that the panel still exists.
    QPointer<OrbitMapPanel> panel(this);
    const OrbitCardScope scope{
        .node = node,
        .relation = orbitTrailRelation(*_graph, _trail, node.id),
        .close = [panel] { if (panel) panel->clearSelection(); },
        .focus = [panel](const QString &id) { if (panel) panel->_controller->focus(id); },
    };
    _card = _options.cardBuilder(scope);
    if (_card) {
        // Qt hides a widget when its parent is set, hence the explicit show() at the end.
        _card->setParent(this);
        _column->addWidget(_card);
        _card->show();
    }
}

void OrbitMapPanel::placeHint()
{
    if (!_hint || !_mapBox)
        return;
    const QSize size = _hint->sizeHint();
    // Centred across, with its lower edge 12 above the box's: a 200 by 16 hint in a 360 by 300 box
    // lands at 80, 272.
    _hint->setGeometry((_mapBox->width() - size.width()) / 2, _mapBox->height() - kHintBottom - size.height(),
                       size.width(), size.height());
    _hint->raise();
}

bool OrbitMapPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The resize is only observed; the event still goes on to the box.
    if (watched == _mapBox && event->type() == QEvent::Resize)
        placeHint();
    return QWidget::eventFilter(watched, event);
}

} // namespace lectorio
