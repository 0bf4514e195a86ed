#pragma once

// The topic quiz's pool: topics with the passages the Reformed confessions
// cite for them, each proof text a review card, and the pick of a round.

#include "features/review/application/review_card.h"
#include "models/study/topic.h"
#include "models/topics/topic_scripture.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

// The doctrines the quiz draws from; their order is the input of seeded shuffles.
[[nodiscard]] const QStringList &topicQuizBackboneIds();

// "<book id>|<chapter>|<verse>".
[[nodiscard]] QString topicVerseKeyOf(const TopicVerseRef &ref);

struct TopicQuizEntry {
    Topic topic;
    QList<TopicVerseRef> proofTexts;
    // Every verse the topic cites in any bucket: never a wrong answer against it.
    QSet<QString> verseKeys;

    [[nodiscard]] static TopicQuizEntry fromSources(const Topic &topic, const TopicScriptureSources &sources);
};

struct TopicQuizPool {
    static constexpr int kMinProofTexts = 3;

    QList<TopicQuizEntry> entries;
    QList<TopicQuizEntry> quizzable;
    std::optional<QString> topicName;

    [[nodiscard]] QList<TopicQuizEntry> othersThan(const TopicQuizEntry &entry) const;
};

struct TopicQuizItem {
    ReviewCard card;
    TopicQuizEntry entry;
    TopicVerseRef ref;
};

// Reads the given sources of one topic; the program's reads the backend's rows, else the built-in ones.
using TopicSourcesReader = std::function<QCoro::Task<TopicScriptureSources>(QString topicId)>;

// Without a topic id: `topicCount` backbone doctrines drawn with the seed;
// with one, that topic's live sources beside six other doctrines. Topics are
// found by id among `topics`; an unknown topic id gives the empty pool.
QCoro::Task<TopicQuizPool> loadTopicQuizPool(quint64 seed, QList<Topic> topics, int topicCount = 10,
                                             std::optional<QString> topicId = std::nullopt,
                                             TopicSourcesReader liveSources = {});

[[nodiscard]] QString topicQuizCardId(const QString &topicId, const TopicVerseRef &ref);
[[nodiscard]] QString topicQuizDeckId(const QString &topicId);
[[nodiscard]] ReviewCard topicQuizCard(const TopicQuizEntry &entry, const TopicVerseRef &ref);
// The card with another prompt, source label and extra; id, deck, answer and link kept; no hint.
[[nodiscard]] ReviewCard topicQuizPromptCard(const ReviewCard &card, const QString &prompt, const QString &source,
                                             const QString &extra = {});
[[nodiscard]] QList<TopicQuizItem> topicQuizItems(const TopicQuizPool &pool);

// The low 31 bits of the stable hash of key + "#" + day (today's day ordinal by default).
[[nodiscard]] quint64 topicQuizSeed(const QString &key, std::optional<qint64> day = std::nullopt);

// Round-robin over the decks in a seeded order, due cards first within each deck.
[[nodiscard]] QList<ReviewCard> pickTopicQuizRound(const QList<ReviewCard> &cards,
                                                   const std::function<bool(const ReviewCard &)> &isDue,
                                                   quint64 seed, int count = 8);

} // namespace lectorio
