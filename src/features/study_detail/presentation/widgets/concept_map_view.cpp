/*
 * Shows a study's concept graph as an orbit map with a legend, a trail bar and a card for the
 * selected node, or an empty state when the graph has fewer than two nodes. ConceptGraphTab builds
 * a fresh graph when the store changes and hands it to ConceptOrbitView, which replaces its map
 * only if the graph's shape string differs. Selection follows one path: a tap on the map is
 * deferred to select(), which stores the key and adds it to the trail, and refresh() then rebuilds
 * the card and animates the map frame. The card is taken apart late, because the button being
 * handled may sit inside it.
 */
#include "features/study_detail/presentation/widgets/concept_map_view.h"

#include "services/study/bible_study_store.h"
#include "features/study_detail/presentation/widgets/diagram_parts.h"
#include "features/topic_orbit/application/orbit_map_controller.h"
#include "features/topic_orbit/presentation/widgets/orbit_card_frame.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "features/topic_orbit/presentation/widgets/orbit_relation_line.h"
#include "features/topic_orbit/presentation/widgets/orbit_trail_bar.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/pills/colour_dot.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/pills/colour_block.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"
#include "utils/async.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr double kConceptUnboundedHeight = 640;
constexpr int kConceptHintBottom = 12;

class ConceptCardBox final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { paintOrbitCard(*this, 0.97); }
};

QWidget *conceptHeader(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = flushRow(row, 8);
    layout->addWidget(new KitIcon(QStringLiteral("account_tree"), 20, [] { return AppColors::textMuted(); }, row));
    layout->addWidget(new KitText(QStringLiteral("Concept Map"), {.font = kitFont(16, 700), .wrap = false}, row), 1);
    return row;
}

// Pairs a colour block with a label for each kind in allConceptKinds. The colour comes from
// conceptKindArgb(), which also colours the dot on the selected node's card, so the legend and the
// card agree without a second table.
QWidget *conceptLegend(QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(QStringLiteral("concept-legend"));
    auto *wrap = new WrapLayout(14, 6, Qt::AlignLeft, box);
    for (ConceptKind kind : allConceptKinds) {
        auto *item = new QWidget(box);
        auto *row = flushRow(item, 6);
        row->addWidget(new ColourBlock(QColor::fromRgba(conceptKindArgb(kind)), QSize(10, 10), 2, item), 0, Qt::AlignVCenter);
        row->addWidget(new KitText(conceptKindLabel(kind),
                                   {.font = kitFont(12, 600), .colour = [] { return AppColors::textSecondary(); }, .wrap = false},
                                   item));
        wrap->addWidget(item);
    }
    return box;
}

// The blocks of a node's explanation, in order.
void addConceptBlocks(QVBoxLayout *column, const QList<ConceptBlock> &blocks, QWidget *parent)
{
    // Chips take the reference colour whatever kind of node the blocks belong to, so it is worked
    // out once before the loop.
    const QColor refColour = QColor::fromRgba(conceptKindArgb(ConceptKind::ref));
    for (const ConceptBlock &block : blocks) {
        switch (block.kind) {
        case ConceptBlock::Kind::text:
            column->addWidget(new KitText(block.text,
                                          {.font = kitFont(13), .colour = [] { return AppColors::textSecondary(); },
                                           .lineHeight = 1.4},
                                          parent));
            break;
        case ConceptBlock::Kind::chip: {
            // On the card's own colour, with a finer line.
            DiagramPillStyle chip = diagramTypePillStyle(refColour);
            chip.fill = {};
            chip.outlineWidth = 1.2;
            column->addWidget(new DiagramPill(block.text, chip, {}, parent), 0, Qt::AlignLeft);
            break;
        }
        case ConceptBlock::Kind::passage: {
            auto *box = new QWidget(parent);
            auto *inner = paddedColumn(box, QMargins(0, 2, 0, 2), 2);
            inner->addWidget(new KitText(block.heading, {.font = kitFont(13, 700)}, box));
            // A passage whose text is empty keeps its heading and gets no blank line under it.
            if (!block.text.isEmpty())
                inner->addWidget(new KitText(block.text,
                                             {.font = kitFont(13), .colour = [] { return AppColors::textSecondary(); },
                                              .lineHeight = 1.4},
                                             box));
            column->addWidget(box);
            break;
        }
        }
    }
}

