/*
 * Paints one fixed SVG asset, tinted in a single colour, into a square widget that lets mouse
 * events through.
 */
#include "shared/widgets/icons/lexicon_icon.h"

#include "shared/widgets/navigation/nav_icon.h"

#include <QPainter>

#include <cmath>

namespace lectorio {

LexiconIcon::LexiconIcon(QColor color, double size, QWidget *parent)
    : QWidget(parent), _color(std::move(color)), _size(size)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Rounded up so that a fractional size keeps its edge: 22.5 gives a side of 23.
    const int side = int(std::ceil(size));
    setFixedSize(side, side);
}

void LexiconIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintIcon(painter, rect(), QString(), QStringLiteral("assets/icons/alephalphasans.svg"), _color, _size);
}

} // namespace lectorio
