/*
 * Collects the topics of one verse, each with its strongest source, from the book index or from
 * backend rows. Link codes of the index are first translated into the backend's source names, so
 * both paths feed the same merge, keepStrongestTopicSource. An index that exists is final, even
 * when it has no link for the verse.
 */
#include "services/topics/verse_topic_sources.h"

#include "services/topics/topic_backend_reads.h"
#include "services/topics/topic_scripture_queries.h"

#include <QtGlobal>

namespace lectorio {
namespace {

// Any code other than "c" and "r" counts as "llm", so a tie from the index never has an unknown
// source name.
QString sourceOfLinkCode(const QString &code)
{
    if (code == QLatin1String("c"))
        return QStringLiteral("confessional");
    if (code == QLatin1String("r"))
        return QStringLiteral("corpus-citation");
    return QStringLiteral("llm");
}

QCoro::Task<QList<VerseTopicSource>> onlineVerseTopicSources(QString bookId, int chapter, int verse)
{
    QList<VerseTopicSource> sources;
    try {
        QCoro::Task<Json> read = executeTopicQuery(topicTable(QStringLiteral("topic_verse_sources"))
                                                       .select(QStringLiteral("topic_id,source"))
                                                       .eq(QStringLiteral("book_id"), bookId)
                                                       .eq(QStringLiteral("chapter"), chapter)
                                                       .eq(QStringLiteral("verse"), verse));
        const Json rows = co_await std::move(read);
        // Thrown to reach the catch below, which logs it and returns an empty list.
        if (!rows.is_array())
            throw std::runtime_error("the answer is no list of rows");
        for (const Json &row : rows)
            keepStrongestTopicSource(sources, json::requireString(row, "topic_id"), json::requireString(row, "source"));
    } catch (const std::exception &error) {
        qWarning("VerseOrbit: topic sources failed: %s", error.what());
        // A bad row can fail after others were merged; clearing keeps a partial list from passing
        // as the full answer.
        sources.clear();
    }
    co_return sources;
}

} // namespace

int verseTopicSourceStrength(const QString &source)
{
    if (source == QLatin1String("confessional"))
        return 0;
    if (source == QLatin1String("corpus-citation"))
        return 1;
    if (source == QLatin1String("llm"))
        return 2;
    // Weaker than every known name, so an unknown source never replaces a known one, while a known
    // one replaces it.
    return 9;
}

void keepStrongestTopicSource(QList<VerseTopicSource> &sources, const QString &topicId, const QString &source)
{
    for (VerseTopicSource &kept : sources) {
        if (kept.topicId != topicId)
            continue;
        // Strictly smaller, so on equal strength the first source stays. A topic met as "llm" and
        // then "confessional" goes from 2 to 0; a later "corpus-citation" with 1 changes nothing.
        if (verseTopicSourceStrength(source) < verseTopicSourceStrength(kept.source))
            kept.source = source;
        return;
    }
    sources.push_back({topicId, source});
}

QCoro::Task<QList<VerseTopicSource>> verseTopicSources(QString bookId, int chapter, int verse)
{
    QCoro::Task<std::optional<BookInsightsIndex>> indexLoad = bundledBookIndex(bookId);
    const std::optional<BookInsightsIndex> index = co_await std::move(indexLoad);
    if (index) {
        QList<VerseTopicSource> sources;
        for (const VerseTopicLink &link : index->linksFor(chapter, verse))
            keepStrongestTopicSource(sources, link.topicId, sourceOfLinkCode(link.source));
        co_return sources;
    }
    QCoro::Task<bool> onlineCheck = topicQueriesOnline();
    if (!co_await std::move(onlineCheck))
        co_return QList<VerseTopicSource>{};
    QCoro::Task<QList<VerseTopicSource>> online = onlineVerseTopicSources(bookId, chapter, verse);
    co_return co_await std::move(online);
}

} // namespace lectorio
