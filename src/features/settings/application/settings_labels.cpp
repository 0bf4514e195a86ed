/*
 * Pure functions that turn setting values into display text, with no state between calls.
 */
#include "features/settings/application/settings_labels.h"

#include "constants/bible_translations.h"

#include <cmath>

namespace lectorio {

QString fontSizeLabel(double size)
{
    return QStringLiteral("Font Size: ") + QString::number(std::lround(size)) + QStringLiteral("pt");
}

QString scoreZoomLabel(double zoom)
{
    // Scaling comes before rounding: 0.6 + 0.3 is slightly under 0.9 in floating point, yet it
    // gives "90%", where truncation would give 89.
    return QStringLiteral("Music Sheet Zoom: ") + QString::number(std::lround(zoom * 100)) + QStringLiteral("%");
}

QString fontWeightLabel(int weight)
{
    switch (weight) {
    case 400:
        return QStringLiteral("Regular");
    case 500:
        return QStringLiteral("Medium");
    case 600:
        return QStringLiteral("Semibold");
    case 700:
        return QStringLiteral("Bold");
    default:
        return QString::number(weight);
    }
}

QString bibleVersionLabel(const QString &translationId)
{
    // An id without a catalogue entry yields null and falls through to the upper-case form.
    if (const BibleTranslation *translation = translationById(translationId))
        return translation->abbreviation;
    return translationId.toUpper();
}

QString hideMenuLabel(HideMenuBarMode mode)
{
    switch (mode) {
    case HideMenuBarMode::never:
        return QStringLiteral("Never");
    case HideMenuBarMode::onScroll:
        return QStringLiteral("On Scroll");
    case HideMenuBarMode::always:
        return QStringLiteral("Always");
    }
    // Reached only by a value outside the enumerators; with no default case, compilers can warn
    // when a new mode is left out.
    return QStringLiteral("Never");
}

} // namespace lectorio
