/*
 * Shows a centre node with four outer nodes joined to it by animated edges, above a two-tab strip
 * and the content of the chosen tab. One repeating controller drives the motion: each new value
 * repaints the graph, which builds an edge painter for its current size. Node boxes are child
 * widgets while the edges are painted by the graph itself, and both get their positions from the
 * same function, so they stay joined at any width. Choosing a tab records it, changes the caption,
 * cross-fades to newly built content and replaces the strip's buttons.
 */
#include "features/onboarding/presentation/widgets/reference_map_demo.h"

#include "features/onboarding/presentation/widgets/demo_topic_chip.h"
#include "features/onboarding/presentation/widgets/statistics_radar_view.h"
#include "shared/widgets/effects/reference_flow.h"
#include "platform/motion_preference.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/animated_height_box.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/fading_picture.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace lectorio {

namespace {

const QColor kMapAccent = QColor::fromRgba(0xFFB89AE8);
constexpr QSizeF kOuterNodeSize{76, 40};
constexpr auto kTabFade = std::chrono::milliseconds(180);

// A rounded box on the background with a 1.4 px border in its colour: the
// label, and for outer nodes the kind below it.
class _Node final : public QWidget {
public:
    _Node(QString label, QString kind, QColor colour, QSizeF size)
        : _label(std::move(label)), _kind(std::move(kind)), _colour(colour)
    {
        setObjectName(QStringLiteral("ReferenceMapNode:") + _label);
        // Taps on a node box pass through to the widget beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(size.toSize());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        // The inset is half the 1.4 px pen, so the border is not cut at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(0.7, 0.7, -0.7, -0.7);
        QPainterPath path;
        path.addRoundedRect(box, 9, 9);
        painter.fillPath(path, AppColors::background());
        painter.setPen(QPen(_colour, 1.4));
        painter.drawPath(path);
        const QFont labelFont = kitFont(11.5, 800);
        const QFont kindFont = kitFont(9.5, 600);
        const double labelHeight = QFontMetricsF(labelFont).height();
        // Includes a 1 px gap above the kind. Without a kind it is 0, which leaves the label
        // centred alone. With a label 14 px high and a kind of 11 + 1, a 40 px box starts its text
        // at (40 - 14 - 12) / 2 = 7.
        const double kindHeight = _kind.isEmpty() ? 0 : QFontMetricsF(kindFont).height() + 1;
        const double top = (height() - labelHeight - kindHeight) / 2;
        painter.setFont(labelFont);
        painter.setPen(AppColors::text());
        painter.drawText(QRectF(4, top, width() - 8, labelHeight), Qt::AlignCenter,
                         kitElidedText(_label, labelFont, width() - 8));
        if (!_kind.isEmpty()) {
            painter.setFont(kindFont);
            painter.setPen(_colour);
            painter.drawText(QRectF(4, top + labelHeight + 1, width() - 8, kindHeight - 1), Qt::AlignCenter, _kind);
        }
    }

private:
    QString _label;
    QString _kind;
    QColor _colour;
};

struct ConnectedRefRow {
    QString reference;
    QString kind;
    QColor colour;
    QStringList topics;
    QString note;
};

// The order here is the order of the cards. It differs from the order of the map's nodes, and
// nothing links the two lists by index.
const QList<ConnectedRefRow> &connectedRefRows()
{
    static const QList<ConnectedRefRow> rows{
        {QStringLiteral("Romans 5:8"), QStringLiteral("Parallel"), QColor::fromRgba(0xFF5BA3F5),
         {QStringLiteral("atonement"), QStringLiteral("love"), QStringLiteral("grace")},
         QStringLiteral("Both emphasize God's love demonstrated in the sending of Christ \u2014 \"while we were still "
                        "sinners, Christ died for us.\"")},
        {QStringLiteral("1 John 4:9"), QStringLiteral("Parallel"), QColor::fromRgba(0xFF5BA3F5),
         {QStringLiteral("love"), QStringLiteral("atonement")},
         QStringLiteral("John's letter restates the same Gospel \u2014 \"God sent his only Son into the world, so that "
                        "we might live through him.\"")},
        {QStringLiteral("Ephesians 2:4-5"), QStringLiteral("Parallel"), QColor::fromRgba(0xFF5BA3F5),
         {QStringLiteral("grace"), QStringLiteral("love"), QStringLiteral("resurrection")},
         QStringLiteral("Paul echoes the same love + sending \u2014 \"rich in mercy ... made us alive together with "
                        "Christ.\"")},
        {QStringLiteral("Romans 8:28"), QStringLiteral("Allusion"), QColor::fromRgba(0xFFE8A04D),
         {QStringLiteral("grace"), QStringLiteral("covenant")},
         QStringLiteral("Allusion to God's purposeful love \u2014 those whom he loved he calls and works all things "
                        "for their good.")},
    };
    return rows;
}

// The kind in a pill outlined in its colour.
class KindPill final : public QWidget {
public:
    KindPill(QString kind, QColor colour) : _kind(std::move(kind)), _colour(colour)
    {
        // Leaves 8 px on each side of the text, rounded up to whole pixels. The paint code must
        // use this same font, or the text will no longer fit.
        setFixedSize(int(std::ceil(kitTextAdvance(_kind, kitFont(10.5, 700)) + 16)), 20);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(_colour, 1));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        painter.setFont(kitFont(10.5, 700));
        painter.setPen(_colour);
        painter.drawText(rect(), Qt::AlignCenter, _kind);
    }

private:
    QString _kind;
    QColor _colour;
};

