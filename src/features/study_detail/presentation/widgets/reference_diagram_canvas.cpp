/*
 * Draws a passage in the middle of an ellipse of its references, and opens an explanation of the
 * one that is tapped. Painting and hit testing both get their boxes from layoutNow(), which works
 * them out from the links, the store and the current size, so what is tapped is what was drawn.
 * Two animations drive the canvas: the caller's flow moves the edges, while _select runs from 0 to
 * 1 to open the explanation and back to close it. A dismissed selection is kept until _select is
 * back at 0, so that its glow and card can fade before clearSelection() drops them.
 */
#include "features/study_detail/presentation/widgets/reference_diagram_canvas.h"

#include "services/study/bible_study_store.h"
#include "shared/widgets/effects/reference_flow.h"
#include "features/study/application/study_detail_model.h"
#include "features/study_detail/presentation/widgets/diagram_parts.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/effects/cast_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"
#include "utils/reference_format.h"

#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace lectorio {

namespace {

QFont diagramFont(double pixelSize) { return kitFont(pixelSize, 600); }

// A passage the store does not hold is labelled with its bare id.
QString diagramCentreLabel(const QString &passageId, const BibleStudyStore &store)
{
    const std::optional<BiblePassage> passage = store.getPassageById(passageId);
    return passage ? formatReferenceShort(*passage) : passageId;
}

// Leaves 14 on either side of the text, but never goes below minWidth: with a minimum of 64, a
// text of 30 gives 64 and one of 50 gives 78.
QRectF diagramNodeRectAround(QPointF centre, double textWidth, double height, double minWidth)
{
    const double width = std::max(minWidth, textWidth + 28);
    return {centre.x() - width / 2, centre.y() - height / 2, width, height};
}

// Draws only the head, a triangle 10 long and 10 wide with its point on tip; the line itself is
// the edge's. From (0, 0) to (100, 0) the direction is (1, 0) and the normal (0, 1), so the
// corners are (100, 0), (90, 5) and (90, -5). Points at most 1 apart give no usable direction, and
// the early return also avoids dividing by zero.
void drawDiagramArrow(QPainter &painter, const QColor &colour, QPointF start, QPointF tip)
{
    const QPointF v = tip - start;
    const double length = std::hypot(v.x(), v.y());
    if (length <= 1)
        return;
    const QPointF u = v / length;
    const QPointF n(-u.y(), u.x());
    const QPointF base = tip - 10 * u;
    QPainterPath triangle;
    triangle.moveTo(tip);
    triangle.lineTo(base + 5 * n);
    triangle.lineTo(base - 5 * n);
    triangle.closeSubpath();
    QColor fill = colour;
    fill.setAlphaF(0.95);
    painter.fillPath(triangle, fill);
}

void drawDiagramLabel(QPainter &painter, QPointF centre, const QString &text, const QColor &colour, double pixelSize,
                      double width)
{
    painter.setFont(diagramFont(pixelSize));
    painter.setPen(colour);
    const QFontMetricsF metrics(painter.font());
    const QRectF box(centre.x() - width / 2, centre.y() - metrics.height() / 2, width, metrics.height());
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
}

} // namespace

double measureDiagramText(const QString &text, double pixelSize)
{
    return QFontMetricsF(diagramFont(pixelSize)).horizontalAdvance(text);
}

// The ellipse follows the canvas within limits: 400 by 300 gives radii of 120 and 110, while 600
// by 200 gives 150, capped from 220, and 80, raised from 60.
QPointF diagramRadii(QSizeF canvas)
{
    return {std::clamp(canvas.width() / 2 - 80, 120.0, 150.0), std::clamp(canvas.height() / 2 - 40, 80.0, 120.0)};
}

