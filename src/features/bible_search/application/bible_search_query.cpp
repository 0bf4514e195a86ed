/*
 * Reads the search field's text into normal words and derives from it the cache key, the phrase
 * needle and the online text. Key and phrase rest on the folded words, while an online text of
 * several words keeps the user's spelling.
 */
#include "features/bible_search/application/bible_search_query.h"

#include "features/bible_search/application/bible_search_text.h"
#include "features/bible_search/application/porter_stem.h"

namespace lectorio {
namespace {

bool isDoubleQuote(QChar c)
{
    const char16_t u = c.unicode();
    return u == '"' || u == 0x201C || u == 0x201D;
}

} // namespace

BibleSearchQuery BibleSearchQuery::parse(const QString &text)
{
    BibleSearchQuery query;
    query.raw = text.trimmed();
    query.quoted = query.raw.size() > 2 && isDoubleQuote(query.raw.front()) && isDoubleQuote(query.raw.back());
    const QString normal = normalizeForSearch(query.raw).trimmed();
    // Splitting an empty string would give one empty word, and isEmpty() would then be false.
    if (!normal.isEmpty())
        query.words = normal.split(QLatin1Char(' '));
    return query;
}

QString BibleSearchQuery::key() const
{
    const QString joined = words.join(QLatin1Char(' '));
    return quoted ? QStringLiteral("q:") + joined : joined;
}

std::optional<QString> BibleSearchQuery::phrase() const
{
    if (words.size() < 2)
        return std::nullopt;
    // The leading space ties the phrase to a word start; without a trailing one, " strait gat"
    // also matches " strait gate ".
    return QLatin1Char(' ') + words.join(QLatin1Char(' '));
}

QString BibleSearchQuery::unquoted() const
{
    QString out;
    out.reserve(raw.size());
    for (const QChar c : raw)
        if (!isDoubleQuote(c))
            out.append(c);
    return out.trimmed();
}

QString BibleSearchQuery::onlineText() const
{
    if (words.size() == 1)
        return porterStem(words.front()) + QLatin1Char('*');
    return unquoted();
}

} // namespace lectorio
