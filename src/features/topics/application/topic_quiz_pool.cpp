/*
 * Prepares topic quizzes, from choosing topics to dealing a round of review cards.
 * loadTopicQuizPool gathers entries, either a seeded sample of the built-in topics or one
 * requested topic with others beside it; topicQuizItems turns the quizzable entries' proof-texts
 * into cards; pickTopicQuizRound deals cards evenly across decks, due ones first. Randomness comes
 * from a caller's seed, so the same seed and inputs repeat the same choices, provided the order of
 * the shuffles stays as it is.
 */
#include "features/topics/application/topic_quiz_pool.h"

#include "services/daily/daily_content_service.h"
#include "services/topics/topic_offline_assets.h"
#include "services/topics/topic_scripture_queries.h"
#include "services/topics/topic_scripture_rows.h"
#include "utils/seeded_random.h"
#include "utils/stable_text_hash.h"

#include <QDate>
#include <QHash>

namespace lectorio {
namespace {

// The list is shuffled as a private copy, while the generator is advanced for the caller. A
// negative count takes none, and a count above the size takes all.
QStringList slicedTopicQuizIds(QStringList ids, SeededRandom &random, int count)
{
    seededShuffle(ids, random);
    return ids.mid(0, std::max(0, count));
}

QCoro::Task<QList<TopicQuizEntry>> loadBundledTopicQuizEntries(QStringList ids, QHash<QString, Topic> byId)
{
    QList<TopicQuizEntry> entries;
    for (const QString &id : ids) {
        // Ids with no known topic, no readable detail or no scripture array are skipped, not
        // replaced, so the result may hold fewer entries than ids.
        if (!byId.contains(id))
            continue;
        const Topic topic = byId.value(id);
        auto reading = offlineTopicDetail(id);
        const std::optional<Json> detail = co_await std::move(reading);
        if (!detail || !detail->is_object())
            continue;
        const auto scripture = detail->find("scripture");
        if (scripture == detail->end() || !scripture->is_array())
            continue;
        entries.append(TopicQuizEntry::fromSources(topic, parseTopicScriptureRows(*scripture)));
    }
    co_return entries;
}

QList<TopicQuizEntry> quizzableTopicQuizEntries(const QList<TopicQuizEntry> &entries)
{
    QList<TopicQuizEntry> quizzable;
    for (const TopicQuizEntry &entry : entries)
        if (entry.proofTexts.size() >= TopicQuizPool::kMinProofTexts)
            quizzable.append(entry);
    return quizzable;
}

} // namespace

// The order matters: the seeded shuffle starts from it, so moving, adding or removing an id
// changes which topics a given seed picks.
const QStringList &topicQuizBackboneIds()
{
    static const QStringList ids = {
        QStringLiteral("ten-commandments"), QStringLiteral("prayer"), QStringLiteral("grace"),
        QStringLiteral("baptism"), QStringLiteral("word-of-god"), QStringLiteral("church"),
        QStringLiteral("lord-s-supper"), QStringLiteral("jesus-christ"), QStringLiteral("providence"),
        QStringLiteral("worship"), QStringLiteral("faith"), QStringLiteral("good-works"),
        QStringLiteral("justification"), QStringLiteral("christian-liberty"), QStringLiteral("resurrection"),
        QStringLiteral("assurance"), QStringLiteral("covenant-theology"), QStringLiteral("death"),
        QStringLiteral("repentance"), QStringLiteral("civil"), QStringLiteral("sanctification"),
        QStringLiteral("sacraments"), QStringLiteral("salvation"), QStringLiteral("trinity"),
        QStringLiteral("marriage"), QStringLiteral("oaths-and-vows"), QStringLiteral("predestination"),
        QStringLiteral("perseverance"), QStringLiteral("religion"), QStringLiteral("communion"),
        QStringLiteral("judgment"), QStringLiteral("household"), QStringLiteral("doctrine"),
        QStringLiteral("election"), QStringLiteral("glory"), QStringLiteral("the-last-supper"),
        QStringLiteral("church-discipline"), QStringLiteral("free-will"), QStringLiteral("adoption"),
        QStringLiteral("blood-of-christ"), QStringLiteral("angels"), QStringLiteral("christians"),
        QStringLiteral("suffering"), QStringLiteral("son-of-god"), QStringLiteral("authority"),
    };
    return ids;
}

// The separators keep chapter 1 verse 12 ("1|12") apart from chapter 11 verse 2 ("11|2").
QString topicVerseKeyOf(const TopicVerseRef &ref)
{
    return ref.bookId + QLatin1Char('|') + QString::number(ref.chapter) + QLatin1Char('|') + QString::number(ref.verse);
}

TopicQuizEntry TopicQuizEntry::fromSources(const Topic &topic, const TopicScriptureSources &sources)
{
    TopicQuizEntry entry{.topic = topic, .proofTexts = sources.confessional, .verseKeys = {}};
    // Proof-texts come from the confessional bucket alone, but the keys cover all four buckets, so
    // membership in verseKeys means the verse belongs to the topic in some way. A verse found in
    // several buckets yields one key.
    for (const QList<TopicVerseRef> *bucket : {&sources.confessional, &sources.cited, &sources.scanCited, &sources.aiTagged})
        for (const TopicVerseRef &ref : *bucket)
            entry.verseKeys.insert(topicVerseKeyOf(ref));
    return entry;
}

// Compares topic ids, so any entry for the same topic is left out, even if its verses differ.
QList<TopicQuizEntry> TopicQuizPool::othersThan(const TopicQuizEntry &entry) const
{
    QList<TopicQuizEntry> others;
    for (const TopicQuizEntry &other : entries)
        if (other.topic.id != entry.topic.id)
            others.append(other);
    return others;
}

// Without a topic id the pool mixes up to topicCount built-in topics. With one, topicCount is not
// used, and the questions come from that topic alone.
QCoro::Task<TopicQuizPool> loadTopicQuizPool(quint64 seed, QList<Topic> topics, int topicCount,
                                             std::optional<QString> topicId, TopicSourcesReader liveSources)
{
    QHash<QString, Topic> byId;
    for (const Topic &topic : topics)
        byId.insert(topic.id, topic);
    SeededRandom random(seed);
    TopicQuizPool pool;
    if (!topicId) {
        auto loading = loadBundledTopicQuizEntries(slicedTopicQuizIds(topicQuizBackboneIds(), random, topicCount), byId);
        pool.entries = co_await std::move(loading);
        // All loaded entries stay in the pool, while only those with enough proof-texts may be
        // asked about.
        pool.quizzable = quizzableTopicQuizEntries(pool.entries);
        co_return pool;
    }
    // An unknown topic gives an empty pool, not an error.
    if (!byId.contains(*topicId))
        co_return pool;
    const Topic topic = byId.value(*topicId);
    // An empty liveSources function falls back to the regular query. Both paths yield a task that
    // is awaited below.
    auto reading = liveSources ? liveSources(*topicId) : TopicScriptureQueries::scriptureSourcesForTopic(*topicId);
    const TopicScriptureSources sources = co_await std::move(reading);
    const TopicQuizEntry quizzed = TopicQuizEntry::fromSources(topic, sources);
    QStringList others = topicQuizBackboneIds();
    // Removed before the draw, so the requested topic can't turn up again among the 6 others or
    // take one of their places.
    others.removeAll(*topicId);
    auto loading = loadBundledTopicQuizEntries(slicedTopicQuizIds(others, random, 6), byId);
    const QList<TopicQuizEntry> loaded = co_await std::move(loading);
    pool.entries.append(quizzed);
    pool.entries.append(loaded);
    // The others join entries but not quizzable. If the topic has too few proof-texts, quizzable
    // stays empty although the pool has entries and a name.
    if (quizzed.proofTexts.size() >= TopicQuizPool::kMinProofTexts)
        pool.quizzable.append(quizzed);
    pool.topicName = topic.name;
    co_return pool;
}

// Topic "grace" with book "x", chapter 3, verse 24 gives "topic:grace:x.3.24". The id depends on
// topic and verse alone, so rebuilding the card gives the same id.
QString topicQuizCardId(const QString &topicId, const TopicVerseRef &ref)
{
    return QStringLiteral("topic:") + topicId + QLatin1Char(':') + ref.bookId + QLatin1Char('.')
           + QString::number(ref.chapter) + QLatin1Char('.') + QString::number(ref.verse);
}

QString topicQuizDeckId(const QString &topicId) { return QStringLiteral("topic:") + topicId; }

// The topic's deck id groups all its cards, which is what lets pickTopicQuizRound alternate
// between topics.
ReviewCard topicQuizCard(const TopicQuizEntry &entry, const TopicVerseRef &ref)
{
    const QString citation = ref.citation();
    return {.id = topicQuizCardId(entry.topic.id, ref),
            .deck = topicQuizDeckId(entry.topic.id),
            .prompt = entry.topic.name,
            .answer = citation + QStringLiteral(" is cited by the Reformed confessions for ") + entry.topic.name
                      + QLatin1Char('.'),
            .extra = citation,
            .hint = {},
            .route = QStringLiteral("/bible?book=%1&chapter=%2&verse=%3").arg(ref.bookId).arg(ref.chapter).arg(ref.verse),
            .source = QStringLiteral("Confessional proof-text")};
}

// Id, deck, answer and route carry over, so the reworded card still counts as the same card when
// ids are compared. The hint is cleared, not inherited.
ReviewCard topicQuizPromptCard(const ReviewCard &card, const QString &prompt, const QString &source, const QString &extra)
{
    ReviewCard copy = card;
    copy.prompt = prompt;
    copy.source = source;
    copy.extra = extra;
    copy.hint.clear();
    return copy;
}

// Reads quizzable, not entries. A verse that proves two topics gives two items, whose ids differ
// by topic.
QList<TopicQuizItem> topicQuizItems(const TopicQuizPool &pool)
{
    QList<TopicQuizItem> items;
    for (const TopicQuizEntry &entry : pool.quizzable)
        for (const TopicVerseRef &ref : entry.proofTexts)
            items.append({.card = topicQuizCard(entry, ref), .entry = entry, .ref = ref});
    return items;
}

// The same key and day give the same seed. Passing a day makes the result independent of the
// current date.
quint64 topicQuizSeed(const QString &key, std::optional<qint64> day)
{
    const qint64 ordinal = day ? *day : DailyContentService::dayOrdinal(QDate::currentDate());
    // The mask keeps the low 31 bits, so the seed also fits a signed 32-bit integer.
    return stableTextHash(key + QLatin1Char('#') + QString::number(ordinal)) & 0x7FFFFFFFu;
}

// A count above the number of distinct cards returns them all. Without an isDue function no card
// is treated as due.
QList<ReviewCard> pickTopicQuizRound(const QList<ReviewCard> &cards, const std::function<bool(const ReviewCard &)> &isDue,
                                     quint64 seed, int count)
{
    if (cards.isEmpty() || count < 1)
        return {};
    SeededRandom random(seed);
    // Decks are kept in order of first appearance, because a QHash has no dependable iteration
    // order and the shuffles below would then differ between runs with the same seed.
    QStringList deckOrder;
    QHash<QString, QList<ReviewCard>> due;
    QHash<QString, QList<ReviewCard>> rest;
    for (const ReviewCard &card : cards) {
        if (!due.contains(card.deck) && !rest.contains(card.deck))
            deckOrder.append(card.deck);
        (isDue && isDue(card) ? due[card.deck] : rest[card.deck]).append(card);
        due[card.deck];
        rest[card.deck];
    }
    QList<QList<ReviewCard>> queues;
    for (const QString &deck : deckOrder) {
        QList<ReviewCard> dueCards = due.value(deck);
        QList<ReviewCard> others = rest.value(deck);
        // Due and other cards are shuffled separately and then joined, so order varies within each
        // group while due cards stay ahead in their deck.
        seededShuffle(dueCards, random);
        seededShuffle(others, random);
        queues.append(dueCards + others);
    }
    // Decides which deck deals first, and so which decks are represented when count is smaller
    // than their number.
    seededShuffle(queues, random);
    QList<qsizetype> cursor(queues.size(), 0);
    QSet<QString> picked;
    QList<ReviewCard> round;
    bool progressed = true;
    // Each pass takes at most one card per deck. Decks [a1, a2, a3] and [b1] with count 3 give a1,
    // b1, a2; with count 10 they give all four cards, and a pass that adds nothing ends the loop.
    while (round.size() < count && progressed) {
        progressed = false;
        for (qsizetype g = 0; g < queues.size() && round.size() < count; ++g) {
            const QList<ReviewCard> &queue = queues[g];
            // Skips ids already dealt, so a card listed twice, even in two decks, appears once,
            // and the deck offers its next card in the same pass.
            while (cursor[g] < queue.size() && picked.contains(queue[cursor[g]].id))
                ++cursor[g];
            if (cursor[g] >= queue.size())
                continue;
            const ReviewCard &card = queue[cursor[g]++];
            picked.insert(card.id);
            round.append(card);
            progressed = true;
        }
    }
    return round;
}

} // namespace lectorio
