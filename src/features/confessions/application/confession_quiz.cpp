/*
 * Deals quiz rounds from review cards and picks the teaser of the day. A round groups the cards by
 * deck, puts due cards at the front of each deck, and then takes one card per deck in turn. The
 * teaser builders for the tab and the reader differ only in which cards may be asked; both hand
 * their candidates to one picker, along with the full card list for the counts.
 */
#include "features/confessions/application/confession_quiz.h"

#include "features/confessions/application/confession_quiz_cards.h"
#include "features/review/application/daily_teaser.h"
#include "utils/seeded_random.h"

#include <QHash>

namespace lectorio {

QList<ReviewCard> pickConfessionQuizRound(const QList<ReviewCard> &cards,
                                          const std::function<bool(const ReviewCard &)> &isDue, quint32 seed, int count)
{
    if (cards.isEmpty() || count < 1)
        return {};
    // One generator serves every shuffle in sequence, so reordering the shuffles below changes the
    // round a given seed yields.
    SeededRandom generator(seed);
    // QHash has no stable iteration order; this list keeps the decks in order of first appearance,
    // which a repeatable round needs.
    QStringList deckOrder;
    QHash<QString, QList<ReviewCard>> decks;
    for (const ReviewCard &card : cards) {
        if (!decks.contains(card.deck))
            deckOrder.append(card.deck);
        decks[card.deck].append(card);
    }
    QList<QList<ReviewCard>> queues;
    for (const QString &deck : deckOrder) {
        QList<ReviewCard> due;
        QList<ReviewCard> others;
        // With no due test given, every card counts as not due.
        for (const ReviewCard &card : decks.value(deck))
            (isDue && isDue(card) ? due : others).append(card);
        seededShuffle(due, generator);
        seededShuffle(others, generator);
        // The two groups are shuffled apart and then joined, so chance never moves a card ahead of
        // a due one in its deck.
        queues.append(due + others);
    }
    seededShuffle(queues, generator);
    QList<ReviewCard> round;
    // Turn n takes card n of each deck. With decks of 3 and 1 cards and a count of 3, turn 0 takes
    // one from each and turn 1 takes the third from the longer deck. With a count of 5, turn 3
    // finds nothing and the round ends at 4.
    for (qsizetype turn = 0; round.size() < count; ++turn) {
        bool took = false;
        for (const QList<ReviewCard> &queue : queues) {
            if (turn >= queue.size())
                continue;
            round.append(queue[turn]);
            took = true;
            if (round.size() == count)
                return round;
        }
        if (!took)
            break;
    }
    return round;
}

std::optional<ConfessionQuizTeaser> pickConfessionQuizTeaser(const QDateTime &now, int documentCount,
                                                             const QList<ReviewCard> &cards,
                                                             const QList<ReviewCard> &candidates)
{
    std::optional<ConfessionQuizTeaser> picked;
    pickDailyTeaser(candidates, now, [&](const ReviewCard &card, qint64 day) -> std::optional<QuizTeaser> {
        // The day is part of the key, so the same card has a different key on another day.
        std::optional<SentenceExercise> exercise =
            buildSentenceExercise(card.answer, card.id + QLatin1Char('#') + QString::number(day), card.prompt);
        // A card whose answer yields no exercise is declined.
        if (!exercise)
            return std::nullopt;
        // The callback's own return type has no room for the card and the counts, so the full
        // teaser is kept on the side.
        picked = ConfessionQuizTeaser{card, *exercise, cards, documentCount};
        return QuizTeaser{card.id, *exercise, {}};
    });
    return picked;
}

std::optional<ConfessionQuizTeaser> buildConfessionQuizTeaser(const QDateTime &now,
                                                              const QList<ConfessionDocument> &documents,
                                                              const QList<ConfessionDocument> &featured)
{
    QList<ReviewCard> cards;
    // A document with no text on the device asks nothing, so it is not counted in the round.
    int asking = 0;
    for (const ConfessionDocument &document : documents) {
        const QList<ReviewCard> own = confessionQuizCards(document);
        asking += own.isEmpty() ? 0 : 1;
        cards.append(own);
    }
    QList<ReviewCard> candidates;
    for (const ConfessionDocument &document : featured)
        candidates.append(confessionQuizCards(document));
    if (featured.isEmpty())
        candidates = cards;
    return pickConfessionQuizTeaser(now, asking, cards, candidates);
}

std::optional<ConfessionQuizTeaser> buildConfessionReaderQuizTeaser(const ConfessionDocument &document,
                                                                    const QDateTime &now)
{
    const QList<ReviewCard> cards = confessionQuizCards(document);
    // Five cards leave the last three as candidates; four cards are all candidates. The counts
    // still use the whole list.
    const QList<ReviewCard> candidates = cards.size() <= 4 ? cards : cards.mid(2);
    return pickConfessionQuizTeaser(now, 1, cards, candidates);
}

} // namespace lectorio
