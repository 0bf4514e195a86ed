#pragma once

// The day's teaser of a quiz landing card: one sentence exercise the user
// may try in place.

#include "features/review/application/sentence_exercise.h"

#include <QString>

namespace lectorio {

struct QuizTeaser {
    // The card behind the teaser; when it changes the card forgets the user's pick.
    QString id;
    SentenceExercise exercise;
    // The capitalised label above the sentence.
    QString kicker;

    bool operator==(const QuizTeaser &) const = default;
};

} // namespace lectorio
