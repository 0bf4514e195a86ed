#pragma once

// A deck's due and learned counts and the small texts of a quiz landing card.

#include "features/review/application/leitner_state.h"
#include "features/review/application/sentence_exercise.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

struct QuizProgress {
    int due = 0;
    int learned = 0;
    bool operator==(const QuizProgress &) const = default;
};

// A present state below box 5 is due when its day has come; one in box 5 or
// above is learned. Absent states count for neither.
[[nodiscard]] QuizProgress quizProgress(const QList<std::optional<LeitnerState>> &states, const QDateTime &now);
[[nodiscard]] QuizProgress quizProgress(const QList<LeitnerState> &states, const QDateTime &now);

// Decimal digits with "," between groups of three: 1234567 gives "1,234,567".
[[nodiscard]] QString groupedCount(qint64 value);
// Whole minutes a round of that many questions takes: a third of the count, rounded, at least 1.
[[nodiscard]] int quizRoundMinutes(int questions);

struct TeaserWindow {
    QString before;
    QString after;
    bool operator==(const TeaserWindow &) const = default;
};

// The exercise's text around the blank, cut at word boundaries to fit a card:
// at most about `beforeLimit` characters before it and `afterLimit` after,
// each cut marked with "…".
[[nodiscard]] TeaserWindow teaserWindow(const SentenceExercise &exercise, int beforeLimit = 80, int afterLimit = 64);

// "3 due", else "12 learned", else none.
[[nodiscard]] std::optional<QString> quizTeaserBadgeText(int due, int learned);

} // namespace lectorio
