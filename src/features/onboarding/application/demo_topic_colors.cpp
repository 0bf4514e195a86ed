/*
 * Serves topic colours from one table, built on first use and shared by later calls; keys must
 * match exactly, case included.
 */
#include "features/onboarding/application/demo_topic_colors.h"

namespace lectorio {

const QHash<QString, quint32> &demoTopicColors()
{
    // Static, so the returned reference stays valid after the call. The leading FF makes each
    // colour opaque.
    static const QHash<QString, quint32> colours{
        {QStringLiteral("atonement"), 0xFFE74C3C},  {QStringLiteral("love"), 0xFFE91E63},
        {QStringLiteral("justification"), 0xFFFF9800}, {QStringLiteral("messiah"), 0xFF9C27B0},
        {QStringLiteral("trinity"), 0xFF3498DB},    {QStringLiteral("resurrection"), 0xFF2ECC71},
        {QStringLiteral("tulip"), 0xFF00BCD4},      {QStringLiteral("prayer"), 0xFF8BC34A},
        {QStringLiteral("repentance"), 0xFFFF5722}, {QStringLiteral("covenant"), 0xFF795548},
        {QStringLiteral("grace"), 0xFF673AB7},      {QStringLiteral("faith"), 0xFFFFC107},
    };
    return colours;
}

std::optional<quint32> demoTopicColor(const QString &key)
{
    // A plain value() would turn a missing key into 0, which is transparent black.
    const auto found = demoTopicColors().constFind(key);
    if (found == demoTopicColors().cend())
        return std::nullopt;
    return *found;
}

} // namespace lectorio
