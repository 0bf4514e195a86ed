/*
 * Turns a studied passage and its links into an orbit graph, shows it in a map panel and builds
 * the card for the node in focus. The constructor and setLinks both go through rebuild, which
 * replaces the shared _graph only when the graph's shape string differs from the last one. The
 * panel takes that graph and calls back into buildCard when it needs a card. A card copies what
 * its buttons need, because they are tapped long after the call that built them has returned.
 */
#include "features/study_detail/presentation/widgets/reference_orbit_view.h"

#include "services/study/bible_study_store.h"
#include "features/study_detail/application/reference_orbit_graph.h"
#include "features/study/application/study_detail_model.h"
#include "features/study_detail/presentation/widgets/connected_references.h"
#include "features/study_detail/presentation/widgets/diagram_parts.h"
#include "features/topic_orbit/application/orbit_layout.h"
#include "features/topic_orbit/presentation/widgets/orbit_legend.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "features/topic_orbit/presentation/widgets/orbit_relation_line.h"
#include "shared/widgets/buttons/ai_synth_button.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/pills/colour_dot.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace lectorio {

namespace {

class ReferenceOrbitCardFrame final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        QPainterPath path;
        // A 1 px pen is centred on its path, so the half-pixel inset keeps the whole stroke inside
        // the widget: at a width of 100 the right edge runs at 99.5 and the ink covers 99 to 100.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        QColor fill = AppColors::surface();
        fill.setAlphaF(0.97);
        painter.fillPath(path, fill);
        painter.setPen(QPen(AppColors::border(), 1));
        painter.drawPath(path);
    }
};

} // namespace

QString orbitRootCountText(int count)
{
    return QString::number(count) + QStringLiteral(" connected references \u00B7 tap a pill to see why it links here.");
}

ReferenceOrbitView::ReferenceOrbitView(QString passageId, QList<ReferenceLink> links, StudyDetailServices services,
                                       QWidget *parent)
    : QWidget(parent), _passageId(std::move(passageId)), _links(std::move(links)), _services(std::move(services))
{
    setObjectName(QStringLiteral("reference-orbit"));
    auto *column = flushColumn(this, 8);
    // Runs before the panel is made, since the panel's constructor is given _graph. Without a
    // store the graph is still null at that point.
    rebuild();
    auto *legend = new OrbitLegend({OrbitNodeKind::passage, OrbitNodeKind::reference}, false, this);
    _panel = new OrbitMapPanel(_graph,
                               {.cardBuilder = [this](const OrbitCardScope &scope) { return buildCard(scope); },
                                .legend = legend,
                                .hint = QStringLiteral("Drag to turn \u00B7 tap a node to go to it"),
                                .height = 360,
                                .radius = 18,
                                .outlined = true,
                                .empty = nullptr},
                               this);
    column->addWidget(_panel);
}

void ReferenceOrbitView::setLinks(QList<ReferenceLink> links)
{
    _links = std::move(links);
    rebuild();
    // The panel is handed _graph even when rebuild kept the old one; it then receives the same
    // pointer again.
    if (_panel)
        _panel->setGraph(_graph);
}

void ReferenceOrbitView::selectNode(const QString &id)
{
    if (_panel && _panel->mapView())
        _panel->mapView()->focus(id);
}

void ReferenceOrbitView::rebuild()
{
    // Without a store the passages cannot be looked up, so the previous graph and shape stay as
    // they were.
    if (!_services.store)
        return;
    auto graph = std::make_shared<OrbitGraph>(referenceOrbitGraph(_passageId, _links, *_services.store));
    QString shape = referenceOrbitShape(*graph);
    // The comparison comes before the layout: setting links that give the same shape drops the new
    // graph and keeps the old one with its node positions. The first call has no graph and so
    // never stops here.
    if (_graph && shape == _shape)
        return;
    // The seed depends on the passage id alone, so a changed set of links is still laid out from
    // the same seed. The layout has to be done before the move below, which leaves the local
    // pointer empty.
    layoutOrbitGraph(*graph, stableSeed(_passageId));
    _graph = std::move(graph);
    _shape = std::move(shape);
}

