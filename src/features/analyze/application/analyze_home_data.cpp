/*
 * Supplies the hub's fixed content, built anew on each call, and words a date in English whatever
 * the user's locale is.
 */
#include "features/analyze/application/analyze_home_data.h"

#include <array>

namespace lectorio {

QList<ThemeIndexEntry> builtInAnalyzeThemeIndex()
{
    return {{QStringLiteral("Christophany"), AnalyzeHue::amber, 31},
            {QStringLiteral("Divine Name"), AnalyzeHue::periwinkle, 18},
            {QStringLiteral("Covenant"), AnalyzeHue::sky, 44},
            {QStringLiteral("Substitution"), AnalyzeHue::amber, 27}};
}

QList<HeavyVerse> builtInHeavyVerses()
{
    // Kept in descending weight as written, 61 before 54; nothing here sorts the list.
    return {{QStringLiteral("Providence"), 61,
             PassageRef{QStringLiteral("romans"), QStringLiteral("Romans"), 8, 28, std::nullopt},
             QStringLiteral("All things work together for good")},
            {QStringLiteral("Providence"), 54,
             PassageRef{QStringLiteral("genesis"), QStringLiteral("Genesis"), 50, 20, std::nullopt},
             QStringLiteral("You meant evil; God meant it for good")}};
}

QList<ThreadChip> builtInThreadChips()
{
    return {{QStringLiteral("Shared formless-void language"), AnalyzeHue::sky},
            {QStringLiteral("Spirit in creation"), AnalyzeHue::amber}};
}

QString analyzeDateLabel(const QDate &date)
{
    static const std::array<const char *, 12> months{"January", "February", "March",     "April",   "May",      "June",
                                                     "July",    "August",   "September", "October", "November", "December"};
    // An invalid QDate reports month 0, which would turn into a huge index below, so it leaves
    // with an empty string first.
    if (!date.isValid())
        return {};
    // Months count from 1 and the table from 0: 5 March reads months[2] and gives "March 5".
    return QString::fromLatin1(months[size_t(date.month() - 1)]) + QLatin1Char(' ') + QString::number(date.day());
}

} // namespace lectorio
