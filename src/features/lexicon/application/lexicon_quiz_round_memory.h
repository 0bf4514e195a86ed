#pragma once

// The lexicon quiz's rounds in progress, by quiz, for the program's life: a
// user who leaves the quiz and comes back finds the round where it was left.

#include "features/review/application/quiz_round_state.h"

#include <QHash>
#include <QString>

#include <optional>

namespace lectorio {

class LexiconQuizRoundMemory final {
public:
    // The round kept for the quiz, while it has questions left.
    [[nodiscard]] std::optional<QuizRoundState> round(const QString &quiz) const;
    // Keeps the round; a finished one is forgotten.
    void keep(const QString &quiz, QuizRoundState state);

private:
    QHash<QString, QuizRoundState> _rounds;
};

} // namespace lectorio