// Builds the sheet's content for showConceptNodeSheet(): the title stays put, the blocks scroll,
// and the link button sits below the scroll area so that long explanations can't push it out of
// reach. The returned widget has no parent, so the caller must take it over.
QWidget *conceptSheetContent(ModalSheet &sheet, const StudyDetailServices &services, const ConceptDetails &details)
{
    auto *content = new QWidget;
    auto *column = paddedColumn(content, QMargins(20, 4, 20, 20), 10);
    column->addWidget(new KitText(details.title, {.font = kitFont(17, 700)}, content));
    auto *body = new QWidget;
    auto *bodyColumn = flushColumn(body, 10);
    addConceptBlocks(bodyColumn, details.body, body);
    bodyColumn->addStretch(1);
    auto *scroll = new QScrollArea(content);
    makePlainVerticalScroll(*scroll);
    body->setAutoFillBackground(false);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    // The button needs both a route and a label here. The card in buildCard() is less strict and
    // falls back to "Open" when there is a route without a label.
    if (details.route && details.linkLabel) {
        QPointer<ModalSheet> guard(&sheet);
        const QString route = *details.route;
        auto *open = new DiagramPill(*details.linkLabel,
                                     {.fill = [] { return AppColors::primary(); },
                                      .ink = [] { return AppColors::background(); },
                                      .icon = QStringLiteral("account_tree"),
                                      .fontSize = 14,
                                      .padY = 12,
                                      .radius = 12},
                                     [guard, services, route] {
                                         // The sheet is closed before the route is pushed, so it
                                         // doesn't stay open over the new page. The guard covers a
                                         // sheet that is already gone, while services and route
                                         // are copies and remain usable without it.
                                         if (guard)
                                             guard->close();
                                         services.push(route);
                                     },
                                     content);
        open->setObjectName(QStringLiteral("concept-open-link"));
        open->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        column->addWidget(open);
    }
    return content;
}

} // namespace

// Without a selection the map takes the height less 76, but at least 280; with one it shrinks to
// 58 percent, held between 260 and 520, to make room for the card. With no known height 640 is
// used, giving 564 unselected and 371.2 selected. A height of 900 gives 824 and 520 (522 clamped),
// and a height of 300 gives 280 and 260.
double conceptFrameHeight(std::optional<double> available, bool selected)
{
    const double h = available.value_or(kConceptUnboundedHeight);
    return selected ? std::clamp(0.58 * h, 260.0, 520.0) : std::max(280.0, h - 76);
}

// ---- the orbit view

