/*
 * Looks up a letter's portrait; an empty stored path is returned as it is, not as nullopt.
 */
#include "models/letters/letter_library.h"

namespace lectorio {

std::optional<QString> LetterLibrary::portraitPathForLetter(const QString &letterId) const
{
    const auto it = portraits.constFind(letterId);
    if (it == portraits.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace lectorio
