/*
 * Builds the pieces of prompt text and the device key that the lexeme readings share.
 */
#include "features/lexeme_analysis/application/lexeme_insight_request.h"

#include <QStringList>

#include <algorithm>

namespace lectorio {

QString lexemeIdentityLine(const FinderLemma &lemma)
{
    return lemma.strong + QLatin1Char(' ') + lemma.lemma + QStringLiteral(" (") + lemma.translit
           + QStringLiteral(") — gloss: ") + lemma.gloss;
}

QString lexemeRenderingsText(const FinderLemma &lemma)
{
    QStringList ids = lemma.renderings.keys();
    // Sorting the ids makes the text independent of the container's order, so equal renderings
    // always give the same prompt line.
    std::sort(ids.begin(), ids.end());
    QStringList entries;
    for (const QString &id : ids)
        entries << id + QLatin1Char(':') + lemma.renderings.value(id);
    return entries.join(QStringLiteral(", "));
}

QString lexemeInsightPersistKey(const QString &key) { return QStringLiteral("li_cache_v1:") + key; }

} // namespace lectorio