ConceptOrbitView::ConceptOrbitView(ConceptGraph graph, QString passageId, StudyDetailServices services, QWidget *parent)
    : QWidget(parent), _graph(std::move(graph)), _passageId(std::move(passageId)), _services(std::move(services)),
      _controller(new OrbitMapController(this)),
      _frameHeight(new AnimationController(std::chrono::milliseconds(kFrameMs), this, AnimationController::Bounds::unbounded))
{
    setObjectName(QStringLiteral("concept-orbit-view"));
    _shape = conceptShapeOf(_graph);
    _orbit = conceptOrbitGraph(_graph, _passageId);
    // The trail is matched to the orbit before the trail bar is built from both further down.
    _trail.syncWith(_orbit);

    auto *outer = flushColumn(this);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    _column = paddedColumn(content, QMargins(0, 0, 0, 12), 10);
    _column->addWidget(conceptHeader(content));
    _column->addWidget(conceptLegend(content));
    _frame = new QWidget(content);
    auto *frameLayout = flushColumn(_frame);
    _map = new OrbitMapView(_orbit, *_controller,
                            {.onSelect = [this](const OrbitNode &node) {
                                 // The id is copied because the deferred call runs after this
                                 // callback, when the node reference may no longer be valid.
                                 const QString key = node.id;
                                 deferCall(this, [this, key] { select(key); });
                             },
                             .background = &AppColors::background,
                             .onInteract = {}},
                            _frame);
    _map->setCornerRadius(16);
    frameLayout->addWidget(_map);
    // The hint is a child of the frame but not part of its layout: it floats over the map, and
    // placeHint() positions it by hand. It lets mouse events through so that a drag or tap
    // starting on the text still reaches the map.
    _hint = new KitText(QStringLiteral("Drag to turn \u00B7 tap a node to go to it"),
                        {.font = kitFont(12), .colour = &AppColors::textMuted, .wrap = false, .alignment = Qt::AlignCenter},
                        _frame);
    _hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    _column->addWidget(_frame);
    // The id callback goes to the controller and not to select(), so it moves the map without
    // touching the selection here. The relation callback reads _orbit when it is called, so it
    // follows later graphs, and it answers with no relation while there is no orbit.
    _trailBar = new OrbitTrailBar(
        _orbit, _trail, [this](const QString &id) { _controller->focus(id); },
        [this](const QString &from, const QString &to) { return _orbit ? orbitStepRelation(*_orbit, from, to) : std::nullopt; },
        content);
    _column->addWidget(_trailBar);
    _column->addStretch(1);
    _scroll = new QScrollArea(this);
    makePlainVerticalScroll(*_scroll);
    _scroll->setWidget(content);
    outer->addWidget(_scroll);
    // The starting height is set directly, before the animation's signal is connected, so the view
    // opens at its size instead of growing into it. This has to follow the creation of _scroll,
    // whose viewport targetFrameHeight() measures.
    _frameHeight->setValue(targetFrameHeight());
    _frame->setFixedHeight(int(targetFrameHeight()));
    connect(_frameHeight, &AnimationController::valueChanged, this, [this](double value) {
        // Each animation step changes the frame's height, and the hint is anchored to the bottom
        // edge, so it has to be placed again every time.
        _frame->setFixedHeight(int(std::round(value)));
        placeHint();
    });
    refresh();
}

double ConceptOrbitView::targetFrameHeight() const
{
    // A viewport that has no height yet counts as unbounded, so conceptFrameHeight() works from
    // its default instead of from zero. The result also depends on _selectedKey, so the key must
    // be updated before this is called.
    const int available = _scroll ? _scroll->viewport()->height() : 0;
    return conceptFrameHeight(available > 0 ? std::optional<double>(available) : std::nullopt, _selectedKey.has_value());
}

void ConceptOrbitView::setGraph(ConceptGraph graph)
{
    QString shape = conceptShapeOf(graph);
    // The new graph is kept even when the shape matches, because topicAbove() reads it. In that
    // case the orbit, the selection, the trail and the card are all left as they are.
    _graph = std::move(graph);
    if (shape == _shape)
        return;
    _shape = std::move(shape);
    _orbit = conceptOrbitGraph(_graph, _passageId);
    // The old key may not exist in the new orbit, so the selection is dropped before the map gets
    // the graph. refresh() then brings the trail in line and removes the card.
    _selectedKey.reset();
    _map->setGraph(_orbit);
    refresh();
}

std::optional<ConceptNode> ConceptOrbitView::selected() const
{
    // Resolves the stored key through the current orbit and returns a copy of the node's payload.
    // The result is empty when nothing is selected, when the orbit lacks the key, or when the
    // payload isn't a ConceptNode; refresh() then shows no card.
    if (!_selectedKey || !_orbit)
        return std::nullopt;
    const OrbitNode *node = _orbit->byId(*_selectedKey);
    if (!node)
        return std::nullopt;
    const ConceptNode *payload = orbitPayloadAs<ConceptNode>(node->payload);
    return payload ? std::optional<ConceptNode>(*payload) : std::nullopt;
}

std::optional<ConceptNode> ConceptOrbitView::topicAbove(const ConceptNode &node) const
{
    return conceptTopicAbove(_graph, node);
}

void ConceptOrbitView::select(const QString &key)
{
    // An unknown key is ignored before any state changes, so neither the selection nor the trail
    // can take up a node that the orbit doesn't hold.
    if (!_orbit || !_orbit->byId(key))
        return;
    _selectedKey = key;
    _trail.visit(key);
    refresh();
}

void ConceptOrbitView::clearSelection()
{
    // Just the key is reset. The visited trail is kept, so the path walked so far remains in the
    // bar after the card closes.
    _selectedKey.reset();
    refresh();
}

