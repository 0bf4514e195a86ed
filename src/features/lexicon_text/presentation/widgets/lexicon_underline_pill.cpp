/*
 * Paints and updates the reader's pill controls and the hint band that can be dismissed. setFace
 * stores a pill's state, glyph and icon, refreshes its spoken text and asks for a repaint;
 * paintEvent then draws from those stored values alone. The lexicon pill picks its spoken text
 * from its state and hands the rest to setFace. The band lays out a text and a close button over
 * its own rounded ground.
 */
#include "features/lexicon_text/presentation/widgets/lexicon_underline_pill.h"

#include "features/lexicon_text/presentation/widgets/reader_control_colors.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QPainter>

namespace lectorio {

ReaderControlPill::ReaderControlPill(std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent)
{
    setFixedSize(kSize);
}

void ReaderControlPill::setFace(bool on, const QString &glyph, const QString &icon, const QString &spoken)
{
    _on = on;
    _glyph = glyph;
    _icon = icon;
    setSemantics(this, spoken, true);
    update();
}

void ReaderControlPill::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The half-pixel inset keeps a one-pixel outline inside the widget: at 56 by 44 the box runs
    // from 0.5 to 55.5 across and from 0.5 to 43.5 down.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    paintPill(painter, box, _on ? readerControlFill(true) : AppColors::surface(),
              _on ? readerControlBorder(true) : AppColors::border());
    // The pressed tint goes over the fill but under the glyph or icon, which keeps its full
    // colour.
    if (isPressed())
        paintPill(painter, box, withAlpha(AppColors::text(), 0.06));
    const QColor colour = _on ? AppColors::primary() : AppColors::textSecondary();
    if (_glyph.isEmpty()) {
        paintIcon(painter, QRectF(width() / 2.0 - 12, height() / 2.0 - 12, 24, 24), _icon, std::nullopt, colour, 24);
        return;
    }
    painter.setPen(colour);
    painter.setFont(kitFont(20, 700));
    painter.drawText(box, Qt::AlignCenter, _glyph);
}

LexiconUnderlinePill::LexiconUnderlinePill(bool on, std::function<void()> onTap, const QString &glyph,
                                           QWidget *parent)
    : ReaderControlPill(std::move(onTap), parent)
{
    setObjectName(QStringLiteral("LexiconUnderlinePill"));
    setOn(on, glyph);
}

void LexiconUnderlinePill::setOn(bool on, const QString &glyph)
{
    // The base class keeps its glyph private, so this copy serves glyph() and must change together
    // with the face.
    _glyph = glyph;
    // The spoken text names what a tap will do, so the on state says "Hide".
    setFace(on, glyph, {}, on ? QStringLiteral("Hide lexicon underlines") : QStringLiteral("Show lexicon underlines"));
}

LexiconUnderlineHintBand::LexiconUnderlineHintBand(std::function<void()> onDismiss, QWidget *parent)
    : QWidget(parent),
      _dismiss(new PaintedIconButton(QSize(28, 28), {.icon = QStringLiteral("close"), .iconSize = 18,
                                                     .iconColour = AppColors::textSecondary()},
                                     std::move(onDismiss)))
{
    setObjectName(QStringLiteral("LexiconUnderlineHintBand"));
    _dismiss->setTip(QStringLiteral("Dismiss"));
    auto *row = paddedRow(this, QMargins(14, 10, 8, 10), 8);
    row->addWidget(new KitText(kText, {.font = kitFont(13, 500), .colour = &AppColors::text}), 1);
    row->addWidget(_dismiss, 0, Qt::AlignVCenter);
}

void LexiconUnderlineHintBand::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setPen(QPen(AppColors::border(), 1));
    painter.setBrush(AppColors::surface());
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

} // namespace lectorio
