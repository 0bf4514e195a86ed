/*
 * Fills a time picker theme from the current scheme: the fills are taken straight from AppColors,
 * and the text on a fill is chosen by contrast against that same fill. The sizes are left at the
 * defaults of the struct.
 */
#include "theme/app_theme_pickers.h"

#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"

namespace lectorio {

TimePickerTheme appTimePickerTheme()
{
    const QColor s = AppColors::surface();
    const QColor sl = AppColors::surfaceLight();
    const QColor p = AppColors::primary();
    TimePickerTheme theme;
    theme.background = s;
    theme.helpText = legibleOn(s);
    theme.entryModeIcon = legibleOn(s);
    theme.separator = legibleOn(s);
    theme.hourMinuteFill = sl;
    theme.hourMinuteFillSelected = p;
    theme.hourMinuteText = legibleOn(sl);
    theme.hourMinuteTextSelected = legibleOn(p);
    theme.dayPeriodFill = sl;
    theme.dayPeriodFillSelected = p;
    // Copied, so the hour and minute texts have to be set first; it fits because both groups share
    // the same fills.
    theme.dayPeriodText = theme.hourMinuteText;
    theme.dayPeriodTextSelected = theme.hourMinuteTextSelected;
    theme.dayPeriodBorder = AppColors::border();
    theme.dialBackground = sl;
    theme.dialHand = p;
    theme.dialText = legibleOn(sl);
    theme.dialTextSelected = legibleOn(p);
    theme.cancelText = legibleOn(s);
    theme.confirmText = accentOn(s);
    theme.entryFill = sl;
    theme.entryHint = AppColors::textMuted();
    theme.entryOutline = AppColors::border();
    theme.entryFocusedOutline = accentOn(sl);
    return theme;
}

} // namespace lectorio