QWidget *connectedRefCard(const ConnectedRefRow &row)
{
    auto *card = new DecoratedBox([] { return stainedGlassCardDecoration(10); });
    card->setObjectName(QStringLiteral("ConnectedRefCard:") + row.reference);
    auto *column = paddedColumn(card, QMargins(12, 10, 12, 12), 8);
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(new KitIcon(QStringLiteral("link"), 16, [] { return kMapAccent; }));
    // The stretch gives the reference all the spare width, which pushes the kind pill to the right
    // end of the row.
    top->addWidget(new KitText(row.reference, {.font = kitFont(13.5, 700), .wrap = false}), 1);
    top->addWidget(new KindPill(row.kind, row.colour));
    column->addLayout(top);
    auto *chips = new QWidget;
    auto *wrap = flushWrap(chips, 6, 4);
    for (const QString &topic : row.topics)
        wrap->addWidget(new DemoTopicChip(topic, {.fontSize = 10.5}));
    column->addWidget(chips);
    column->addWidget(new KitText(row.note, {.font = kitFont(12.5), .colour = &AppColors::textSecondary,
                                             .lineHeight = 1.45}));
    return card;
}

// Makes a new list on each call; the caller hands it to the height box as its child.
QWidget *connectedCard()
{
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("ReferenceMapConnected"));
    auto *column = flushColumn(list, 8);
    for (const ConnectedRefRow &row : connectedRefRows())
        column->addWidget(connectedRefCard(row));
    return list;
}

// One tab of the strip. Whether it is selected is fixed at construction, so a change of tab needs
// new buttons.
class StripButton final : public TapSurface {
public:
    // A selected button is given an empty action, so tapping the current tab does not call select.
    StripButton(QString label, bool selected, std::function<void()> onTap)
        : TapSurface(selected ? std::function<void()>{} : std::move(onTap)), _label(std::move(label)),
          _selected(selected)
    {
        setObjectName(QStringLiteral("ReferenceMapTab:") + _label);
        setFixedHeight(32);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        SmoothPainter painter(this);
        if (_selected) {
            QPainterPath pill;
            pill.addRoundedRect(QRectF(rect()), 8, 8);
            painter.fillPath(pill, withAlpha(kMapAccent, 0.35));
        }
        painter.setFont(kitFont(12.5, 700));
        painter.setPen(_selected ? AppColors::text() : AppColors::textMuted());
        painter.drawText(rect(), Qt::AlignCenter, _label);
    }

private:
    QString _label;
    bool _selected;
};

} // namespace

// The order matters in two ways: it sets each edge's phase, and _Graph places its boxes by the
// same index.
const QList<_RefNode> &referenceMapNodes()
{
    static const QList<_RefNode> nodes{
        {QStringLiteral("Rom 5:8"), QStringLiteral("Parallel"), QColor::fromRgba(0xFF5BA3F5), _NodeSide::top},
        {QStringLiteral("Eph 2:4-5"), QStringLiteral("Parallel"), QColor::fromRgba(0xFF5BA3F5), _NodeSide::left},
        {QStringLiteral("1 Jn 4:9"), QStringLiteral("Parallel"), QColor::fromRgba(0xFF5BA3F5), _NodeSide::right},
        {QStringLiteral("Rom 8:28"), QStringLiteral("Allusion"), QColor::fromRgba(0xFFE8A04D), _NodeSide::bottom},
    };
    return nodes;
}

_EdgeFlowPainter::_EdgeFlowPainter(QPointF centre, QList<_Edge> edges) : _centre(centre), _edges(std::move(edges)) {}

