/*
 * Paints a bordered, rounded card around a child, and an inset widget that holds such a card and
 * draws its shadow. A widget's painting is clipped to its own rectangle, so the card can't paint a
 * shadow outside itself. The inset's margins provide the room for it.
 */
#include "features/analyze/presentation/widgets/analyze_inline_card.h"

#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "theme/app_colors.h"

#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

namespace {

// Elevation 8 in black at 30 %.
BoxShadow inlineCardShadow() { return {QColor(0, 0, 0, 77), QPointF(0, 4), 10}; }

} // namespace

AnalyzeInlineCard::AnalyzeInlineCard(QWidget *child, QWidget *parent) : QWidget(parent), _child(child)
{
    setObjectName(QStringLiteral("AnalyzeInlineCard"));
    auto *layout = paddedColumn(this, QMargins(16, 12, 16, 16), 0);
    layout->addWidget(child);
}

void AnalyzeInlineCard::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Half of the 1 px pen is taken off each side: at a width of 300 the path runs from 0.5 to
    // 299.5 and the border stays inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = roundedPath(box, CornerRadii::all(kRadius));
    painter.fillPath(shape, AppColors::background());
    QPen pen(AppColors::border());
    pen.setWidthF(1.0);
    painter.setPen(pen);
    painter.drawPath(shape);
}

AnalyzeInlineCardInset::AnalyzeInlineCardInset(AnalyzeInlineCard *card, QWidget *parent) : QWidget(parent), _card(card)
{
    setObjectName(QStringLiteral("AnalyzeInlineCardInset"));
    auto *layout = paddedColumn(this, QMargins(0, 12, 16, 16), 0);
    layout->addWidget(card);
}

void AnalyzeInlineCardInset::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The card is a direct child, so its geometry is already in this widget's coordinates. It
    // paints after its parent and covers the middle of the shadow.
    paintBoxShadows(painter, QRectF(_card->geometry()), CornerRadii::all(AnalyzeInlineCard::kRadius), {inlineCardShadow()});
}

} // namespace lectorio
