/*
 * Divides the application font's pixel size by that of the platform's general font, so 20 over 16
 * gives 1.25 and 12 over 16 is raised to 1.
 */
#include "features/analyze/presentation/widgets/analyze_text_scale.h"

#include "shared/widgets/text/kit_text.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>

namespace lectorio {

double analyzeTextScale()
{
    const double platform = fontPixelSize(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    const double chosen = fontPixelSize(QGuiApplication::font());
    // Guards the division; a platform size of 0 or less counts as no scaling.
    const double scale = platform > 0 ? chosen / platform : 1.0;
    return std::clamp(scale, 1.0, 2.0);
}

} // namespace lectorio