// Links whose far end is not in the store are dropped first, so the remaining ones share the full
// circle without gaps. The order of the links decides the place of the nodes, and also which one
// is painted on top where boxes overlap.
QList<DiagramNodeLayout> computeDiagramNodeLayout(const QString &passageId, const QList<ReferenceLink> &links, QSizeF canvas,
                                                 const BibleStudyStore &store, const DiagramTextMeasure &measure)
{
    const QPointF centre(canvas.width() / 2, canvas.height() / 2);
    const QPointF radii = diagramRadii(canvas);
    const QList<ReferenceLink> kept = linksWithStoredFarEnd(passageId, links, store);
    const qsizetype n = kept.size();
    QList<DiagramNodeLayout> nodes;
    nodes.reserve(n);
    for (qsizetype j = 0; j < n; ++j) {
        const ReferenceLink &link = kept.at(j);
        // The first node sits at the top, and as y grows downwards the others follow clockwise:
        // four nodes land at the top, right, bottom and left.
        const double angle = double(j) * 2 * std::numbers::pi / double(std::max<qsizetype>(n, 1)) - std::numbers::pi / 2;
        const QPointF at(centre.x() + radii.x() * std::cos(angle), centre.y() + radii.y() * std::sin(angle));
        const QString typeLabel = referenceTypeLabel(link.type).label.isEmpty() ? referenceTypeName(link.type)
                                                                                : referenceTypeLabel(link.type).label;
        const QString target = referenceTargetLabel(passageId, link, store);
        // The wider of the two labels decides, plus 14 on either side, with a floor of 60. The
        // sizes 11 and 9 must match those paintEvent() draws with, or the labels would no longer
        // fit their box.
        const double width = std::max(60.0, std::max(measure(target, 11), measure(typeLabel, 9)) + 28);
        nodes.push_back({.id = link.id,
                         .targetLabel = target,
                         .typeLabel = typeLabel,
                         .colour = QColor::fromRgba(referenceTypeArgb(link.type)),
                         .centre = at,
                         .rect = QRectF(at.x() - width / 2, at.y() - 24, width, 48),
                         .note = link.note});
    }
    return nodes;
}

// Finds where the ray from the box's centre through the point crosses the border. For a box of 80
// by 40 around (0, 0) and the point (80, 20), sx is 2 and sy is 1; dividing by the larger gives
// (40, 10), on the right edge. A point inside is pushed out to the border in the same way, and the
// centre itself, having no direction, is returned as it is.
QPointF pointOnRectFromCenter(const QRectF &box, QPointF point)
{
    const QPointF d = point - box.center();
    const double sx = std::abs(d.x()) / std::max(box.width() / 2, 1.0);
    const double sy = std::abs(d.y()) / std::max(box.height() / 2, 1.0);
    const double s = std::max(sx, sy);
    if (s <= 0)
        return box.center();
    return box.center() + d / s;
}

// Puts the card on the side with more room, below on a tie. The 16 taken off is a gap of 8 to the
// node and a margin of 8 to the canvas edge. On a canvas of 300 by 400 with a node from y 60 to
// 108, there is 276 below and 44 above, so a card with 150 of content goes below, at y 116.
DiagramCardPlace diagramCardPlace(QSizeF canvas, const QRectF &node, double contentHeight)
{
    const double below = canvas.height() - node.bottom() - 16;
    const double above = node.top() - 16;
    const bool goesBelow = below >= above;
    const double width = std::min(canvas.width() - 16, 248.0);
    // On a canvas too narrow for both margins the upper bound would fall under 8, and std::clamp
    // is undefined when its bounds are crossed; the inner max keeps them in order.
    const double left = std::clamp(node.center().x() - width / 2, 8.0, std::max(canvas.width() - width - 8, 8.0));
    const double maxHeight = std::clamp(goesBelow ? below : above, 100.0, 240.0);
    const double height = std::min(contentHeight, maxHeight);
    const double top = goesBelow ? node.bottom() + 8 : node.top() - 8 - height;
    return {QRectF(left, top, width, height), goesBelow};
}

