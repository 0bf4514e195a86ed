#pragma once

// Where a quiz round stands: its cards in order, their prepared questions,
// the question reached, the right answers so far and the round's seed.

#include "features/review/application/sentence_exercise.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

struct QuizRoundState {
    QStringList cardIds;
    QHash<QString, std::optional<SentenceExercise>> questions;
    int position = 0;
    int score = 0;
    quint64 seed = 0;
};

} // namespace lectorio
