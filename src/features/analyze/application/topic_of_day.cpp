/*
 * Turns the evidence records of a verse into the short topic list shown for the day.
 * mergedAttestations merges and ranks the records, then each topic id is resolved or dropped, and
 * last the list is cut. Because the cut comes last, an unknown id never takes up a shown place. A
 * failed read and a verse without resolvable topics both end as none.
 */
#include "features/analyze/application/topic_of_day.h"

#include <algorithm>
#include <tuple>

namespace lectorio {
namespace {

constexpr qsizetype kShownTopics = 6;

// The evidence gathered for one topic while the records are merged.
struct MergedAttestation {
    QString topicId;
    int sourceRank = 0;
    int confessions = 0;
    int authors = 0;
    int letters = 0;
    qsizetype firstIndex = 0;

    // Stronger first: confessional, more confessions, authors, letters, earlier.
    [[nodiscard]] bool before(const MergedAttestation &other) const
    {
        // Counts are negated because tuples compare ascending and the larger count must come
        // first. The rank decides before them: rank 0 with 1 confession precedes rank 1 with 9.
        return std::tuple(sourceRank, -confessions, -authors, -letters, firstIndex) <
               std::tuple(other.sourceRank, -other.confessions, -other.authors, -other.letters, other.firstIndex);
    }
};

std::optional<int> attestationSourceRank(const QString &source)
{
    if (source == QLatin1String("confessional"))
        return 0;
    if (source == QLatin1String("corpus-citation"))
        return 1;
    return std::nullopt;
}

QList<MergedAttestation> mergedAttestations(const QList<TopicAttestation> &records)
{
    QList<MergedAttestation> merged;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const TopicAttestation &record = records[i];
        // Sources without a rank are left out here, even though uncountedAttestations can deliver
        // them.
        const std::optional<int> rank = attestationSourceRank(record.source);
        if (!rank)
            continue;
        auto kept = std::find_if(merged.begin(), merged.end(),
                                 [&](const MergedAttestation &entry) { return entry.topicId == record.topicId; });
        if (kept == merged.end()) {
            merged.push_back({record.topicId, *rank, record.confessions, record.authors, record.letters, i});
            continue;
        }
        // Each field is merged on its own, so the result can mix rows: corpus-citation with 3
        // confessions and 5 authors, then confessional with 4 and 2, give rank 0, 4 confessions
        // and 5 authors. firstIndex stays that of the first record.
        kept->sourceRank = std::min(kept->sourceRank, *rank);
        kept->confessions = std::max(kept->confessions, record.confessions);
        kept->authors = std::max(kept->authors, record.authors);
        kept->letters = std::max(kept->letters, record.letters);
    }
    // std::sort is not stable, but firstIndex is unique, so ties still get a fixed order.
    std::sort(merged.begin(), merged.end(),
              [](const MergedAttestation &a, const MergedAttestation &b) { return a.before(b); });
    return merged;
}

std::optional<Topic> resolvedTopic(const QString &topicId, const AnalyzeTopicLookup &lookup)
{
    // Calling an empty std::function would throw, and the default lookup is empty.
    if (lookup)
        if (std::optional<Topic> own = lookup(topicId))
            return own;
    return catalogTopicOf(topicId);
}

} // namespace

std::optional<FeaturedTopicVerse> buildFeaturedTopicVerse(const FeaturedVerse &verse,
                                                          const QList<TopicAttestation> &records,
                                                          const AnalyzeTopicLookup &lookup)
{
    QList<AnalyzeFeaturedTopic> topics;
    for (const MergedAttestation &entry : mergedAttestations(records)) {
        const std::optional<Topic> topic = resolvedTopic(entry.topicId, lookup);
        if (!topic)
            continue;
        topics.push_back(AnalyzeFeaturedTopic{.id = topic->id,
                                       .name = topic->name,
                                       .colorValue = featuredTopicColorValue(topic->color),
                                       .isConfessional = entry.sourceRank == 0});
    }
    if (topics.isEmpty())
        return std::nullopt;
    // Taken before the cut: 8 resolved topics give 6 shown and a total of 8.
    const int total = int(topics.size());
    return FeaturedTopicVerse{.ref = verse.ref, .hook = verse.hook, .topics = topics.first(std::min(kShownTopics, topics.size())),
                              .totalTopics = total};
}

// Both arguments are held by value because the read may suspend past the caller's scope. The
// lookup runs only after the read, so what it captures must live until then.
QCoro::Task<std::optional<FeaturedTopicVerse>> resolveTopicAnalysisOfDay(FeaturedVerse verse, AnalyzeTopicLookup lookup)
{
    QList<TopicAttestation> records;
    try {
        QCoro::Task<QList<TopicAttestation>> read =
            attestedTopicsForVerse(verse.ref.bookId, verse.ref.chapter, verse.ref.verseStart);
        records = co_await std::move(read);
    } catch (const std::exception &error) {
        qWarning("TopicAnalysisOfDay: attested topics failed: %s", error.what());
        co_return std::nullopt;
    }
    co_return buildFeaturedTopicVerse(verse, records, lookup);
}

} // namespace lectorio
