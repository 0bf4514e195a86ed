#include "services/bible/translation_ids.h"

#include "services/bible/translation_catalogue_flags.h"

#include <stdexcept>

namespace lectorio {

namespace {

bool isOnlyDots(const QString &id)
{
    for (const QChar c : id)
        if (c != QLatin1Char('.'))
            return false;
    return true;
}

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9, with or without an extension: on
// Windows such a name opens the device, never a file in the folder.
bool isDeviceName(const QString &id)
{
    const QString stem = id.section(QLatin1Char('.'), 0, 0).toUpper();
    for (const char *name : {"CON", "PRN", "AUX", "NUL"})
        if (stem == QLatin1String(name))
            return true;
    return stem.size() == 4 && (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT")))
        && stem[3] >= QLatin1Char('1') && stem[3] <= QLatin1Char('9');
}

} // namespace

bool isSafePathId(const QString &id)
{
    if (id.isEmpty() || id.size() > 100 || isOnlyDots(id) || isDeviceName(id))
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
