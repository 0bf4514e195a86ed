/*
 * Checks ids before they become parts of file paths and settles which id a translation's text is
 * read from.
 */
#include "services/bible/translation_ids.h"

#include "services/bible/translation_catalogue_flags.h"
#include "utils/path_segment.h"

#include <stdexcept>

namespace lectorio {

bool isSafePathId(const QString &id)
{
    // The loop below would accept an empty id and "..", since dots are allowed characters, so both
    // are refused here.
    if (id.isEmpty() || id.size() > 100 || isOnlyDots(id) || isWindowsDeviceName(id))
        return false;
    for (const QChar c : id) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '.'
                        || u == '_' || u == '-';
        if (!ok)
            return false;
    }
    return true;
}

QString resolveTextTranslationId(const QString &translationId)
{
    const QString id = translationId.toLower();
    // The safety check comes first, so the catalogue is asked only about well-formed ids.
    if (isSafePathId(id) && translationIsKnown(id))
        return id;
    return QStringLiteral("kjv");
}

void requireSafePathId(const QString &id, const char *what)
{
    if (!isSafePathId(id))
        throw std::invalid_argument(std::string("unsafe ") + what + ": " + id.left(100).toStdString());
}

} // namespace lectorio
