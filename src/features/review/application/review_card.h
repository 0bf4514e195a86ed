#pragma once

// One quiz card as the quiz families build it and the quiz views read it.
// The id keys its Leitner state; the store treats it as opaque text.

#include <QString>

namespace lectorio {

struct ReviewCard {
    QString id;
    QString deck;
    // The title line above the question.
    QString prompt;
    // The text the question is built from, shown whole when no exercise can be.
    QString answer;
    QString extra;
    QString hint;
    // In-app link of the source.
    QString route;
    QString source;

    bool operator==(const ReviewCard &) const = default;
};

} // namespace lectorio
