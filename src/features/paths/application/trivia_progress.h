#pragma once

// What the trivia game remembers per chapter and across all play.

#include "features/paths/application/trivia_question.h"
#include "utils/json.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

struct TriviaChapterResult final {
    int best = 0;      // most right answers in one finished round
    int total = 0;     // questions of the last finished round
    int runs = 0;      // finished rounds; at least 1 means completed
    qint64 completedAtMs = 0;
    QStringList missed; // ids whose latest answer was wrong, latest first
    qint64 updatedAtMs = 0;

    // The fields under their keys, in the order they are written.
    template <typename Self, typename Visit> static void fields(Self &self, Visit &&visit)
    {
        visit("best", self.best);
        visit("total", self.total);
        visit("runs", self.runs);
        visit("completedAtMs", self.completedAtMs);
        visit("missed", self.missed);
        visit("updatedAtMs", self.updatedAtMs);
    }

    // The six keys in this order.
    [[nodiscard]] Json toJson() const;
    // Numbers truncated, 0 when missing or null; another type throws JsonError.
    [[nodiscard]] static TriviaChapterResult fromJson(const Json &object);

    friend bool operator==(const TriviaChapterResult &, const TriviaChapterResult &) = default;
};

struct TriviaStats final {
    int answered = 0;
    int correct = 0;
    int mediumRun = 0;
    int hardRun = 0;
    int bestMediumRun = 0;
    int bestHardRun = 0;
    qint64 updatedAtMs = 0;

    template <typename Self, typename Visit> static void fields(Self &self, Visit &&visit)
    {
        visit("answered", self.answered);
        visit("correct", self.correct);
        visit("mediumRun", self.mediumRun);
        visit("hardRun", self.hardRun);
        visit("bestMediumRun", self.bestMediumRun);
        visit("bestHardRun", self.bestHardRun);
        visit("updatedAtMs", self.updatedAtMs);
    }

    [[nodiscard]] Json toJson() const;
    [[nodiscard]] static TriviaStats fromJson(const Json &object);
    // Percent right, rounded half away from zero; none without answers.
    [[nodiscard]] std::optional<int> accuracy() const;

    friend bool operator==(const TriviaStats &, const TriviaStats &) = default;
};

// Chapter key to result, in insertion order.
using TriviaChapterResults = QList<QPair<QString, TriviaChapterResult>>;

// "genesis.3".
[[nodiscard]] QString triviaChapterKey(const QString &bookId, int chapter);
// The stats after one answer; updatedAtMs is left to the caller.
[[nodiscard]] TriviaStats applyTriviaAnswer(TriviaStats stats, TriviaDifficulty difficulty, bool right);

struct DecodedTriviaProgress final {
    TriviaChapterResults chapters;
    TriviaStats stats;
    int skipped = 0;         // chapters or stats that could not be read
    bool unreadable = false; // the text was not a JSON object at all
};

// Entry by entry: an unreadable chapter is skipped, the others kept.
[[nodiscard]] DecodedTriviaProgress decodeTriviaProgress(const QString &text);
[[nodiscard]] QString encodeTriviaProgress(const TriviaChapterResults &chapters, const TriviaStats &stats);

} // namespace lectorio
