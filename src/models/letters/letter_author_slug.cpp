/*
 * Turns an author's name into the slug used in letter routes.
 */
#include "models/letters/letter_author_slug.h"

namespace lectorio {

QString letterAuthorSlug(const QString &name)
{
    QString slug;
    slug.reserve(name.size());
    bool separator = false;
    for (const QChar c : name.toLower()) {
        const bool kept = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        if (!kept) {
            separator = true;
            continue;
        }
        // The separator waits for the next kept character, so a trailing one is dropped: "St.
        // Clement!" gives "st_clement". Accented letters count as separators too.
        if (separator && !slug.isEmpty())
            slug.append(QLatin1Char('_'));
        separator = false;
        slug.append(c);
    }
    return slug;
}

} // namespace lectorio
