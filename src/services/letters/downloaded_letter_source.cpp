/*
 * Looks a letter up through the virtual all(), so a subclass overriding only that still gets a
 * matching byId.
 */
#include "services/letters/downloaded_letter_source.h"

namespace lectorio {

std::optional<DownloadedLetter> DownloadedLetterSource::byId(const QString &letterId) const
{
    for (const DownloadedLetter &letter : all())
        if (letter.id() == letterId)
            return letter;
    return std::nullopt;
}

} // namespace lectorio
