/*
 * Gathers the evidence for one verse by two routes and maps topic ids and colour strings to values
 * that can be shown. Online, the queried rows keep their counts; when offline or after an
 * exception, the sources read by uncountedAttestations stand in with zero counts. An empty answer
 * to the query is a valid result and does not start the fallback.
 */
#include "features/analyze/application/topic_attestation.h"

#include "data/default_topics.h"
#include "services/topics/topic_backend_reads.h"
#include "services/topics/verse_topic_sources.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace lectorio {
namespace {

constexpr quint32 kFallbackTopicColor = 0xFF7D9BF0;

// A count read as a whole number; missing or null is 0, any other type fails the row.
int attestationCount(const Json &row, std::string_view key)
{
    const std::optional<double> value = json::optionalNumber(row, key);
    if (!value)
        return 0;
    // Truncated toward zero and clamped before the cast, since converting a double outside the
    // range of int is undefined: 2.9 gives 2 and 3e9 gives 2147483647. The lower bound is
    // -2147483647, not the lowest int, so the negation in MergedAttestation::before cannot
    // overflow.
    const double truncated = std::trunc(*value);
    constexpr double top = std::numeric_limits<int>::max();
    return int(std::clamp(truncated, -top, top));
}

TopicAttestation attestationFromRow(const Json &row)
{
    json::requireObject(row, "topic_verse_sources row");
    return TopicAttestation{.authors = attestationCount(row, "author_count"),
                            .confessions = attestationCount(row, "confession_count"),
                            .letters = attestationCount(row, "letter_count"),
                            .source = json::requireString(row, "source"),
                            .topicId = json::requireString(row, "topic_id")};
}

QCoro::Task<QList<TopicAttestation>> queriedAttestations(QString bookId, int chapter, int verse)
{
    QCoro::Task<Json> read = executeTopicQuery(
        topicTable(QStringLiteral("topic_verse_sources"))
            .select(QStringLiteral("topic_id,source,letter_count,author_count,confession_count"))
            .eq(QStringLiteral("book_id"), bookId)
            .eq(QStringLiteral("chapter"), chapter)
            .eq(QStringLiteral("verse"), verse)
            .in(QStringLiteral("source"), {QStringLiteral("confessional"), QStringLiteral("corpus-citation")}));
    const Json rows = co_await std::move(read);
    // An exception from here or from a bad row below abandons the whole answer, and
    // attestedTopicsForVerse then falls back.
    if (!rows.is_array())
        throw std::runtime_error("the answer is no list of rows");
    QList<TopicAttestation> records;
    for (const Json &row : rows)
        records.push_back(attestationFromRow(row));
    co_return records;
}

QCoro::Task<QList<TopicAttestation>> uncountedAttestations(QString bookId, int chapter, int verse)
{
    QCoro::Task<QList<VerseTopicSource>> read = verseTopicSources(std::move(bookId), chapter, verse);
    const QList<VerseTopicSource> sources = co_await std::move(read);
    QList<TopicAttestation> records;
    for (const VerseTopicSource &tie : sources)
        if (tie.source != QLatin1String("llm"))
            records.push_back(TopicAttestation{.source = tie.source, .topicId = tie.topicId});
    co_return records;
}

bool isAsciiHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

} // namespace

QCoro::Task<QList<TopicAttestation>> attestedTopicsForVerse(QString bookId, int chapter, int verse)
{
    QCoro::Task<bool> onlineCheck = topicQueriesOnline();
    if (co_await std::move(onlineCheck)) {
        try {
            // bookId is copied, because the fallback needs it again after a failure.
            QCoro::Task<QList<TopicAttestation>> queried = queriedAttestations(bookId, chapter, verse);
            co_return co_await std::move(queried);
        } catch (const std::exception &error) {
            qWarning("TopicAnalysisOfDay: attestation query failed: %s", error.what());
        }
    }
    // Stands outside the handler because C++ allows no co_await inside a catch block.
    QCoro::Task<QList<TopicAttestation>> fallback = uncountedAttestations(bookId, chapter, verse);
    co_return co_await std::move(fallback);
}

std::optional<Topic> catalogTopicOf(const QString &topicId)
{
    // Filled once, on the first call. insert replaces an equal id, so swapping the two lists would
    // change which topic is found.
    static const QHash<QString, Topic> catalog = [] {
        QHash<QString, Topic> byId;
        for (const QList<Topic> *list : {&defaultTopics(), &extendedTopics()})
            for (const Topic &topic : *list)
                byId.insert(topic.id, topic);
        return byId;
    }();
    const auto found = catalog.constFind(topicId);
    if (found == catalog.constEnd())
        return std::nullopt;
    return *found;
}

quint32 featuredTopicColorValue(const QString &color)
{
    QString digits = color.trimmed();
    const qsizetype hash = digits.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        digits.remove(hash, 1);
    // Needed besides toUInt, which would accept a prefix: "0x12AB" has six characters but fails
    // here on the x. all_of is true for an empty string, so the length test is what rejects that
    // one.
    const bool hexadecimal = std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return isAsciiHexDigit(c); });
    if (digits.size() != 6 || !hexadecimal)
        return kFallbackTopicColor;
    // The top byte makes the colour opaque: "#102030" gives 0xFF102030.
    return 0xFF000000u | digits.toUInt(nullptr, 16);
}

} // namespace lectorio
