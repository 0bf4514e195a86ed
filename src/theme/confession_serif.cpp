/*
 * Builds the heading style from a base font with EB Garamond applied over it; if that family
 * cannot be loaded, the base font stays.
 */
#include "theme/confession_serif.h"

#include "theme/app_colors.h"
#include "theme/reading_font_style.h"

namespace lectorio {

KitTextStyle confessionSerif(double size, const ConfessionSerifOptions &options)
{
    // Unset letter spacing passes as 0.0.
    const QFont base = kitFont(size, options.fontWeight, options.letterSpacing.value_or(0.0));
    return KitTextStyle{
        .font = applyReadingFont(QStringLiteral("EB Garamond"), base, options.fontWeight),
        .colour = options.color ? options.color : ColourRole(&AppColors::text),
        .lineHeight = options.height.value_or(0.0),
    };
}

} // namespace lectorio
