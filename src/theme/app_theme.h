#pragma once

// The application's look built from AppColors: the toolkit palette and a
// style sheet applied to every widget, plus the colours of the controls we
// paint ourselves. Rebuilt and applied again whenever the reader palette changes.

#include "theme/app_theme_pickers.h"

#include <QColor>
#include <QPalette>
#include <QString>

namespace lectorio {

struct BibleThemePalette;

// Switch colours by state; the selected track has no outline.
struct SwitchTheme {
    QColor thumb;
    QColor thumbSelected;
    QColor thumbDisabled;
    QColor track;
    QColor trackSelected;
    QColor trackDisabled;
    QColor trackOutline;
};

struct AppTheme {
    QPalette palette;
    QString styleSheet;
    SwitchTheme switches;
    TimePickerTheme timePicker;

    // From the current AppColors.
    [[nodiscard]] static AppTheme build();
    // Installs palette and style sheet application-wide and repaints every
    // widget, so that an open window takes the new colours at once.
    void apply() const;
};

// The theme's error colour (failures, destructive actions).
[[nodiscard]] QColor appErrorColour();

// Writes the palette into AppColors, then builds and applies the theme.
void applyReaderPalette(const BibleThemePalette &palette);

} // namespace lectorio
