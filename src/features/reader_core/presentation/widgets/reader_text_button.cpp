/*
 * Sizes and paints a flat text button with an optional leading icon. Taps and the pressed state
 * come from the tap surface it extends, and painting reads that state to add the tint. The size
 * hint and the painting use the same font and spacing, so a change to one must be made in the
 * other.
 */
#include "features/reader_core/presentation/widgets/reader_text_button.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lectorio {
namespace {

constexpr double kButtonIcon = 18.0;

QFont buttonFont() { return kitFont(14, 600); }

} // namespace

ReaderTextButton::ReaderTextButton(QString label, std::optional<QString> icon, std::function<void()> onTap,
                                   QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label)), _icon(std::move(icon))
{
    setSemantics(this, _label, true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ReaderTextButton::sizeHint() const
{
    const double text = QFontMetricsF(buttonFont()).horizontalAdvance(_label);
    // Both sides get 12 of padding, and an icon adds 18 plus a gap of 6. A label 50 wide needs 74
    // without an icon and 98 with one.
    return {int(std::ceil(text + 24 + (_icon ? kButtonIcon + 6 : 0))), 40};
}

void ReaderTextButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    if (isPressed()) {
        paintTintedBox(painter, rect(), 20, AppColors::primary(), 0.12);
    }
    double x = 12;
    if (_icon) {
        paintIcon(painter, QRectF(x, (height() - kButtonIcon) / 2, kButtonIcon, kButtonIcon), *_icon, std::nullopt,
                  AppColors::primary(), kButtonIcon);
        // With an icon the label starts at 12 + 18 + 6 = 36, otherwise at 12.
        x += kButtonIcon + 6;
    }
    painter.setFont(buttonFont());
    painter.setPen(AppColors::primary());
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, _label);
}

} // namespace lectorio
