/*
 * Draws a tinted rounded box with a picture icon and animates between its closed and open looks.
 * All measures are fractions of one length derived from the font size, and the static paint
 * function needs no widget, so the same mark can be drawn by another painter. In the widget, the
 * animation value serves as the open amount and each change repaints.
 */
#include "features/plates/presentation/widgets/plate_mark_glyph.h"

#include "shared/widgets/navigation/nav_icon.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lectorio {

namespace {

constexpr auto kPlateGlyphMotion = std::chrono::milliseconds(180);
constexpr double kPlateGlyphSidePad = 0.24;
constexpr double kPlateGlyphEndPad = 0.10;
constexpr double kPlateGlyphIcon = 0.82;

} // namespace

PlateMarkGlyph::PlateMarkGlyph(double fontSize, bool active, QWidget *parent)
    : QWidget(parent), _fontSize(fontSize), _active(active), _open(new AnimationController(kPlateGlyphMotion, this))
{
    setObjectName(QStringLiteral("PlateMarkGlyph"));
    // Set before connecting, so the glyph starts in its state without animating.
    _open->setValue(active ? 1.0 : 0.0);
    connect(_open, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

double PlateMarkGlyph::boxFor(double fontSize) { return std::clamp(fontSize * 0.92, 13.0, 24.0); }

// At font size 25 the measure is 23, giving 23 × 1.30 = 29.9 by 23 × 1.02 = 23.46; sizeHint rounds
// up to 30 by 24.
QSizeF PlateMarkGlyph::outerSizeFor(double fontSize)
{
    const double m = boxFor(fontSize);
    return {m * kPlateGlyphIcon + 2 * kPlateGlyphSidePad * m, m * kPlateGlyphIcon + 2 * kPlateGlyphEndPad * m};
}

void PlateMarkGlyph::paint(QPainter &painter, const QRectF &box, double fontSize, double open)
{
    const double m = boxFor(fontSize);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withAlpha(AppColors::primary(), 0.11 + (0.24 - 0.11) * open));
    painter.drawRoundedRect(box, 0.32 * m, 0.32 * m);
    const double icon = kPlateGlyphIcon * m;
    const QRectF iconBox(box.center().x() - icon / 2, box.center().y() - icon / 2, icon, icon);
    // The tint blends smoothly, but the icon swaps at the half-way point.
    paintIcon(painter, iconBox, open >= 0.5 ? QStringLiteral("image") : QStringLiteral("image_outlined"), std::nullopt,
              AppColors::primary(), icon);
    painter.restore();
}

void PlateMarkGlyph::setActive(bool active)
{
    // Repeating the current state must not start the animation again.
    if (active == _active)
        return;
    _active = active;
    _open->animateTo(active ? 1.0 : 0.0, kPlateGlyphMotion, easeOutCurve());
}

QSize PlateMarkGlyph::sizeHint() const
{
    const QSizeF size = outerSizeFor(_fontSize);
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

void PlateMarkGlyph::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QSizeF size = outerSizeFor(_fontSize);
    // Centred, as the widget may be larger than the unrounded glyph.
    const QRectF box((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(), size.height());
    paint(painter, box, _fontSize, _open->value());
}

} // namespace lectorio