// The flow animation is held by reference and belongs to the caller, so it must outlive the
// canvas; _select is the canvas's own child.
ReferenceDiagramCanvas::ReferenceDiagramCanvas(QString passageId, QList<ReferenceLink> links, BibleStudyStore &store,
                                               AnimationController &flow, NodeExplainStyle style, QWidget *parent)
    : QWidget(parent), _passageId(std::move(passageId)), _links(std::move(links)), _store(&store), _flow(flow),
      _style(style), _select(new AnimationController(std::chrono::milliseconds(kSelectMs), this))
{
    setObjectName(QStringLiteral("reference-diagram"));
    connect(&_flow, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(_select, &AnimationController::valueChanged, this, [this](double value) {
        update();
        placeExplanation();
        // Zero ends a selection only while dismissing. Opening starts from zero too, and without
        // the flag that first value would clear the node just chosen.
        if (value <= 0 && _dismissing)
            clearSelection();
    });
}

// An open explanation survives as long as its link is still in the list; otherwise it goes at
// once, without a fade.
void ReferenceDiagramCanvas::setLinks(QList<ReferenceLink> links)
{
    _links = std::move(links);
    if (_selected) {
        const bool kept = std::any_of(_links.cbegin(), _links.cend(),
                                      [this](const ReferenceLink &link) { return link.id == _selected->id; });
        if (!kept) {
            clearSelection();
            _select->setValue(0);
        } else {
            // The explanation follows an edited note or label.
            for (const DiagramNodeLayout &node : layoutNow())
                if (node.id == _selected->id && (node.note != _selected->note || node.targetLabel != _selected->targetLabel ||
                                                  node.typeLabel != _selected->typeLabel)) {
                    // selectNode() starts the opening again from 0, so the progress is saved and
                    // put back. An explanation fully open at 1 stays open instead of popping up
                    // anew on an edit.
                    const double shown = _select->value();
                    selectNode(node);
                    _select->setValue(shown);
                    _select->forward();
                }
        }
    }
    update();
}

void ReferenceDiagramCanvas::setExplainStyle(NodeExplainStyle style)
{
    if (style == _style)
        return;
    _style = style;
    placeExplanation();
}

double ReferenceDiagramCanvas::selectValue() const { return _select->value(); }

double ReferenceDiagramCanvas::cachedWidth(const QString &text, double pixelSize) const
{
    // The size belongs to the key because the same text has another width at 11 than at 9. The
    // separator keeps the number apart from a text that starts with digits: without it, size 1
    // with "2x" and size 12 with "x" would share an entry.
    const QString key = QString::number(pixelSize) + QLatin1Char('\x1f') + text;
    const auto found = _widths.constFind(key);
    if (found != _widths.constEnd())
        return *found;
    const double width = measureDiagramText(text, pixelSize);
    _widths.insert(key, width);
    return width;
}

// Runs on every repaint, thus on every step of the flow animation, which is why the text widths
// come from the cache.
QList<DiagramNodeLayout> ReferenceDiagramCanvas::layoutNow() const
{
    if (!_store)
        return {};
    return computeDiagramNodeLayout(_passageId, _links, size(), *_store,
                                    [this](const QString &text, double px) { return cachedWidth(text, px); });
}

void ReferenceDiagramCanvas::tapAt(QPointF point)
{
    const QList<DiagramNodeLayout> nodes = layoutNow();
    // Goes backwards because later nodes are painted over earlier ones: where two boxes overlap,
    // the tap goes to the one on top. A tap on the selected node closes it, and one on empty
    // canvas closes whatever is open.
    for (auto it = nodes.crbegin(); it != nodes.crend(); ++it) {
        const QRectF &r = it->rect;
        if (point.x() >= r.left() && point.x() < r.right() && point.y() >= r.top() && point.y() < r.bottom()) {
            if (_selected && _selected->id == it->id)
                dismiss();
            else
                selectNode(*it);
            return;
        }
    }
    dismiss();
}

void ReferenceDiagramCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        tapAt(event->position());
}

// Takes a copy of the node, as the layout it comes from is temporary. _dismissing must be cleared
// before _select is set to 0, or a selection still fading out would take the new one with it.
void ReferenceDiagramCanvas::selectNode(const DiagramNodeLayout &node)
{
    _dismissing = false;
    _selected = node;
    delete _explanation;
    _explanation = new NodeExplanation(node, [this] { dismiss(); }, this);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    _explanation->show();
    _select->setValue(0);
    _select->forward();
    placeExplanation();
    update();
}

void ReferenceDiagramCanvas::dismiss()
{
    if (!_selected)
        return;
    _dismissing = true;
    _select->reverse();
    // If the value is already 0, for instance right after a tap, the animation has no further step
    // to report, so the selection is cleared here.
    if (_select->value() <= 0)
        clearSelection();
}

void ReferenceDiagramCanvas::clearSelection()
{
    _dismissing = false;
    _selected.reset();
    // Deleted later, not now: the call may come from the explanation's own close icon, whose event
    // is still being handled. The pointer is emptied first, so placeExplanation() no longer finds
    // the widget.
    discardWidgetLater(std::exchange(_explanation, nullptr));
    update();
}

void ReferenceDiagramCanvas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeExplanation();
}

