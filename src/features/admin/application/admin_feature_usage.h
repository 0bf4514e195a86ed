#pragma once

// The snapshot's roll-up of feature telemetry: screens opened and feature
// events, and the funnel of each "Test your knowledge" quiz.

#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

// One screen key, or one event key (a screen key, "_" and an action).
struct ScreenUsage {
    QString screen;
    qint64 people = 0;
    qint64 opens = 0;
    qint64 avgSeconds = 0;

    // None unless value is an object whose "screen" is a non-empty text; tolerant counts.
    [[nodiscard]] static std::optional<ScreenUsage> fromJson(const Json &value);
    friend bool operator==(const ScreenUsage &, const ScreenUsage &) = default;
};

struct FeatureUsage {
    qint64 people = 0;
    // The backend's count less the rows moved out of `screens`, kept within 0..2^30.
    qint64 screenCount = 0;
    qint64 days = 0;
    QList<ScreenUsage> screens;
    QList<ScreenUsage> events;

    // None unless value is an object; a non-list "screens" or "daily" throws JsonError.
    [[nodiscard]] static std::optional<FeatureUsage> fromJson(const Json &value);
    // Events alone do not count.
    [[nodiscard]] bool isEmpty() const { return screens.isEmpty(); }
    [[nodiscard]] std::optional<ScreenUsage> screenFor(const QString &screen) const;
    [[nodiscard]] std::optional<ScreenUsage> eventFor(const QString &screen, const QString &action) const;
    friend bool operator==(const FeatureUsage &, const FeatureUsage &) = default;
};

// One quiz's funnel: pressed the offer, reached the quiz, finished a round.
struct QuizUsage {
    QString label;
    qint64 tapPeople = 0;
    qint64 taps = 0;
    qint64 reachedPeople = 0;
    qint64 reachedOpens = 0;
    qint64 reachedAvgSeconds = 0;
    qint64 finishedPeople = 0;
    qint64 rounds = 0;

    [[nodiscard]] static QuizUsage from(const FeatureUsage &usage, const QString &quiz, const QString &label);
    friend bool operator==(const QuizUsage &, const QuizUsage &) = default;
};

// The creeds, original-language words and topics quizzes, in that order.
[[nodiscard]] QList<QuizUsage> quizUsageFrom(const FeatureUsage &usage);

// "1 tap", "0 taps", "2 taps": the plural unless n is exactly 1.
[[nodiscard]] QString _times(qint64 n, const QString &word);

} // namespace lectorio
