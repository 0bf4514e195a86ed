/*
 * Maps the hub's enum values to fixed display text and colours, each through a switch that names
 * every enumerator and has no default. A value outside the enumerators therefore reaches the
 * return after the switch.
 */
#include "features/analyze/application/analyze_enums.h"

namespace lectorio {

QString analyzeLinkTypeLabel(AnalyzeLinkType type)
{
    switch (type) {
    case AnalyzeLinkType::samePerson:
        return QStringLiteral("Same Person");
    case AnalyzeLinkType::typology:
        return QStringLiteral("Typology");
    case AnalyzeLinkType::quotation:
        return QStringLiteral("Quotation");
    case AnalyzeLinkType::prophecy:
        return QStringLiteral("Prophecy");
    case AnalyzeLinkType::thematic:
        return QStringLiteral("Thematic");
    }
    return {};
}

quint32 analyzeHueArgb(AnalyzeHue hue)
{
    switch (hue) {
    case AnalyzeHue::amber:
        return 0xFFF6CF8E;
    case AnalyzeHue::periwinkle:
        return 0xFFB3AEF2;
    case AnalyzeHue::sky:
        return 0xFFA9CEF7;
    case AnalyzeHue::teal:
        return 0xFFA8DCC9;
    }
    // The sky tint stands in here, so a caller still gets an opaque colour rather than 0.
    return 0xFFA9CEF7;
}

} // namespace lectorio