void ConceptOrbitView::refresh()
{
    // Brings the whole view in line with _orbit, _selectedKey and _trail, so callers change those
    // first and then call this. The trail is synchronised before the bar is given it, otherwise
    // the bar could show nodes of a replaced graph.
    _trail.syncWith(_orbit);
    _trailBar->setTrail(_orbit, _trail);
    _hint->setVisible(!_selectedKey);
    // The card may hold the button whose tap led here.
    discardWidgetLater(std::exchange(_card, nullptr));
    if (const std::optional<ConceptNode> node = selected()) {
        _card = buildCard(*node);
        // The card goes directly below the trail bar, ahead of the stretch that ends the column.
        // Looking up the bar's index keeps this right if widgets are added above it.
        _column->insertWidget(_column->indexOf(_trailBar) + 1, _card);
        _card->show();
    }
    const double target = targetFrameHeight();
    // The animation is skipped only when its target and its present value both lie within half a
    // pixel of the wanted height, so a refresh that changes nothing visible doesn't start one.
    if (std::abs(_frameHeight->target() - target) > 0.5 || std::abs(_frameHeight->value() - target) > 0.5)
        _frameHeight->animateTo(target, std::chrono::milliseconds(kFrameMs), QEasingCurve::OutCubic);
    placeHint();
}

QWidget *ConceptOrbitView::buildCard(const ConceptNode &node)
{
    // Builds a new card for the node. refresh() calls this only after selected() found the node
    // through _orbit, which is why _orbit can be dereferenced below without a test. With no store
    // the card has just the node's title and no blocks or link.
    const std::optional<ConceptNode> above = topicAbove(node);
    const ConceptDetails details = _services.store ? conceptNodeDetails(*_services.store, node, _passageId, above)
                                                   : ConceptDetails{.title = node.title, .body = {}, .linkLabel = {}, .route = {}};
    auto *card = new ConceptCardBox;
    card->setObjectName(QStringLiteral("concept-orbit-card"));
    auto *column = paddedColumn(card, QMargins(14, 10, 8, 12), 8);
    if (const std::optional<OrbitRelation> relation = orbitTrailRelation(*_orbit, _trail, node.key))
        column->addWidget(new OrbitRelationLine(*relation, card));
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(new ColourDot(QColor::fromRgba(conceptKindArgb(node.kind)), 8, card), 0, Qt::AlignVCenter);
    auto *title = new KitText(details.title, {.font = kitFont(15.5, 700), .wrap = false}, card);
    title->setObjectName(QStringLiteral("concept-card-title"));
    row->addWidget(title, 1);
    QPointer<ConceptOrbitView> self(this);
    auto *close = new DiagramPill(QString(),
                                  {.ink = [] { return AppColors::textMuted(); }, .icon = QStringLiteral("close"), .iconSize = 18,
                                   .padX = 4, .padY = 4},
                                  [self] {
                                      // Clearing the selection discards the card that holds this
                                      // button, so it waits until the tap has been handled. The
                                      // view is tested twice because it may disappear between the
                                      // tap and the deferred call.
                                      if (self)
                                          deferCall(self, [self] {
                                              if (self)
                                                  self->clearSelection();
                                          });
                                  },
                                  card);
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    row->addWidget(close);
    column->addLayout(row);
    addConceptBlocks(column, details.body, card);
    auto *actionsBox = new QWidget(card);
    auto *actions = new WrapLayout(8, 6, Qt::AlignLeft, actionsBox);
    const StudyDetailServices services = _services;
    if (details.route) {
        const QString route = *details.route;
        auto *open = new DiagramPill(details.linkLabel.value_or(QStringLiteral("Open")),
                                     {.fill = [] {
                                          QColor tint = AppColors::primary();
                                          tint.setAlphaF(0.16);
                                          return tint;
                                      },
                                      .ink = [] { return AppColors::primary(); },
                                      .padX = 14,
                                      .padY = 7},
                                     [services, route] { services.push(route); }, actionsBox);
        open->setObjectName(QStringLiteral("concept-card-open"));
        actions->addWidget(open);
    }
    // Passage nodes get no "Details" button. For other kinds the handler keeps copies of the node
    // and its topic, so the sheet doesn't depend on this card; if the view is gone,
    // showConceptNodeSheet() receives a null context and returns at once.
    if (node.kind != ConceptKind::passage) {
        const QString passageId = _passageId;
        auto *more = new DiagramPill(QStringLiteral("Details"),
                                     {.ink = [] { return AppColors::primary(); }, .padX = 10, .padY = 7},
                                     [self, services, node, passageId, above] {
                                         startDetached(showConceptNodeSheet(self.data(), services, node, passageId, above));
                                     },
                                     actionsBox);
        more->setObjectName(QStringLiteral("concept-card-details"));
        actions->addWidget(more);
    }
    // Without buttons the box is left out of the column, yet it is still a child of the card and
    // would appear in its corner when the card is shown, so it is hidden explicitly.
    if (actions->count() > 0)
        column->addWidget(actionsBox);
    else
        actionsBox->hide();
    return card;
}

