/*
 * Makes small labelled boxes from two independent pieces: a function that yields the box's
 * decoration, and a builder that puts a single-line text inside such a box. The colours are looked
 * up when the decoration function runs, not when the chip is made.
 */
#include "features/analyze/presentation/widgets/analyze_chip.h"
#include "shared/widgets/layout/box_layouts.h"

#include <QHBoxLayout>

namespace lectorio {

DecoratedBox::DecorationSource analyzeChipDecoration(double radius, ColourRole fill, ColourRole border,
                                                     double borderWidth)
{
    return [radius, fill = std::move(fill), border = std::move(border), borderWidth] {
        BoxDecoration decoration;
        if (fill)
            decoration.color = fill();
        // A border needs both a colour and a width above zero, so the default arguments give none.
        if (border && borderWidth > 0) {
            decoration.borderColor = border();
            decoration.borderWidth = borderWidth;
        }
        decoration.radii = CornerRadii::all(radius);
        return decoration;
    };
}

DecoratedBox *analyzeChip(const QString &text, KitTextStyle style, DecoratedBox::DecorationSource decoration,
                          QMargins insets)
{
    auto *box = new DecoratedBox(std::move(decoration));
    auto *row = paddedRow(box, insets, 0);
    style.wrap = false;
    row->addWidget(new KitText(text, std::move(style)));
    // Maximum makes the size hint the upper limit, so a layout with spare room does not stretch
    // the chip.
    box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return box;
}

} // namespace lectorio