// Sets position, size and opacity for the current step of _select, so it has to run after a change
// of value, style or canvas size.
void ReferenceDiagramCanvas::placeExplanation()
{
    if (!_explanation || !_selected)
        return;
    const double s = _select->value();
    const double eased = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(s);
    if (_style == NodeExplainStyle::card) {
        const double cardWidth = std::min(width() - 16.0, 248.0);
        const DiagramCardPlace place =
            diagramCardPlace(size(), _selected->rect, _explanation->contentHeightFor(int(cardWidth)));
        // Grows from 0.6 to 1 and, as OutBack overshoots, passes 1 briefly before settling. A
        // resting box of 248 by 150 starts at 148.8 by 90.
        const double scale = 0.6 + 0.4 * QEasingCurve(QEasingCurve::OutBack).valueForProgress(s);
        QRectF box = place.box;
        const double w = box.width() * scale, h = box.height() * scale;
        // The edge facing the node stays put while the card grows away from it: the top edge when
        // below, the bottom edge when above.
        const double top = place.below ? box.top() : box.bottom() - h;
        box = QRectF(box.center().x() - w / 2, top, w, h);
        _explanation->setGeometry(box.toAlignedRect());
        _explanation->setShown(eased, place.below, false);
    } else {
        const double bannerWidth = width() - 16.0;
        // The banner takes at most 55 percent of the height, within 80 and 200: a canvas 300 high
        // allows 165, one 400 high allows 200 rather than 220.
        const double maxHeight = std::clamp(0.55 * height(), 80.0, 200.0);
        const double h = std::min(double(_explanation->contentHeightFor(int(bannerWidth))), maxHeight);
        const double restTop = height() - 8 - h;
        // Slides up by its own height: on a canvas 300 high, a banner of 120 rests at y 172 and
        // starts at 292.
        const double top = restTop + (1 - eased) * h;
        _explanation->setGeometry(QRectF(8, top, bannerWidth, h).toAlignedRect());
        _explanation->setShown(eased, true, true);
    }
    _explanation->raise();
}

// The order of painting matters: the edges run to the node centres and are covered there by the
// node boxes, and the arrow heads come after the passage's box so that its fill does not hide
// them.
void ReferenceDiagramCanvas::paintEvent(QPaintEvent *)
{
    if (!_store)
        return;
    SmoothPainter painter(this);
    const double t = _flow.value();
    const double s = _select->value();
    const QPointF mid(width() / 2.0, height() / 2.0);
    const QString centreLabel = diagramCentreLabel(_passageId, *_store);
    const double centreText = cachedWidth(centreLabel, 12);
    // Height 40 and minimum width 64 must equal those of the box painted below, since the arrow
    // tips are placed on this border.
    const QRectF centreBox = diagramNodeRectAround(mid, centreText, 40, 64);
    const QList<DiagramNodeLayout> nodes = layoutNow();
    const std::optional<QString> selectedId = _selected ? std::optional<QString>(_selected->id) : std::nullopt;
    QList<QPointF> heads;
    heads.reserve(nodes.size());
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        const DiagramNodeLayout &node = nodes.at(i);
        const QPointF head = pointOnRectFromCenter(centreBox, node.centre);
        heads.push_back(head);
        // With nothing selected the optional is empty and equals no id, so all edges keep 1. The
        // selected one rises to 1.8 as the explanation opens and falls back as it closes.
        const double intensity = node.id == selectedId ? 1 + 0.8 * s : 1.0;
        drawReferenceFlowEdge(painter, node.colour, head, node.centre, t, 0.11 * double(i), intensity);
    }
    const double c = std::max(centreText + 28, 64.0);
    QColor halo = AppColors::primary();
    halo.setAlpha(30);
    QPainterPath haloPath;
    haloPath.addRoundedRect(QRectF(mid.x() - (c + 12) / 2, mid.y() - 26, c + 12, 52), 16, 16);
    painter.fillPath(haloPath, halo);
    const QRectF body(mid.x() - c / 2, mid.y() - 20, c, 40);
    QPainterPath bodyPath;
    bodyPath.addRoundedRect(body, 16, 16);
    painter.fillPath(bodyPath, AppColors::surface());
    painter.setPen(QPen(AppColors::primary(), 2));
    painter.drawPath(bodyPath);
    drawDiagramLabel(painter, mid, centreLabel, AppColors::text(), 12, c);
    for (qsizetype i = 0; i < nodes.size(); ++i)
        drawDiagramArrow(painter, nodes.at(i).colour, nodes.at(i).centre, heads.at(i));
    for (const DiagramNodeLayout &node : nodes) {
        const bool isSelected = node.id == selectedId;
        if (isSelected && s > 0) {
            // Reaches from 5 to 10 beyond the box while its alpha climbs to 90, so the glow swells
            // and fades together with the explanation.
            const double grow = 5 + 5 * s;
            QPainterPath glow;
            glow.addRoundedRect(node.rect.adjusted(-grow, -grow, grow, grow), 16, 16);
            QColor glowColour = node.colour;
            glowColour.setAlpha(std::clamp(int(std::lround(90 * s)), 0, 255));
            painter.fillPath(glow, glowColour);
        }
        QPainterPath box;
        box.addRoundedRect(node.rect, 16, 16);
        painter.fillPath(box, AppColors::surface());
        painter.setPen(QPen(node.colour, isSelected ? 2 + s : 2.0));
        painter.drawPath(box);
        drawDiagramLabel(painter, node.centre - QPointF(0, 8), node.targetLabel, AppColors::text(), 11, node.rect.width());
        drawDiagramLabel(painter, node.centre + QPointF(0, 8), node.typeLabel, node.colour, 9, node.rect.width());
    }
}

