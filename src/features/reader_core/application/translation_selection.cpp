/*
 * Builds and parses the prefixed texts that carry a translation choice.
 */
#include "features/reader_core/application/translation_selection.h"

#include <QStringList>

namespace lectorio {

QString secondTranslationSelection(const QString &id) { return kSecondSelectionPrefix + id; }

QString translationPairSelection(const TranslationPair &pair)
{
    return kPairSelectionPrefix + pair.primary + QLatin1Char('|') + pair.second;
}

std::optional<TranslationPair> parseTranslationPairSelection(const QString &value)
{
    if (!value.startsWith(kPairSelectionPrefix))
        return std::nullopt;
    const QStringList parts = value.mid(kPairSelectionPrefix.size()).split(QLatin1Char('|'));
    // "::pair:a|b" gives a and b; "::pair:a|b|c" splits into three and is refused, so an id
    // containing "|" cannot make the round trip.
    if (parts.size() != 2 || parts[0].isEmpty() || parts[1].isEmpty())
        return std::nullopt;
    return TranslationPair{parts[0], parts[1]};
}

} // namespace lectorio
