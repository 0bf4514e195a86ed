/*
 * Measures and paints a chip from its look alone. sizeHint() adds up text, icon and padding, and
 * paintEvent() takes the same amounts off the box again, so the padding and the 4-pixel icon gap
 * must stay equal in both or the text loses room.
 */
#include "features/letters/presentation/widgets/reader/letter_reader_chip.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lectorio {

LetterReaderChip::LetterReaderChip(LetterReaderChipLook look, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _look(std::move(look))
{
    setObjectName(QStringLiteral("LetterReaderChip"));
    setAccessibleName(_look.text);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize LetterReaderChip::sizeHint() const
{
    const QFontMetricsF metrics(_look.font);
    const double icon = _look.icon.isEmpty() ? 0 : _look.iconSize + 4;
    // Rounded up so that fractional text widths are not cut. With the default look, a 60-pixel
    // text and an icon need 60 + (13 + 4) + 2 * 10 = 97 pixels.
    return QSize(int(std::ceil(metrics.horizontalAdvance(_look.text) + icon + 2 * _look.padX)),
                 int(std::ceil(std::max(metrics.height(), double(_look.icon.isEmpty() ? 0 : _look.iconSize)) +
                               2 * _look.padY)));
}

void LetterReaderChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The half-pixel inset centres the 1-pixel border on whole pixels and keeps its outer half
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = _look.radius < 0 ? box.height() / 2 : _look.radius;
    painter.setPen(QPen(_look.border, 1));
    // A pressed chip with a fill shifts that fill slightly towards the text colour; one without a
    // fill has nothing to blend, so it gets a faint wash of the text colour.
    QColor fill = _look.fill.value_or(Qt::transparent);
    if (isPressed())
        fill = _look.fill ? lerpColor(fill, _look.textColour, 0.08) : withAlpha(_look.textColour, 0.08);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius, radius);
    QRectF content = box.adjusted(_look.padX, 0, -_look.padX, 0);
    if (!_look.icon.isEmpty()) {
        const double x = _look.iconTrailing ? content.right() - _look.iconSize : content.left();
        paintIcon(painter, QRectF(x, box.center().y() - _look.iconSize / 2.0, _look.iconSize, _look.iconSize), _look.icon,
                  std::nullopt, _look.iconColour, _look.iconSize);
        if (_look.iconTrailing)
            content.setRight(content.right() - _look.iconSize - 4);
        else
            content.setLeft(content.left() + _look.iconSize + 4);
    }
    painter.setPen(_look.textColour);
    painter.setFont(_look.font);
    painter.drawText(content, Qt::AlignVCenter | Qt::AlignLeft, _look.text);
}

} // namespace lectorio
