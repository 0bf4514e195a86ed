/*
 * Turns the occurrences of a lexeme or topic into one value per chapter, or per verse when the
 * scope names a chapter, as a count or a rate per thousand words. series() loads the book's scan,
 * and the topic index only for a topic seed, then passes both to compute(), which loads nothing
 * itself. The selection helpers keep no state: they take the picked keys or seeds and return a new
 * list.
 */
#include "features/insights/application/term_frequency.h"

#include "services/insights/book_insights_index.h"


#include <algorithm>
#include <array>

namespace lectorio {

namespace {

constexpr double kRatePer = 1000.0;

// Without a verse, counts the chapter's verses that name the topic; with one, looks at that verse
// alone.
int topicVerseCount(const BookInsightsIndex &index, int chapter, const std::optional<int> &verse, const QString &topic)
{
    const auto found = index.topics.find(chapter);
    if (found == index.topics.end())
        return 0;
    int verses = 0;
    for (const auto &[number, links] : found->second) {
        if (verse && number != *verse)
            continue;
        // A verse counts once however many links name the topic.
        if (std::any_of(links.begin(), links.end(), [&](const VerseTopicLink &link) { return link.topicId == topic; }))
            ++verses;
    }
    return verses;
}

template <typename Map> int countIn(const Map &map, int key)
{
    const auto found = map.find(key);
    return found == map.end() ? 0 : found->second;
}

const std::map<int, int> *findIn(const VerseCounts &counts, int chapter)
{
    const auto found = counts.find(chapter);
    return found == counts.end() ? nullptr : &found->second;
}

} // namespace

// The lemma wins if both are set. The prefix keeps a topic apart from a lemma with the same text.
// Equality and hashing rest on this key, so two seeds that differ only in label are equal.
QString FrequencySeed::key() const
{
    if (lemma)
        return *lemma;
    return QStringLiteral("topic:") + topic.value_or(QString());
}

FrequencySeed FrequencySeed::ofLemma(QString lemma, QString label)
{
    return {.lemma = std::move(lemma), .topic = std::nullopt, .label = std::move(label)};
}

FrequencySeed FrequencySeed::ofTopic(QString topic, QString label)
{
    return {.lemma = std::nullopt, .topic = std::move(topic), .label = std::move(label)};
}

double FrequencySeries::max() const
{
    // max_element on an empty list returns end(), which must not be dereferenced.
    return values.isEmpty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

bool FrequencySeries::isEmpty() const
{
    return std::all_of(values.begin(), values.end(), [](double value) { return value == 0; });
}

QStringList SeriesSelection::prune(const QStringList &valid, const QStringList &picked)
{
    QStringList kept;
    for (const QString &key : picked)
        if (valid.contains(key))
            kept.push_back(key);
    return kept;
}

QStringList SeriesSelection::toggle(const QStringList &picked, const QString &key, int limit)
{
    QStringList next = picked;
    if (next.contains(key)) {
        next.removeAll(key);
        return next.isEmpty() ? QStringList{key} : next;
    }
    next.push_back(key);
    // The new key sits at the end and removal starts at the front, so it always survives; a limit
    // below 1 counts as 1. Picking d with a, b, c picked and a limit of 3 gives b, c, d.
    while (next.size() > std::max(1, limit))
        next.removeFirst();
    return next;
}

QList<FrequencySeed> SeriesSelection::seeds(const std::optional<FrequencySeed> &focus,
                                            const QList<FrequencySeed> &defaults)
{
    QList<FrequencySeed> seeds;
    if (focus)
        seeds.push_back(*focus);
    // Only repeats of the focus are dropped; defaults equal to each other all stay.
    for (const FrequencySeed &seed : defaults)
        if (!focus || !(seed == *focus))
            seeds.push_back(seed);
    return seeds;
}

TermFrequencyService &TermFrequencyService::instance()
{
    static TermFrequencyService service;
    return service;
}

// The arguments are taken by value so that they live in the coroutine across its suspensions.
QCoro::Task<FrequencySeries> TermFrequencyService::series(InsightsMeasure measure, InsightsScope scope,
                                                          FrequencySeed seed)
{
    QCoro::Task<BookTermScan> loading = BookTermScan::load(scope.bookId());
    const BookTermScan scan = co_await std::move(loading);
    if (seed.lemma)
        co_return compute(measure, scope, seed, scan, nullptr);
    QCoro::Task<BookInsightsIndex> indexing = BookInsightsIndex::load(scope.bookId());
    const BookInsightsIndex index = co_await std::move(indexing);
    co_return compute(measure, scope, seed, scan, &index);
}

FrequencySeries TermFrequencyService::compute(InsightsMeasure measure, const InsightsScope &scope,
                                              const FrequencySeed &seed, const BookTermScan &scan,
                                              const BookInsightsIndex *index)
{
    FrequencySeries series;
    const std::optional<int> &chapter = scope.chapter();
    series.labels = chapter ? scan.versesIn(*chapter) : scan.chapters();
    // Without labels the series has no values either; otherwise the loop adds exactly one value
    // per label, keeping both lists parallel.
    if (series.labels.isEmpty())
        return series;
    // A lemma the scan does not know leaves this null, and the series keeps its labels with zeros.
    const TermScan *term = seed.lemma ? scan.term(*seed.lemma) : nullptr;
    const QString topic = seed.topic.value_or(QString());
    const std::map<int, int> *verseWords = chapter ? findIn(scan.wordsByVerse(), *chapter) : nullptr;
    const std::map<int, int> *termVerses = term && chapter ? findIn(term->byVerse, *chapter) : nullptr;
    series.values.reserve(series.labels.size());
    for (const int label : series.labels) {
        int count = 0;
        if (term)
            count = chapter ? (termVerses ? countIn(*termVerses, label) : 0) : countIn(term->byChapter, label);
        else if (!seed.lemma && index)
            count = chapter ? std::min(1, topicVerseCount(*index, *chapter, label, topic))
                            : topicVerseCount(*index, label, std::nullopt, topic);
        if (measure == InsightsMeasure::count) {
            series.values.push_back(count);
            continue;
        }
        const int words = chapter ? (verseWords ? countIn(*verseWords, label) : 0) : scan.wordsIn(label);
        // Three occurrences in 600 words give 3 * 1000 / 600 = 5. A label without words gets 0
        // instead of a division by zero.
        series.values.push_back(words == 0 ? 0.0 : count * kRatePer / words);
    }
    return series;
}

} // namespace lectorio
