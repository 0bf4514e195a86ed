#pragma once

// The review cards of a creed or confession: one per section that has a text
// and a title, shared by the confession quiz, the reading paths and the
// devotional review.

#include "features/review/application/review_card.h"
#include "models/confessions/confession_document.h"

#include <QList>

namespace lectorio {

// Id "catechism:" + document id + ":" + section id, deck "catechism:" + document id.
[[nodiscard]] QList<ReviewCard> confessionQuizCards(const ConfessionDocument &document);

} // namespace lectorio
