/*
 * Lays out the window chips and reports the tapped one through a callback. A chip's selection is
 * fixed when it is built, so a tap changes nothing here by itself: the new choice shows once a
 * picker is built with the new current value.
 */
#include "features/admin/presentation/widgets/admin_window_picker.h"

#include "features/admin/application/admin_billing_format.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/wrap_layout.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QPainter>

namespace lectorio {

namespace {
QFont chipFont() { return kitFont(13, 600); }
} // namespace

AdminWindowChip::AdminWindowChip(qint64 hours, bool selected, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _hours(hours), _selected(selected), _label(formatWindowLabel(hours))
{
    setObjectName(QStringLiteral("adminWindowChip"));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(_label);
    setFixedSize(sizeHint());
}

QSize AdminWindowChip::sizeHint() const
{
    // The text width is rounded up so a fractional advance is not cut, then 16 pixels go to each
    // side: 41.3 becomes 42 + 32 = 74.
    return {int(std::ceil(kitTextAdvance(_label, chipFont()))) + 32, 34};
}

void AdminWindowChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The half-pixel inset centres the one-pixel border on whole pixels and keeps it inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = box.height() / 2;
    if (_selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppColors::primary());
    } else {
        painter.setPen(QPen(AppColors::border(), 1));
        painter.setBrush(isPressed() ? AppColors::surfaceLight() : AppColors::surface());
    }
    painter.drawRoundedRect(box, radius, radius);
    painter.setFont(chipFont());
    painter.setPen(_selected ? AppColors::background() : AppColors::text());
    painter.drawText(rect(), Qt::AlignCenter, _label);
}

AdminWindowPicker::AdminWindowPicker(qint64 current, std::function<void(qint64)> choose, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("adminWindowPicker"));
    auto *layout = new WrapLayout(8, 8, Qt::AlignLeft, this);
    layout->setContentsMargins(0, 0, 0, 0);
    // A current value outside the offered windows leaves every chip unselected.
    for (qint64 hours : kAdminWindowChoices)
        layout->addWidget(new AdminWindowChip(hours, hours == current, [choose, hours, current] {
            if (hours != current && choose)
                choose(hours);
        }));
}

AdminWindowChip *AdminWindowPicker::chip(qint64 hours) const
{
    // Gives null for hours that have no chip.
    for (AdminWindowChip *chip : findChildren<AdminWindowChip *>())
        if (chip->hours() == hours)
            return chip;
    return nullptr;
}

} // namespace lectorio
