#include "theme/emoji_fallback.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace lectorio {

QFont withEmojiFallback(QFont font)
{
    QStringList families = font.families();
    if (families.isEmpty())
        families.append(font.family());
    if (families.contains(kEmojiFamily))
        return font;
    // A generic name ("Sans Serif") matches only on its own, never in a list
    // of families: the family it stands for is named instead.
    if (!QFontDatabase::hasFamily(families.constFirst()))
        families.first() = QFontInfo(font).family();
    families.append(kEmojiFamily);
    font.setFamilies(families);
    return font;
}

} // namespace lectorio
