#pragma once

// One thing to do in a devotional level, and the forms of step and level ids.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

class DevotionalStreakStore;

enum class DevotionalStepKind {
    scripture,
    catechism,
    topicQuiz,
    confession,
    wordStudy,
    lexiconQuiz,
    letter,
    hymn,
    synthesis,
    reflect,
    practice
};

enum class DevotionalLevelType { fresh, practice, legendary };

[[nodiscard]] QString devotionalStepKindName(DevotionalStepKind kind);
// "DevotionalLevelType.fresh".
[[nodiscard]] QString devotionalLevelTypeText(DevotionalLevelType type);

struct DevotionalStep {
    QString id;
    DevotionalStepKind kind = DevotionalStepKind::scripture;
    QString title;
    QString toolLabel;
    std::optional<QString> body;
    int minutes = 0;
    // A Material icon name for paintIcon.
    QString icon;
    // Empty for practice steps.
    QString route;
    // The verse-of-the-day link the level was built from (fresh scripture steps only).
    std::optional<QString> verseLink;

    friend bool operator==(const DevotionalStep &, const DevotionalStep &) = default;
};

// The base id at level 1 (and below), else "<base>~L<level>".
[[nodiscard]] QString devotionalLevelStepId(const QString &baseId, int level);
// The text before the first "~".
[[nodiscard]] QString devotionalBaseStepId(const QString &stepId);
[[nodiscard]] DevotionalLevelType devotionalLevelType(int level);
[[nodiscard]] QStringList devotionalLevelBaseIds(int level);

struct DevotionalLevelProgress {
    int done = 0;
    int total = 0;
    friend bool operator==(const DevotionalLevelProgress &, const DevotionalLevelProgress &) = default;
};

// How many of the level's steps the streak store reports done today.
[[nodiscard]] DevotionalLevelProgress devotionalLevelProgress(const DevotionalStreakStore &streak, int level);

} // namespace lectorio