// The edge's side tells where the outer node lies as seen from the centre, and the sign flips for
// the outer end. For a top node at (160, 32) with the centre at (160, 110), the centre end is
// (160, 90) and the outer end (160, 52).
QPointF _EdgeFlowPainter::_onEdgeOf(const _Edge &edge, bool centreEnd) const
{
    const double halfW = (centreEnd ? kCentreSize.width() : kOuterNodeSize.width()) / 2;
    // Both kinds of node are 40 px high, so one half height serves both ends; only the widths
    // differ.
    const double halfH = 20;
    const QPointF at = centreEnd ? _centre : edge.at;
    // The outer node faces the centre with the side opposite the centre node's.
    const double toward = centreEnd ? 1 : -1;
    switch (edge.side) {
    case _NodeSide::top: return at + QPointF(0, -halfH * toward);
    case _NodeSide::bottom: return at + QPointF(0, halfH * toward);
    case _NodeSide::left: return at + QPointF(-halfW * toward, 0);
    case _NodeSide::right: return at + QPointF(halfW * toward, 0);
    }
    return at;
}

// Works from the unit vector that points from the outer end to the centre end. For ends at (160,
// 90) and (160, 52) the tip is (160, 88), the base lies at y = 79, and the base corners are at x =
// 155 and 165.
void _EdgeFlowPainter::_drawArrowhead(QPainter &painter, QPointF centreEnd, QPointF outerEnd, const QColor &colour)
{
    const QPointF v = centreEnd - outerEnd;
    const double length = std::hypot(v.x(), v.y());
    // Ends that nearly coincide give no usable direction, and dividing by their distance could
    // divide by zero.
    if (length < 0.5)
        return;
    const QPointF u = v / length;
    // The 2 px gap is dropped on an edge no longer than the gap itself, where it would push the
    // tip back to the outer end or past it.
    const QPointF tip = length > 2 ? centreEnd - 2 * u : centreEnd;
    const QPointF base = tip - 9 * u;
    const QPointF across(-u.y(), u.x());
    QPainterPath triangle;
    triangle.moveTo(tip);
    triangle.lineTo(base + 5 * across);
    triangle.lineTo(base - 5 * across);
    triangle.closeSubpath();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(triangle, colour);
    painter.restore();
}

// Each edge is shifted by 0.11 against the one before, so the four run at phases 0, 0.11, 0.22 and
// 0.33 instead of in step. The arrowhead is painted after its flow and so lies on top of it.
void _EdgeFlowPainter::paint(QPainter &painter, double flow) const
{
    for (qsizetype i = 0; i < _edges.size(); ++i) {
        const _Edge &edge = _edges[i];
        const QPointF centreEnd = _onEdgeOf(edge, true);
        const QPointF outerEnd = _onEdgeOf(edge, false);
        drawReferenceFlowEdge(painter, edge.colour, centreEnd, outerEnd, flow, double(i) * kPhaseStep);
        _drawArrowhead(painter, centreEnd, outerEnd, edge.colour);
    }
}