NodeExplanation::NodeExplanation(const DiagramNodeLayout &node, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("node-explanation"));
    auto *effect = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(effect);
    // Painted by a sibling beneath, outside the card; it fades with the card.
    _shadow = new CastShadow(
        *this,
        [this] {
            // The card's opacity effect does not reach a sibling, so the shadow's alpha is scaled
            // by hand: 0x66 is 102, and half shown gives 51.
            return QList<BoxShadow>{BoxShadow{.color = QColor(0, 0, 0, int(std::lround(0x66 * std::clamp(_shown, 0.0, 1.0)))),
                                              .offset = {0, 6},
                                              .blurRadius = 16}};
        },
        CornerRadii::all(12));
    auto *column = paddedColumn(this, QMargins(12, 10, 12, 12), 0);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(new KitText(node.targetLabel, {.font = kitFont(14, 700), .wrap = false}, this), 1);
    auto *close = new KitIcon(QStringLiteral("close"), 18, [] { return AppColors::textSecondary(); }, this);
    close->setObjectName(QStringLiteral("node-explanation-close"));
    close->setFixedSize(18, 18);
    close->setCursor(Qt::PointingHandCursor);
    close->installEventFilter(this);
    _close = close;
    row->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(row);
    column->addSpacing(8);
    DiagramPill *pill = diagramTypePill(node.typeLabel, node.colour, this);
    pill->setObjectName(QStringLiteral("node-explanation-type"));
    pill->setCursor(Qt::ArrowCursor);
    column->addWidget(pill, 0, Qt::AlignLeft);
    column->addSpacing(10);
    // A note of nothing but spaces counts as missing and gets the placeholder in the muted colour.
    const QString note = node.note.value_or(QString()).trimmed();
    const bool blank = note.isEmpty();
    _note = new KitText(blank ? kNoReasonSaved : note,
                        {.font = kitFont(13),
                         .colour = [blank] { return blank ? AppColors::textMuted() : AppColors::textSecondary(); },
                         .lineHeight = 1.4},
                        nullptr);
    auto *scroll = new QScrollArea(this);
    makeFramelessVerticalScroll(*scroll);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(_note);
    // Has to follow setWidget(), which turns the background fill on; the other way round, the note
    // would cover the painted card.
    _note->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    _content = scroll;
    _onClose = std::move(onClose);
}

QString NodeExplanation::noteText() const { return _note->text(); }

// Adds up the constructor's margins and spacings, 18 for the title row and 22 for the pill, and
// leaves 4 over: 84 plus the note, so a note 36 high gives 120. A change to the layout there has
// to be made here too. The 24 is the two side margins; when the caller grants less height, the
// note scrolls.
int NodeExplanation::contentHeightFor(int width) const
{
    const int inner = std::max(1, width - 24);
    return 10 + 18 + 8 + 22 + 10 + KitText::heightFor(_note->text(), _note->style(), inner) + 12 + 4;
}

void NodeExplanation::setShown(double value, bool, bool)
{
    _shown = value;
    // The shadow reads _shown only when it paints, so it must be told to repaint.
    _shadow->update();
    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect()))
        effect->setOpacity(std::clamp(value, 0.0, 1.0));
}

// The close icon has no handler of its own here; its releases are caught by this filter and go no
// further.
bool NodeExplanation::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _close && event->type() == QEvent::MouseButtonRelease) {
        if (_onClose)
            _onClose();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Accepted so that a click on the card stops here. Passed on to the canvas, its release would
// count as a tap and could close the explanation or pick the node beneath.
void NodeExplanation::mousePressEvent(QMouseEvent *event) { event->accept(); }
void NodeExplanation::mouseReleaseEvent(QMouseEvent *event) { event->accept(); }

void NodeExplanation::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    BoxDecoration decoration = stainedGlassCardDecoration(12, AppColors::border());
    // The radius of 12 matches the shadow's corners, and the inset of half a pixel keeps the
    // outline within the widget.
    paintBoxDecoration(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), decoration, false);
}

} // namespace lectorio
