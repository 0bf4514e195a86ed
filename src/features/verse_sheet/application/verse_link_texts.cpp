/*
 * Words the user's own verse links, naming one verse when the span's ends are equal and a range
 * otherwise, and tells a new link from an existing one.
 */
#include "features/verse_sheet/application/verse_link_texts.h"

namespace lectorio {

QString personalLinkSpanLine(int firstVerse, int lastVerse)
{
    if (firstVerse == lastVerse)
        return QStringLiteral("You linked v.") + QString::number(firstVerse);
    return QStringLiteral("You linked vv.") + QString::number(firstVerse) + QStringLiteral("\u2013")
           + QString::number(lastVerse);
}

QString verseLinkMessage(const QString &title, bool added)
{
    return added ? QStringLiteral("Linked to ") + title : title + QStringLiteral(" is already linked to this verse");
}

} // namespace lectorio
