#include "features/topics/presentation/widgets/topic_tint_badge.h"

#include "shared/widgets/icons/kit_icon.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QPainter>

namespace lectorio {

TopicTintBadge::TopicTintBadge(QColor colour, const QString &icon, int size, double iconSize, double radius, QWidget *parent)
    : QWidget(parent), _colour(colour), _radius(radius)
{
    setFixedSize(size, size);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new KitIcon(icon, iconSize, [colour] { return colour; }), 0, Qt::AlignCenter);
}

void TopicTintBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(_colour, 0.16));
    painter.drawRoundedRect(QRectF(rect()), _radius, _radius);
}

} // namespace lectorio
