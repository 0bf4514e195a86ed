/*
 * Turns the current AppColors into a toolkit palette, a style sheet and colour sets for
 * custom-painted controls, then installs the first two. build reads AppColors and changes nothing;
 * apply installs what the theme already holds. A palette change therefore has to run in order:
 * write AppColors, build, apply, as applyReaderPalette does. Several foregrounds that sit on a
 * coloured fill are picked by contrast with that fill.
 */
#include "theme/app_theme.h"

#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"

#include <QApplication>
#include <QWidget>

namespace lectorio {

namespace {

constexpr QRgb kError = 0xFFFF5252;
constexpr double kDisabledOpacity = 0.4;
constexpr int kFieldCornerRadius = 12;
constexpr int kDialogTitlePointSize = 18;
constexpr int kDialogBodyPointSize = 14;

// Scales the alpha the colour already has: 0.4 on an opaque colour gives 0.4, on a
// half-transparent one 0.2.
QColor withOpacity(QColor colour, double opacity)
{
    colour.setAlphaF(float(colour.alphaF() * opacity));
    return colour;
}

// Qt style sheets read a whole-number alpha on the 0 to 255 scale, so the error colour 0xFFFF5252
// becomes "rgba(255, 82, 82, 255)".
QString css(const QColor &colour)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alpha());
}

QPalette buildPalette()
{
    const QColor error = appErrorColour();
    QPalette palette;
    // Writes three groups; Disabled starts out equal to Active and is dimmed for the text roles
    // further down.
    const auto both = [&palette](QPalette::ColorRole role, const QColor &colour) {
        palette.setColor(QPalette::Active, role, colour);
        palette.setColor(QPalette::Inactive, role, colour);
        palette.setColor(QPalette::Disabled, role, colour);
    };
    // Pages paint AppColors.scaffold (or the gradient) themselves; the window
    // below them stays opaque.
    both(QPalette::Window, AppColors::background());
    both(QPalette::WindowText, AppColors::text());
    both(QPalette::Base, AppColors::surface());
    both(QPalette::AlternateBase, AppColors::surfaceLight());
    both(QPalette::Text, AppColors::text());
    both(QPalette::PlaceholderText, AppColors::textMuted());
    both(QPalette::Button, AppColors::surfaceLight());
    both(QPalette::ButtonText, legibleOn(AppColors::surfaceLight()));
    both(QPalette::BrightText, error);
    both(QPalette::Highlight, AppColors::primary());
    both(QPalette::HighlightedText, legibleOn(AppColors::primary()));
    both(QPalette::Link, accentOn(AppColors::background()));
    both(QPalette::LinkVisited, accentOn(AppColors::background()));
    // Tooltips swap the text and background colours, here and in the style sheet; the two have to
    // agree.
    both(QPalette::ToolTipBase, AppColors::text());
    both(QPalette::ToolTipText, AppColors::background());
    both(QPalette::Light, AppColors::borderLight());
    both(QPalette::Midlight, AppColors::borderLight());
    both(QPalette::Mid, AppColors::border());
    both(QPalette::Dark, AppColors::border());
    both(QPalette::Shadow, AppColors::background().darker(200));
    // Has to follow the calls above, which would overwrite the dimmed Disabled colours.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, withOpacity(palette.color(QPalette::Active, role), kDisabledOpacity));
    return palette;
}

QString buildStyleSheet()
{
    const QColor onSurface = legibleOn(AppColors::surface());
    QString sheet;
    // The three-string arg fills %1 to %3 in one pass; a single arg after it takes the lowest
    // marker left, so the radius goes to %4 and the focus colour to %5. Reordering the calls would
    // swap the values.
    sheet += QStringLiteral(
                 "QLineEdit, QTextEdit, QPlainTextEdit, QAbstractSpinBox, QComboBox {"
                 " background-color: %1; color: %2; border: 1px solid %3; border-radius: %4px; padding: 6px 10px; }\n"
                 "QLineEdit:focus, QTextEdit:focus, QPlainTextEdit:focus, QAbstractSpinBox:focus, QComboBox:focus {"
                 " border: 1px solid %5; }\n")
                 .arg(css(AppColors::surface()), css(AppColors::text()), css(AppColors::border()))
                 .arg(kFieldCornerRadius)
                 .arg(css(AppColors::primary()));
    // The body size goes in before the title size, as %3 is the lower marker. A label whose
    // textRole property is "dialogTitle" matches both label rules, and the more specific one gives
    // it 18 pt instead of 14.
    sheet += QStringLiteral("QDialog { background-color: %1; }\n"
                            "QDialog QLabel { color: %2; font-size: %3pt; }\n"
                            "QDialog QLabel[textRole=\"dialogTitle\"] { font-size: %4pt; font-weight: 700; }\n")
                 .arg(css(AppColors::surface()), css(onSurface))
                 .arg(kDialogBodyPointSize)
                 .arg(kDialogTitlePointSize);
    sheet += QStringLiteral("QToolTip { background-color: %1; color: %2; border: 1px solid %3; }\n"
                            "QMenu { background-color: %4; color: %5; border: 1px solid %3; }\n"
                            "QMenu::item:selected { background-color: %6; }\n")
                 .arg(css(AppColors::text()), css(AppColors::background()), css(AppColors::border()),
                      css(AppColors::surface()), css(AppColors::text()), css(AppColors::surfaceLight()));
    return sheet;
}

SwitchTheme buildSwitchTheme()
{
    // Picked against the track's fill and the surface, since one tone serves as both the thumb and
    // the track's outline.
    const QColor tone = controlToneOn(AppColors::surfaceLight(), AppColors::surface());
    SwitchTheme theme;
    theme.thumb = tone;
    theme.thumbSelected = legibleOn(AppColors::primary());
    theme.thumbDisabled = withOpacity(tone, kDisabledOpacity);
    theme.track = AppColors::surfaceLight();
    theme.trackSelected = AppColors::primary();
    theme.trackDisabled = withOpacity(AppColors::surfaceLight(), kDisabledOpacity);
    theme.trackOutline = tone;
    return theme;
}

} // namespace

QColor appErrorColour() { return QColor::fromRgba(kError); }

AppTheme AppTheme::build()
{
    AppTheme theme;
    theme.palette = buildPalette();
    theme.styleSheet = buildStyleSheet();
    theme.switches = buildSwitchTheme();
    theme.timePicker = appTimePickerTheme();
    return theme;
}

void AppTheme::apply() const
{
    // Needs a QApplication: qApp is null without one.
    QApplication::setPalette(palette);
    qApp->setStyleSheet(styleSheet);
    // Custom painters read AppColors when they paint.
    for (QWidget *widget : QApplication::allWidgets())
        widget->update();
}

void applyReaderPalette(const BibleThemePalette &palette)
{
    // Comes first, because build reads its colours back from AppColors; gradient chrome is left at
    // its default, on.
    AppColors::applyPalette(palette);
    AppTheme::build().apply();
}

} // namespace lectorio
