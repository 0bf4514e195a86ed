/*
 * Paints a round button from a replaceable look and runs a replaceable action. The base class gets
 * one fixed callback that finds the current action at tap time, so the action can change without
 * the base being told of a new callback. The tooltip and spoken label depend on the action and on
 * two strings, and each setter that touches one of these syncs them again. Painting goes from back
 * to front: shadow, disc, pressed ink, then the icon with its label, or text alone.
 */
#include "shared/widgets/buttons/painted_icon_button.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QPainter>
#include <QPainterPath>

namespace lectorio {

PaintedIconButton::PaintedIconButton(QSize size, PaintedIconLook look, std::function<void()> action, QWidget *parent)
    : TapSurface([this] { if (_action) _action(); }, parent), _size(size), _look(std::move(look))
{
    setFixedSize(size);
    // Going through the setter gives a button made without an action its untappable state and its
    // semantics from the start.
    setAction(std::move(action));
}

void PaintedIconButton::setLook(PaintedIconLook look)
{
    _look = std::move(look);
    update();
}

void PaintedIconButton::setAction(std::function<void()> action)
{
    _action = std::move(action);
    setTappable(bool(_action));
    // The tooltip depends on whether there is an action, so it has to follow each change of
    // action.
    _syncTip();
    update();
}

void PaintedIconButton::setTip(const QString &tip)
{
    _tip = tip;
    _syncTip();
}

void PaintedIconButton::setSpokenLabel(const QString &label)
{
    _spoken = label;
    _syncTip();
}

void PaintedIconButton::_syncTip()
{
    // A disabled button shows no tooltip.
    setToolTip(_action ? _tip : QString());
    // The spoken label falls back to the stored tip, not to the tooltip shown, so a disabled
    // button keeps its name.
    setSemantics(this, spokenLabel(), true);
}

void PaintedIconButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setOpacity(_look.opacity);
    if (const double scale = paintScale(); scale != 1.0) {
        // Moves the origin to the centre and back so that the centre stays put: at width 40 and
        // scale 0.5, x = 20 stays at 20 and x = 0 lands on 10.
        painter.translate(width() / 2.0, height() / 2.0);
        painter.scale(scale, scale);
        painter.translate(-width() / 2.0, -height() / 2.0);
    }
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (_look.shadow) {
        painter.setPen(Qt::NoPen);
        // Three overlapping ellipses make the soft edge. Ring 3 is drawn first, 4 down at a
        // quarter of the shadow's alpha; ring 1 comes last, 2 down at half of it.
        for (int ring = 3; ring >= 1; --ring) {
            painter.setBrush(withAlpha(*_look.shadow, _look.shadow->alphaF() / (ring + 1)));
            painter.drawEllipse(box.adjusted(ring - 1, ring + 1, -(ring - 1), ring + 1).adjusted(2, 2, -2, -2));
        }
    }
    if (_look.fill || _look.outline) {
        painter.setBrush(_look.fill ? QBrush(*_look.fill) : QBrush(Qt::NoBrush));
        painter.setPen(_look.outline ? QPen(*_look.outline, 1) : QPen(Qt::NoPen));
        // With a shadow the disc shrinks by 2 on each side, which leaves room for the shadow
        // inside the widget.
        painter.drawEllipse(_look.shadow ? box.adjusted(2, 2, -2, -2) : box);
    }
    if (isPressed())
        painter.fillPath([&] { QPainterPath p; p.addEllipse(box); return p; }(), withAlpha(AppColors::text(), 0.08));
    const QRectF iconBox(width() / 2.0 - _look.iconSize / 2, height() / 2.0 - _look.iconSize / 2, _look.iconSize,
                         _look.iconSize);
    if (_look.icon.isEmpty()) {
        // A text button: the label at the icon size.
        painter.setPen(_look.iconColour);
        painter.setFont(kitFont(_look.iconSize, 800));
        painter.drawText(QRectF(rect()), Qt::AlignCenter, _look.label.value_or(QString()));
        return;
    }
    painter.save();
    if (_look.mirrored) {
        painter.translate(width(), 0);
        painter.scale(-1, 1);
    }
    paintIcon(painter, iconBox, _look.icon, std::nullopt, _look.iconColour, _look.iconSize);
    // Ends the mirroring before the label is drawn; otherwise its text would read backwards.
    painter.restore();
    if (_look.label) {
        painter.setPen(_look.iconColour);
        // The label scales with the icon: an icon of 50 gives a font size of 18 and a shift of 3
        // downwards.
        painter.setFont(kitFont(_look.iconSize * 0.36, 800));
        painter.drawText(iconBox.translated(0, _look.iconSize * 0.06), Qt::AlignCenter, *_look.label);
    }
}

} // namespace lectorio
