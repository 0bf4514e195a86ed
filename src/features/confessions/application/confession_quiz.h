#pragma once

// The confession quiz: rounds dealt from the section cards, decks taking
// turns and due cards first, and the day's teaser of the tab and the reader.

#include "features/review/application/quiz_teaser.h"
#include "features/review/application/review_card.h"
#include "models/confessions/confession_document.h"

#include <QDateTime>
#include <QList>

#include <functional>
#include <optional>

namespace lectorio {

// The same cards, due test and seed always give the same round.
[[nodiscard]] QList<ReviewCard> pickConfessionQuizRound(const QList<ReviewCard> &cards,
                                                        const std::function<bool(const ReviewCard &)> &isDue,
                                                        quint32 seed, int count = 8);

struct ConfessionQuizTeaser {
    ReviewCard card;
    SentenceExercise exercise;
    // Every card of the teaser's documents: the round size and the counts.
    QList<ReviewCard> cards;
    int documentCount = 0;
};

[[nodiscard]] std::optional<ConfessionQuizTeaser> pickConfessionQuizTeaser(const QDateTime &now, int documentCount,
                                                                           const QList<ReviewCard> &cards,
                                                                           const QList<ReviewCard> &candidates);
// The tab's: drawn from the featured documents when there are any.
[[nodiscard]] std::optional<ConfessionQuizTeaser> buildConfessionQuizTeaser(const QDateTime &now,
                                                                            const QList<ConfessionDocument> &documents,
                                                                            const QList<ConfessionDocument> &featured);
// The reader's: never the first two cards of a document with more than four.
[[nodiscard]] std::optional<ConfessionQuizTeaser> buildConfessionReaderQuizTeaser(const ConfessionDocument &document,
                                                                                  const QDateTime &now);

} // namespace lectorio
