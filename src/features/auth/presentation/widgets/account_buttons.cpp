/*
 * Lays out a centred icon and label on a tappable surface and paints the background itself in one
 * of two styles. The optional outline decides both: the constructor takes the content colour from
 * it, and the paint handler picks a stroked or a filled box by it.
 */
#include "features/auth/presentation/widgets/account_buttons.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QHBoxLayout>
#include <QPainter>

namespace lectorio {
namespace {

constexpr int kAccountButtonHeight = 48;
constexpr double kAccountButtonRadius = 12;

} // namespace

AccountButton::AccountButton(const QString &icon, const QString &label, std::optional<Outline> outline,
                             std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(label), _outline(std::move(outline))
{
    setObjectName(QStringLiteral("AccountButton:") + label);
    setFixedHeight(kAccountButtonHeight);
    setSemantics(this, label, true);
    const ColourRole content = _outline ? _outline->content : ColourRole(&AppColors::background);
    auto *row = paddedRow(this, QMargins(16, 0, 16, 0), 8);
    // Equal stretches at both ends keep the icon and label together in the middle; with an empty
    // icon name the label is centred alone.
    row->addStretch(1);
    if (!icon.isEmpty())
        row->addWidget(new KitIcon(icon, 20, content), 0, Qt::AlignVCenter);
    row->addWidget(new KitText(label, {.font = kitFont(15, 700), .colour = content, .wrap = false}), 0, Qt::AlignVCenter);
    row->addStretch(1);
}

void AccountButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // A one-pixel pen is centred on its path, so the half-pixel inset keeps the stroke inside the
    // widget: at 200 by 48 the box runs from 0.5 to 199.5 across and from 0.5 to 47.5 down.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (_outline) {
        const QColor line = _outline->border();
        painter.setPen(QPen(line, 1));
        painter.setBrush(isPressed() ? withAlpha(line, 0.1) : QColor(Qt::transparent));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(isPressed() ? AppColors::primary().darker(110) : AppColors::primary());
    }
    painter.drawRoundedRect(box, kAccountButtonRadius, kAccountButtonRadius);
}

} // namespace lectorio
