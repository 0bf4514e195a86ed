/*
 * Asks the store once and returns a test over the resulting ids.
 */
#include "features/review/application/review_due_test.h"

#include "features/review/application/review_store.h"

#include <QSet>

namespace lectorio {

std::function<bool(const ReviewCard &)> reviewDueTest(const ReviewStore *review, const QList<ReviewCard> &cards)
{
    QSet<QString> due;
    if (review)
        for (const ReviewCard &card : review->dueCards(cards))
            due.insert(card.id);
    // The set is captured by value, so the test needs neither store nor cards afterwards, and
    // later grading does not change its answers.
    return [due](const ReviewCard &card) { return due.contains(card.id); };
}

} // namespace lectorio