// Only a reference to the controller is kept, so the controller must live for as long as the graph
// can paint.
_Graph::_Graph(AnimationController &flow, QWidget *parent)
    : QWidget(parent), _flow(flow),
      _centreNode(new _Node(QStringLiteral("Jn 3:16"), {}, kMapAccent, _EdgeFlowPainter::kCentreSize))
{
    setObjectName(QStringLiteral("ReferenceMapGraph"));
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The node was made without a parent. This makes the graph its owner and places it inside the
    // graph; no layout is involved, so resizeEvent has to position the boxes.
    _centreNode->setParent(this);
    for (const _RefNode &node : referenceMapNodes()) {
        auto *outer = new _Node(node.label, node.kind, node.colour, kOuterNodeSize);
        outer->setParent(this);
        _nodes.append(outer);
    }
    // Every new value of the controller asks for a repaint, which is what makes the edges move.
    connect(&_flow, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

QPointF _Graph::sidePos(QSizeF area, _NodeSide side)
{
    const QPointF c(area.width() / 2, area.height() / 2);
    // The sideways distance shrinks with the area but stops growing at 128. At a width of 320 it
    // is min(160 - 42, 128) = 118, which puts the left node's centre at 42 and its 76 px box 4 px
    // from the edge. From a width of 340 on it stays at 128.
    const double d = std::min(c.x() - 42, 128.0);
    switch (side) {
    case _NodeSide::top: return c + QPointF(0, -78);
    case _NodeSide::bottom: return c + QPointF(0, 78);
    case _NodeSide::left: return c + QPointF(-d, 0);
    case _NodeSide::right: return c + QPointF(d, 0);
    }
    return c;
}

// Built anew from the current size at each call, so the edges need no update of their own after a
// resize.
_EdgeFlowPainter _Graph::painter() const
{
    QList<_Edge> edges;
    for (const _RefNode &node : referenceMapNodes())
        edges.append({sidePos(size(), node.side), node.colour, node.side});
    return {QPointF(width() / 2.0, height() / 2.0), edges};
}

void _Graph::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The local painter hides the method of the same name, hence the explicit this.
    this->painter().paint(painter, _flow.value());
}

// Moves each box by its top left corner, so half of its size is taken off the centre point: (42,
// 20) for the centre node and (38, 20) for the outer ones. The outer boxes were appended in the
// order of referenceMapNodes, which lets one index serve both lists.
void _Graph::resizeEvent(QResizeEvent *)
{
    const QPointF c(width() / 2.0, height() / 2.0);
    _centreNode->move((c - QPointF(42, 20)).toPoint());
    for (qsizetype i = 0; i < _nodes.size(); ++i)
        _nodes[i]->move((sidePos(size(), referenceMapNodes()[i].side) - QPointF(38, 20)).toPoint());
}

// The graph's initialiser dereferences the controller, so _flow has to stay declared before _graph
// in the class.
ReferenceMapDemo::ReferenceMapDemo(QWidget *parent)
    : QWidget(parent), _flow(new AnimationController(kFlowCycle, this)), _graph(new _Graph(*_flow)),
      _strip(new DecoratedBox([] {
          BoxDecoration decoration;
          decoration.color = withAlpha(AppColors::surfaceLight(), 0.45);
          decoration.borderColor = AppColors::border();
          decoration.radii = CornerRadii::all(10);
          return decoration;
      })),
      _caption(new KitText(QStringLiteral("CONNECTED"),
                           {.font = kitFont(10.5, 800, 1.2), .colour = &AppColors::textMuted, .wrap = false})),
      _box(new AnimatedHeightBox(std::chrono::milliseconds(180)))
{
    setObjectName(QStringLiteral("ReferenceMapDemo"));
    _caption->setObjectName(QStringLiteral("ReferenceMapCaption"));
    // Reduced motion leaves the marks where they stand.
    repeatWhileAnimating(*_flow);
    // The strip's layout must exist before rebuildStrip runs, because that method fetches it from
    // the strip and casts it without a check.
    auto *stripRow = new QHBoxLayout(_strip);
    stripRow->setContentsMargins(3, 3, 3, 3);
    stripRow->setSpacing(3);
    rebuildStrip();
    auto *column = flushColumn(this, 0);
    column->addWidget(_graph);
    column->addSpacing(14);
    column->addWidget(_strip);
    column->addSpacing(12);
    column->addWidget(_caption);
    column->addSpacing(8);
    column->addWidget(_box);
    _box->setChild(connectedCard());
}

QWidget *ReferenceMapDemo::content() const { return _box->child(); }

// Does nothing for the tab already shown, so its content is neither rebuilt nor faded again. The
// new tab is stored before rebuildStrip is called, since that reads it to mark the selected
// button.
void ReferenceMapDemo::select(Tab tab)
{
    if (tab == _tab)
        return;
    _tab = tab;
    _caption->setText(tab == Tab::connected ? QStringLiteral("CONNECTED") : QStringLiteral("STATISTICS"));
    // The callback makes the new content when the fade calls for it, using the tab captured by
    // this call. Content is not kept between visits: a return to the statistics starts with a new
    // view, without the pills toggled earlier.
    FadingPicture::crossFade(_box, kTabFade, [this, tab] {
        _box->setChild(tab == Tab::connected ? connectedCard() : new StatisticsRadarView);
    });
    rebuildStrip();
}

// Replaces the buttons instead of updating them, as their selected state cannot change. It also
// runs from inside the tap of one of these buttons, by way of select, so the old ones go to
// discardWidgetLater and are not deleted on the spot.
void ReferenceMapDemo::rebuildStrip()
{
    auto *row = static_cast<QHBoxLayout *>(_strip->layout());
    for (TapSurface *button : std::as_const(_buttons)) {
        row->removeWidget(button);
        discardWidgetLater(button);
    }
    _buttons.clear();
    // tabButton looks a button up by the number of its tab, so this order has to match the order
    // of the Tab enum.
    for (Tab tab : {Tab::connected, Tab::statistics}) {
        auto *button = new StripButton(tab == Tab::connected ? QStringLiteral("Connected") : QStringLiteral("Statistics"),
                                       tab == _tab, [this, tab] { select(tab); });
        _buttons.append(button);
        // Equal stretches give both tabs the same share of the width.
        row->addWidget(button, 1);
    }
}

} // namespace lectorio
