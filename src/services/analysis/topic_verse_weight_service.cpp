/*
 * Weighs a handful of topics against one verse and remembers the result at three levels: by full
 * key in memory, by the same key on the device, and by bare reference as the latest result.
 * generate() settles the topics and the key, tries memory, then the device, and last hands over to
 * request(), which streams the answer. Results from the device or the stream pass through
 * remember(), which fills both maps; a memory hit only refreshes the latest one. An answer without
 * topics throws before anything is stored.
 */
#include "services/analysis/topic_verse_weight_service.h"

#include "services/analysis/analysis_device_cache.h"
#include "services/analysis/analysis_stream_client.h"
#include "services/analysis/streamed_analysis.h"
#include "utils/state_error.h"

#include <QStringList>

#include <algorithm>

namespace lectorio {
namespace {

const QString kTopicsUnweighed = QStringLiteral("Couldn't weigh these topics — try again.");

// The prefix is part of every stored entry's name, so changing it makes results already on the
// device unreachable.
QString topicVersePersistKey(const QString &key) { return QStringLiteral("tvw_cache_v1:") + key; }

// Holds back partial answers that have no topic yet, so the callback never receives an empty
// result.
bool showsTopicVerseWeight(const TopicVerseWeight &weight) { return !weight.topics.isEmpty(); }

// Puts the wording into the key, not only the id: editing a topic's name or definition changes the
// hash and so leads to a new analysis. The zero character keeps the two parts apart; without it
// "ab" + "c" and "a" + "bc" would hash alike.
QString topicToken(const TopicWeightInput &topic)
{
    return topic.id + QLatin1Char('@')
           + QString::number(TopicVerseWeightService::_stableHash(topic.name + QChar(0) + topic.definition));
}

} // namespace

TopicVerseWeightService &TopicVerseWeightService::instance()
{
    static TopicVerseWeightService service;
    return service;
}

// Must give the same number in every run, because it ends up in keys stored on the device; qHash
// would not promise that. The multiplication wraps modulo 2^32, as unsigned arithmetic does.
quint32 TopicVerseWeightService::_stableHash(const QString &text)
{
    quint32 hash = 2166136261u;
    for (const QChar unit : text) {
        hash ^= unit.unicode();
        hash *= 16777619u;
    }
    return hash;
}

QList<TopicWeightInput> TopicVerseWeightService::usedTopics(QList<TopicWeightInput> topics)
{
    // Sorting comes before the cut, so the same topics in another order give the same six and the
    // same key. With ids f, a, g, c, b, e, d the topic g is left out. Topics with equal ids keep
    // the order they came in.
    std::stable_sort(topics.begin(), topics.end(), [](const TopicWeightInput &a, const TopicWeightInput &b) { return a.id < b.id; });
    if (topics.size() > kMaxTopics)
        topics.resize(kMaxTopics);
    return topics;
}

QString TopicVerseWeightService::cacheKey(const QString &reference, const QList<TopicWeightInput> &used,
                                          const QString &translation)
{
    QStringList tokens;
    for (const TopicWeightInput &topic : used)
        tokens.append(topicToken(topic));
    // For translation "KJV", reference "John 3:16" and topics t1 and t2 this gives "KJV:John
    // 3:16⇒t1@…|t2@…", each "…" being a decimal hash.
    return translation + QLatin1Char(':') + reference + QChar(0x21D2) + tokens.join(QLatin1Char('|'));
}

QString TopicVerseWeightService::passageText(const QString &reference, const QString &text,
                                             const QList<TopicWeightInput> &used)
{
    QString passage = QStringLiteral("SOURCE (") + reference + QStringLiteral("): ") + text + QLatin1Char('\n');
    for (int n = 0; n < used.size(); ++n) {
        const QString definition = used.at(n).definition.trimmed();
        // The name is appended after arg() has run, so a "%1" inside a topic's name stays as
        // written.
        passage += QStringLiteral("TOPIC %1: ").arg(n + 1) + used.at(n).name
                   + (definition.isEmpty() ? QStringLiteral(" — (no definition provided)") : QStringLiteral(" — ") + definition)
                   + QLatin1Char('\n');
    }
    return passage.trimmed();
}

QCoro::Task<TopicVerseWeight> TopicVerseWeightService::generate(QString reference, QString text,
                                                                QList<TopicWeightInput> topics, QString translation,
                                                                OnPartial onPartial)
{
    if (topics.isEmpty())
        throw StateError(QStringLiteral("No topics to weigh on this verse."));
    const QList<TopicWeightInput> used = usedTopics(std::move(topics));
    const QString key = cacheKey(reference, used, translation);
    if (const auto cached = _cache.constFind(key); cached != _cache.constEnd()) {
        const TopicVerseWeight found = *cached;
        // A memory hit counts as the latest too: going back to an earlier translation makes its
        // result the one latestForReference() returns.
        recordLatest(reference, found);
        co_return found;
    }
    if (std::optional<TopicVerseWeight> stored =
            analysis_device_cache::readResult(topicVersePersistKey(key), &TopicVerseWeight::fromJson))
        co_return remember(key, reference, *stored);
    QCoro::Task<TopicVerseWeight> requesting =
        request(key, reference, passageText(reference, text, used), std::move(onPartial));
    co_return co_await std::move(requesting);
}

QCoro::Task<TopicVerseWeight> TopicVerseWeightService::request(QString key, QString reference, QString passageText,
                                                               OnPartial onPartial)
{
    AnalysisStreamOptions options;
    options.signedOutMessage = QStringLiteral("Sign in to weigh topics.");
    options.fallbackError = kTopicsUnweighed;
    options.onPartial = partialResults(&TopicVerseWeight::fromJson, &showsTopicVerseWeight, std::move(onPartial));
    QCoro::Task<Json> fetching =
        fetchAnalysisOutput(QStringLiteral("topic_verse_weight"), Json(key), std::move(passageText), std::move(options));
    const Json answer = co_await std::move(fetching);
    const TopicVerseWeight weight = TopicVerseWeight::fromJson(answer);
    // The final answer is held to the same test as the partial ones, and throwing here keeps an
    // empty answer out of both caches.
    if (weight.topics.isEmpty())
        throw StateError(kTopicsUnweighed);
    remember(key, reference, weight);
    // The raw JSON is stored rather than the parsed result, so generate() can read it back with
    // the same fromJson. Memory is filled before this await, so the result can already be found
    // while the write is running.
    co_await analysis_device_cache::writeObject(topicVersePersistKey(key), answer);
    co_return weight;
}

TopicVerseWeight TopicVerseWeightService::remember(const QString &key, const QString &reference, const TopicVerseWeight &weight)
{
    _cache.insert(key, weight);
    recordLatest(reference, weight);
    return weight;
}

std::optional<TopicVerseWeight> TopicVerseWeightService::latestForReference(const QString &reference) const
{
    const auto it = _latestByReference.constFind(reference);
    if (it == _latestByReference.constEnd())
        return std::nullopt;
    return *it;
}

void TopicVerseWeightService::recordLatest(const QString &reference, const TopicVerseWeight &weight)
{
    _latestByReference.insert(reference, weight);
}

void TopicVerseWeightService::clear()
{
    _cache.clear();
    _latestByReference.clear();
}

} // namespace lectorio
