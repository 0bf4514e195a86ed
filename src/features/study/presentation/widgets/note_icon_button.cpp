/*
 * Draws a flat button from an icon and an optional label, with size and painting built on the same
 * spacing. The highlight is set from outside through setHighlighted; a click does not change it
 * here. The idle colour is a function called in each paint, so its current answer is used.
 */
#include "features/study/presentation/widgets/note_icon_button.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/pill_paint.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QPainter>

namespace lectorio {
namespace {

// Shared by sizeHint and paintEvent, so the width measured is the width drawn.
QFont labelFont() { return kitFont(13, 600); }

} // namespace

NoteIconButton::NoteIconButton(QString icon, double iconSize, QString label, QWidget *parent)
    : QAbstractButton(parent), _icon(std::move(icon)), _iconSize(iconSize), _idle([] { return AppColors::textSecondary(); })
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    // Clicking must not take focus from the text being edited.
    setFocusPolicy(Qt::NoFocus);
    // An icon-only button falls back to its icon name here; owners can set a better one
    // afterwards.
    setAccessibleName(label.isEmpty() ? _icon : label);
}

void NoteIconButton::setHighlighted(bool highlighted)
{
    if (_highlighted == highlighted)
        return;
    _highlighted = highlighted;
    update();
}

void NoteIconButton::setIdleColour(ColourRole colour)
{
    _idle = std::move(colour);
    update();
}

QSize NoteIconButton::sizeHint() const
{
    const double side = _iconSize + 12;
    if (text().isEmpty())
        return QSize(qCeil(side), qCeil(side));
    // The width is 6 before the icon, the icon, a gap of 6, the text and 6 after it. An icon of 20
    // with a 40-wide label asks for 20 + 6 + 40 + 12 = 78 by 32.
    return QSize(qCeil(_iconSize + 6 + QFontMetricsF(labelFont()).horizontalAdvance(text()) + 12), qCeil(side));
}

void NoteIconButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor colour = _highlighted ? AppColors::primary() : _idle();
    QColor ink = colour;
    if (!isEnabled())
        ink.setAlphaF(0.4);
    // Only icon-only buttons get the tinted box; a labelled one shows its highlight through the
    // ink colour alone.
    if (_highlighted && text().isEmpty()) {
        paintTintedBox(painter, QRectF(rect()).adjusted(2, 2, -2, -2), 8, AppColors::primary(), 0.12);
    }
    const double top = (height() - _iconSize) / 2;
    // Without a label the icon is centred, otherwise it starts at the left margin counted in
    // sizeHint.
    const double left = text().isEmpty() ? (width() - _iconSize) / 2 : 6;
    paintIcon(painter, QRectF(left, top, _iconSize, _iconSize), _icon, std::nullopt, ink, _iconSize);
    if (!text().isEmpty()) {
        painter.setFont(labelFont());
        painter.setPen(ink);
        painter.drawText(QRectF(left + _iconSize + 6, 0, width() - left - _iconSize - 6, height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text());
    }
}

} // namespace lectorio
