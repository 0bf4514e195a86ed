/*
 * Carries the time picker's look as plain values, mostly fills and the texts drawn on them.
 */
#pragma once

#include <QColor>

namespace lectorio {

// The colours and sizes of the time picker (reminder times), from AppColors.
struct TimePickerTheme {
    QColor background;
    QColor helpText;
    // Sizes have defaults here and appTimePickerTheme leaves them alone; the colours are invalid
    // QColors until it sets them.
    int helpTextPointSize = 13;
    int helpTextWeight = 600;
    QColor entryModeIcon;
    QColor separator;
    QColor hourMinuteFill;
    QColor hourMinuteFillSelected;
    QColor hourMinuteText;
    QColor hourMinuteTextSelected;
    QColor dayPeriodFill;
    QColor dayPeriodFillSelected;
    QColor dayPeriodText;
    QColor dayPeriodTextSelected;
    QColor dayPeriodBorder;
    QColor dialBackground;
    QColor dialHand;
    QColor dialText;
    QColor dialTextSelected;
    QColor cancelText;
    QColor confirmText;
    QColor entryFill;
    QColor entryHint;
    QColor entryOutline;
    QColor entryFocusedOutline;
    int entryCornerRadius = 10;
};

// A snapshot of AppColors; AppTheme::build takes a new one at each build.
[[nodiscard]] TimePickerTheme appTimePickerTheme();

} // namespace lectorio
