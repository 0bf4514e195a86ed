/*
 * Stacks the parts handed to it into one card and paints the background behind them. The
 * constructor does all the layout, from the relation line through the header and body views to the
 * action, and paintEvent only draws the surface. paintOrbitCard takes the widget and opacity as
 * arguments so that another card can share the look.
 */
#include "features/topic_orbit/presentation/widgets/orbit_card_frame.h"

#include "features/topic_orbit/presentation/widgets/orbit_card_parts.h"
#include "features/topic_orbit/presentation/widgets/orbit_relation_line.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {

namespace {

constexpr double kOrbitCardRadius = 16;
constexpr double kOrbitFrameOpacity = 0.97;

} // namespace

void paintOrbitCard(QWidget &card, double opacity)
{
    SmoothPainter painter(&card);
    painter.setPen(QPen(AppColors::border(), 1.0));
    painter.setBrush(withAlpha(AppColors::surface(), opacity));
    // The half-pixel inset keeps the one-pixel border, which is centred on the outline, inside the
    // widget instead of being cut off at its edge.
    painter.drawRoundedRect(QRectF(card.rect()).adjusted(0.5, 0.5, -0.5, -0.5), kOrbitCardRadius, kOrbitCardRadius);
}

OrbitCardFrame::OrbitCardFrame(OrbitCardFrameParts parts, QWidget *parent) : QWidget(parent)
{
    auto *column = paddedColumn(this, QMargins(14, 12, 10, 14), 8);
    // The relation line and the action are optional; a null one is not added and takes up no room.
    if (parts.relationLine)
        column->addWidget(parts.relationLine);
    auto *header = new QHBoxLayout;
    header->setSpacing(6);
    // The stretch of 1 gives the kind header all spare width and so holds the close button at the
    // right edge.
    header->addWidget(orbitKindHeader(parts.color, parts.kindLabel, this), 1, Qt::AlignVCenter);
    auto *close = new PaintedIconButton(QSize(28, 28),
                                        {.icon = QStringLiteral("close"), .iconSize = 18,
                                         .iconColour = AppColors::textSecondary()},
                                        parts.onClose, this);
    close->setTip(QStringLiteral("Close"));
    header->addWidget(close, 0, Qt::AlignVCenter);
    column->addLayout(header);
    for (QWidget *view : parts.body)
        column->addWidget(view);
    if (parts.action)
        column->addWidget(parts.action, 0, Qt::AlignLeft);
    // Maximum makes the size hint the upper limit for the height, so a taller host does not
    // stretch the card.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void OrbitCardFrame::paintEvent(QPaintEvent *) { paintOrbitCard(*this, kOrbitFrameOpacity); }

} // namespace lectorio
