/*
 * A fixed-size widget that paints a named glyph or an SVG asset through paintIcon, turned if
 * asked. The setters store a value and request a repaint; the colour role is called at each paint,
 * so its current answer is used.
 */
#include "shared/widgets/icons/kit_icon.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"

#include <QPainter>

#include <cmath>

namespace lectorio {

KitIcon::KitIcon(QString name, double size, ColourRole colour, QWidget *parent)
    : QWidget(parent), _name(std::move(name)), _size(size), _colour(std::move(colour))
{
    // Clicks go to the widget underneath, such as a button holding the icon.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const int side = int(std::ceil(size));
    setFixedSize(side, side);
}

KitIcon *KitIcon::svg(const QString &asset, double size, ColourRole colour, QWidget *parent)
{
    auto *icon = new KitIcon(QString(), size, std::move(colour), parent);
    icon->_svg = asset;
    return icon;
}

void KitIcon::setName(const QString &name)
{
    _name = name;
    update();
}

void KitIcon::setColour(ColourRole colour)
{
    _colour = std::move(colour);
    update();
}

void KitIcon::setTurns(double turns)
{
    if (turns == _turns)
        return;
    _turns = turns;
    update();
}

void KitIcon::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The origin moves to the centre and back so that the icon turns in place; 0.25 turns is 90
    // degrees.
    if (_turns != 0) {
        painter.translate(width() / 2.0, height() / 2.0);
        painter.rotate(_turns * 360.0);
        painter.translate(-width() / 2.0, -height() / 2.0);
    }
    paintIcon(painter, rect(), _name, _svg, _colour(), _size);
}

} // namespace lectorio
