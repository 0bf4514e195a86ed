/*
 * Draws one selectable option in layers: the rounded frame, the caller's sample, then the name
 * beneath it. The selected flag is fixed at construction and decides border, fill and text colour
 * together.
 */
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_option_cell.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QPainter>

namespace lectorio {
namespace {

constexpr double kOptionCellRadius = 10.0;
constexpr double kOptionSampleTop = 8.0;
// The sample spans 8 to 34 and the name 34 to 52, leaving 8 of the cell's 60 free below, the same
// as above.
constexpr double kOptionSampleHeight = 26.0;
constexpr double kOptionNameHeight = 18.0;

} // namespace

MarkOptionCell::MarkOptionCell(QString name, bool selected, Sample sample, std::function<void()> onTap,
                               QWidget *parent)
    : TapSurface(std::move(onTap), parent), _name(std::move(name)), _selected(selected), _sample(std::move(sample))
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSemantics(this, _name, true);
    setSemanticsSelected(this, _selected);
}

void MarkOptionCell::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const double border = _selected ? 1.5 : 1.0;
    // The stroke is centred on its path, so the box moves in by half the border (0.75 when
    // selected) to keep the widget's edge from cutting it.
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    painter.setPen(QPen(_selected ? AppColors::primary() : AppColors::border(), border));
    painter.setBrush(_selected ? AppColors::surface() : AppColors::background());
    painter.drawRoundedRect(box, kOptionCellRadius, kOptionCellRadius);
    // Calling an empty std::function throws, so a cell given no sample paints its frame and name
    // only.
    if (_sample)
        _sample(painter, QRectF(0, kOptionSampleTop, width(), kOptionSampleHeight));
    painter.setFont(kitFont(11, 600));
    painter.setPen(_selected ? AppColors::text() : AppColors::textSecondary());
    painter.drawText(QRectF(2, kOptionSampleTop + kOptionSampleHeight, width() - 4, kOptionNameHeight), Qt::AlignCenter, _name);
}

} // namespace lectorio
