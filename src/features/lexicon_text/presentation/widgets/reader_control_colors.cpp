/*
 * Derives the control colours from the theme at each call. Borders stay translucent (alpha 0.75
 * active, 0.45 not), while fills are mixed into the surface colour at 0.30 or 0.16.
 */
#include "features/lexicon_text/presentation/widgets/reader_control_colors.h"

#include "theme/app_colors.h"
#include "theme/colour_blend.h"

namespace lectorio {

QColor readerControlBorder(bool active) { return withAlpha(AppColors::primary(), active ? 0.75 : 0.45); }

QColor readerControlFill(bool active)
{
    return compositeOver(withAlpha(AppColors::primary(), active ? 0.30 : 0.16), AppColors::surface());
}

QColor readerControlBookBorder() { return withAlpha(AppColors::secondary(), 0.75); }

QColor readerControlBookFill() { return compositeOver(withAlpha(AppColors::secondary(), 0.30), AppColors::surface()); }

} // namespace lectorio
