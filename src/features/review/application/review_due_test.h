#pragma once

// The due test a quiz round is dealt with: which of the round's candidate
// cards the review store reports due now, taken once when the round is dealt.

#include "features/review/application/review_card.h"

#include <QList>

#include <functional>

namespace lectorio {

class ReviewStore;

// No store: nothing is due.
[[nodiscard]] std::function<bool(const ReviewCard &)> reviewDueTest(const ReviewStore *review,
                                                                    const QList<ReviewCard> &cards);

} // namespace lectorio
