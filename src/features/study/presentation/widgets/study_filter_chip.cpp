#include "features/study/presentation/widgets/study_filter_chip.h"

#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

constexpr int kChipHeight = 34;
constexpr int kChipIcon = 16;
constexpr int kChipPadding = 14;

QFont chipFont() { return kitFont(13, 600); }

} // namespace

StudyFilterChip::StudyFilterChip(QString label, std::optional<QString> icon, bool selected, std::function<void()> onTap,
                                 QWidget *parent)
    : TapSurface(std::move(onTap), parent), _icon(std::move(icon)), _selected(false)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    present(std::move(label), selected);
}

void StudyFilterChip::present(QString label, bool selected)
{
    _label = std::move(label);
    _selected = selected;
    setSemantics(this, _label, true);
    setSemanticsSelected(this, selected);
    updateGeometry();
    update();
}

QSize StudyFilterChip::sizeHint() const
{
    const double text = QFontMetricsF(chipFont()).horizontalAdvance(_label);
    const double icon = _icon ? kChipIcon + 6 : 0;
    return {int(std::ceil(text + icon + 2 * kChipPadding)), kChipHeight};
}

void StudyFilterChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = roundedPath(box, CornerRadii::all(box.height() / 2));
    const QColor ink = _selected ? AppColors::primary() : AppColors::textSecondary();
    painter.fillPath(shape, _selected ? withAlpha(AppColors::primary(), 0.12) : AppColors::surfaceLight());
    if (isPressed())
        painter.fillPath(shape, withAlpha(AppColors::text(), 0.06));
    painter.setPen(QPen(_selected ? AppColors::primary() : AppColors::border(), 1));
    painter.drawPath(shape);
    double x = kChipPadding;
    if (_icon) {
        paintIcon(painter, QRectF(x, (height() - kChipIcon) / 2.0, kChipIcon, kChipIcon), *_icon, std::nullopt, ink,
                  kChipIcon);
        x += kChipIcon + 6;
    }
    painter.setFont(chipFont());
    painter.setPen(ink);
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter, _label);
}

} // namespace lectorio
