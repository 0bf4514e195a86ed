#pragma once

// One question of the offline trivia bank, in its traditional wording and,
// where the bank has it, in modern wording.

#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

// In ranking order.
enum class TriviaDifficulty { easy, medium, hard };

struct TriviaQuestion final {
    QString id; // "genesis.1.3"
    QString book;
    int chapter = 0;
    QString question;
    QString answer;
    QStringList wrong;
    QList<int> verses; // the first and last give the range; may be empty
    TriviaDifficulty difficulty = TriviaDifficulty::easy;
    QString explanation;
    std::optional<QString> modernQuestion;
    std::optional<QString> modernAnswer;
    std::optional<QStringList> modernWrong;
    std::optional<QString> modernExplanation;

    // Throws JsonError when a required key is missing or of another type.
    [[nodiscard]] static TriviaQuestion fromJson(const QString &book, int chapter, const Json &object);

    [[nodiscard]] bool hasModern() const;
    // The modern wording when asked for and complete, else the question itself.
    [[nodiscard]] TriviaQuestion inWording(bool modern) const;
    // The answer and the wrong answers, shuffled by the seed and the id: the
    // same order for the same seed and id in every process.
    [[nodiscard]] QStringList options(int seed) const;
    // "Genesis 1:14–19", "Genesis 1:5" or "Genesis 1".
    [[nodiscard]] QString reference(const QString &bookName) const;

    friend bool operator==(const TriviaQuestion &, const TriviaQuestion &) = default;
};

// False only for the King James Version and the Vulgate, in any letter case.
[[nodiscard]] bool modernWordingFor(const QString &translationId);

} // namespace lectorio
