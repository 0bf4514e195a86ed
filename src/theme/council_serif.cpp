/*
 * Builds a text style on the generic serif family, with unset options filled in.
 */
#include "theme/council_serif.h"

#include "theme/app_colors.h"

namespace lectorio {

KitTextStyle councilSerif(double size, const CouncilSerifOptions &options)
{
    QFont font = kitFont(size, options.fontWeight);
    font.setFamilies({QStringLiteral("serif")});
    // The hint steers the match to a serif face when the family name finds none.
    font.setStyleHint(QFont::Serif);
    font.setItalic(options.italic);
    return KitTextStyle{
        .font = font,
        .colour = options.color ? options.color : ColourRole(&AppColors::text),
        .lineHeight = options.height.value_or(0.0),
    };
}

} // namespace lectorio
