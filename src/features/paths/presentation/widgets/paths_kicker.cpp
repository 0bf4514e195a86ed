/*
 * Builds one ready-styled caption label from text, an optional colour and an optional parent.
 */
#include "features/paths/presentation/widgets/paths_kicker.h"

#include "theme/app_colors.h"

namespace lectorio {

KitText *makePathsKicker(const QString &text, std::optional<QColor> colour, QWidget *parent)
{
    KitTextStyle style;
    style.font = kitFont(10.5, QFont::ExtraBold, 1.1);
    // The colour is captured by value, so the role outlives this argument.
    style.colour = colour ? ColourRole([c = *colour] { return c; }) : ColourRole(&AppColors::textMuted);
    style.wrap = false;
    return new KitText(text.toUpper(), style, parent);
}

} // namespace lectorio