QWidget *ReferenceOrbitView::buildCard(const OrbitCardScope &scope)
{
    const OrbitNode &node = scope.node;
    // A null payload marks a node that is not a linked reference, which is how the studied passage
    // in the middle is told apart. Such a node takes its colour from its kind and gets the count
    // line instead of a reason and actions.
    const RefOrbitPayload *payload = orbitPayloadAs<RefOrbitPayload>(node.payload);
    const QColor accent = payload ? QColor::fromRgba(payload->typeColor) : QColor::fromRgba(orbitNodeKindColor(node.kind));
    auto *card = new ReferenceOrbitCardFrame;
    card->setObjectName(QStringLiteral("reference-orbit-card"));
    auto *column = paddedColumn(card, QMargins(14, 10, 6, 12), 0);
    if (scope.relation) {
        auto *line = new OrbitRelationLine(*scope.relation, card);
        // The column's right margin is only 6, leaving room for the close button's own padding; 8
        // more brings this line to 14, equal to the left margin.
        line->setContentsMargins(0, 0, 8, 0);
        column->addWidget(line);
    }
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(new ColourDot(accent, 8, card), 0, Qt::AlignVCenter);
    row->addWidget(new KitText(node.label, {.font = kitFont(15.5, 700), .wrap = false}, card), 1);
    // Copied out of the scope, which is only a reference for the length of this call, while the
    // tap comes later. It may be empty, so the tap tests it first.
    const std::function<void()> close = scope.close;
    auto *closeButton = new DiagramPill(QString(),
                                        {.ink = [] { return AppColors::textMuted(); },
                                         .icon = QStringLiteral("close"),
                                         .iconSize = 18,
                                         .padX = 4,
                                         .padY = 4},
                                        [close] { if (close) close(); }, card);
    closeButton->setToolTip(QStringLiteral("Close"));
    closeButton->setAccessibleName(QStringLiteral("Close"));
    row->addWidget(closeButton);
    column->addLayout(row);
    if (!payload) {
        // The studied passage is itself a node and is not counted: a graph of 9 nodes reads as 8
        // references. Without a graph the count is 0.
        const int count = _graph ? int(_graph->nodes().size()) - 1 : 0;
        auto *text = new KitText(orbitRootCountText(count),
                                 {.font = kitFont(13), .colour = [] { return AppColors::textSecondary(); }}, card);
        text->setObjectName(QStringLiteral("orbit-root-count"));
        column->addWidget(text);
        return card;
    }
    column->addSpacing(6);
    column->addWidget(diagramTypePill(payload->typeLabel, accent, card), 0, Qt::AlignLeft);
    column->addSpacing(10);
    // A missing note and one of blanks only are treated alike: both end up empty here and show the
    // stock line in the muted colour.
    const QString note = payload->link.note.value_or(QString()).trimmed();
    const bool blank = note.isEmpty();
    auto *reason = new KitText(blank ? kNoReasonSaved : note,
                               {.font = kitFont(13),
                                .colour = [blank] { return blank ? AppColors::textMuted() : AppColors::textSecondary(); },
                                .lineHeight = 1.4},
                               card);
    reason->setObjectName(QStringLiteral("orbit-card-note"));
    column->addWidget(reason);
    column->addSpacing(10);
    auto *actionsBox = new QWidget(card);
    auto *actions = new WrapLayout(8, 6, Qt::AlignLeft, actionsBox);
    // The services and the ids are held by value, so the button callbacks do not reach into the
    // node's payload, which may be gone once the graph is replaced.
    const StudyDetailServices services = _services;
    const QString linkedId = payload->passage.id;
    actions->addWidget(new DiagramPill(QStringLiteral("Open passage"),
                                       {.outline = [] { return AppColors::primary(); },
                                        .ink = [] { return AppColors::primary(); },
                                        .padX = 14,
                                        .padY = 7},
                                       [services, linkedId] {
                                           services.push(QStringLiteral("/diagram/") + linkedId +
                                                         QStringLiteral("?mode=map&animate=1"));
                                       },
                                       actionsBox));
    const QString studied = _passageId;
    const BiblePassage target = payload->passage;
    const ReferenceType type = payload->link.type;
    // Reads as null if this view is destroyed before the launch uses it.
    QPointer<QWidget> context(this);
    actions->addWidget(new AiSynthButton(QStringLiteral("Analyze connection"), false, [services, studied, target, type, context] {
        if (!services.store)
            return;
        // The studied passage is looked up at the tap, so the analysis starts from what the store
        // holds then, and nothing is launched if it is no longer there. The linked passage is the
        // copy taken when the card was built.
        if (const std::optional<BiblePassage> source = services.store->getPassageById(studied))
            launchStudyPairAnalysis(context, services, *source, target, type);
    }, actionsBox));
    column->addWidget(actionsBox);
    return card;
}

} // namespace lectorio
