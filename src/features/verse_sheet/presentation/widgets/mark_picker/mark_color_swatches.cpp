/*
 * Paints each palette colour as a tappable disc and lays the discs out in one row. The row
 * compares each colour's hex with the chosen one while it is built, and each swatch keeps the
 * answer for painting. A tap only hands the colour to the callback, so a new selection shows once
 * the caller builds another row.
 */
#include "features/verse_sheet/presentation/widgets/mark_picker/mark_color_swatches.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>

namespace lectorio {

MarkSwatch::MarkSwatch(MarkColor color, bool selected, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _color(std::move(color)), _selected(selected)
{
    setFixedSize(kSize, kSize);
    setSemantics(this, _color.label, true);
    setSemanticsSelected(this, _selected);
}

void MarkSwatch::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF disc = QRectF(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(_color.color()));
    painter.drawEllipse(disc);
    if (!_selected)
        return;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(AppColors::text(), 2));
    // The pen is centred on its path, so pulling the ellipse in by 1 keeps a ring 2 wide inside
    // the disc: the path is 36 across and the stroke reaches 38.
    painter.drawEllipse(disc.adjusted(1, 1, -1, -1));
    paintIcon(painter, disc, QStringLiteral("check"), std::nullopt, Qt::white, 18);
}

MarkColorSwatches::MarkColorSwatches(const QString &selectedHex, std::function<void(const MarkColor &)> onSelect,
                                     QWidget *parent)
    : QWidget(parent)
{
    auto *row = flushRow(this, 0);
    const QList<MarkColor> &colors = markColorPalette();
    for (qsizetype i = 0; i < colors.size(); ++i) {
        const MarkColor &color = colors.at(i);
        // Exactly the stored text: a colour written in lower case selects none.
        auto *swatch = new MarkSwatch(color, color.hex == selectedHex, [onSelect, color] { onSelect(color); }, this);
        _swatches.append(swatch);
        // Stretches go between discs only, so spare width is shared by the gaps and none falls
        // before the first disc or after the last.
        if (i > 0)
            row->addStretch(1);
        row->addWidget(swatch);
    }
    setFixedHeight(MarkSwatch::kSize);
}

} // namespace lectorio
