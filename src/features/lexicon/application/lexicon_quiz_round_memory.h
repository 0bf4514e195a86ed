#pragma once

// The lexicon quiz's rounds in progress, by quiz, for the program's life: a
// user who leaves the quiz and comes back finds the round where it was left.

#include "features/review/application/sentence_exercise.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

struct LexiconQuizRoundState {
    QStringList cardIds;
    QHash<QString, std::optional<SentenceExercise>> questions;
    int position = 0;
    int score = 0;
    quint64 seed = 0;
};

class LexiconQuizRoundMemory final {
public:
    // The round kept for the quiz, while it has questions left.
    [[nodiscard]] std::optional<LexiconQuizRoundState> round(const QString &quiz) const;
    // Keeps the round; a finished one is forgotten.
    void keep(const QString &quiz, LexiconQuizRoundState state);

private:
    QHash<QString, LexiconQuizRoundState> _rounds;
};

} // namespace lectorio
