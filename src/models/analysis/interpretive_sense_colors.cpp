/*
 * Looks a sense key up in a constant table that is built once, on the first call.
 */
#include "models/analysis/interpretive_sense_colors.h"

#include <QHash>

namespace lectorio {

quint32 interpretiveSenseColor(const QString &key)
{
    static const QHash<QString, quint32> colours{
        {QStringLiteral("literal"), 0xFF3B82F6},     {QStringLiteral("historical"), 0xFF8D6E63},
        {QStringLiteral("poetic"), 0xFF14B8A6},      {QStringLiteral("symbolic"), 0xFFA855F7},
        {QStringLiteral("typological"), 0xFFF59E0B}, {QStringLiteral("allegorical"), 0xFFEC4899},
        {QStringLiteral("prophetic"), 0xFF6366F1},   {QStringLiteral("apocalyptic"), 0xFFEF4444},
        {QStringLiteral("parabolic"), 0xFF22C55E},   {QStringLiteral("figurative"), 0xFFF97316},
    };
    // No trimming or case folding happens before the lookup, so "Literal" or an empty key also
    // ends in the grey.
    return colours.value(key, 0xFF7F8C8D);
}

} // namespace lectorio