void ConceptOrbitView::placeHint()
{
    // Centres the hint across the frame and keeps it 12 pixels above the bottom. raise() puts it
    // over the map, which fills the same frame.
    const QSize size = _hint->sizeHint();
    _hint->setGeometry((_frame->width() - size.width()) / 2, _frame->height() - kConceptHintBottom - size.height(), size.width(),
                       size.height());
    _hint->raise();
}

void ConceptOrbitView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The frame follows a resize at once, without animation. If an animation is already running it
    // keeps control of the height and this call just places the hint.
    deferCall(this, [this] {
        const double target = targetFrameHeight();
        if (!_frameHeight->isAnimating()) {
            _frameHeight->setValue(target);
            _frame->setFixedHeight(int(std::round(target)));
        }
        placeHint();
    });
}

// ---- the tab

ConceptGraphTab::ConceptGraphTab(QString passageId, StudyDetailServices services, QWidget *parent)
    : QWidget(parent), _passageId(std::move(passageId)), _services(std::move(services)), _column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("concept-graph-tab"));
    _column->setContentsMargins(0, 0, 0, 0);
    // Passing this as the context ends the connection when the tab is destroyed. Without a store
    // there is nothing to listen to, and refresh() leaves the tab blank.
    if (_services.store)
        connect(_services.store, &BibleStudyStore::changed, this, [this] { refresh(); });
    refresh();
}

void ConceptGraphTab::refresh()
{
    if (!_services.store)
        return;
    ConceptGraph graph = buildConceptGraph(*_services.store, _passageId);
    // Switches between the map and the empty state so that at most one of _view and _empty is set.
    // An empty state that is already showing is reused when the store changes again.
    if (graph.nodes.size() < 2) {
        discardWidgetLater(std::exchange(_view, nullptr));
        if (!_empty) {
            _empty = new DiagramEmptyState(QStringLiteral("account_tree"), kConceptEmpty, this);
            _column->addWidget(_empty, 0, Qt::AlignTop);
            _empty->show();
        }
        return;
    }
    discardWidgetLater(std::exchange(_empty, nullptr));
    // An existing view is updated, not replaced, so that it can keep its selection and trail when
    // the graph's shape is the same.
    if (_view) {
        _view->setGraph(std::move(graph));
        return;
    }
    _view = new ConceptOrbitView(std::move(graph), _passageId, _services, this);
    _column->addWidget(_view, 1);
    _view->show();
}

QCoro::Task<> showConceptNodeSheet(QPointer<QWidget> context, StudyDetailServices services, ConceptNode node,
                                   QString passageId, std::optional<ConceptNode> topicAbove)
{
    // The parameters are taken by value because a coroutine outlives the call that starts it, and
    // references to the caller's locals would dangle after the first suspension. The details are
    // read from the store before the sheet opens, so the open sheet shows them as they were at
    // that moment.
    if (!context || !services.store)
        co_return;
    const ConceptDetails details = conceptNodeDetails(*services.store, node, passageId, topicAbove);
    QCoro::Task<std::optional<QVariant>> sheet = showModalBottomSheet(
        context, [services, details](ModalSheet &host) { return conceptSheetContent(host, services, details); },
        ModalSheetOptions{.background = AppColors::surface(), .topRadius = 20, .maxHeightFraction = 0.8});
    co_await std::move(sheet);
}

} // namespace lectorio
