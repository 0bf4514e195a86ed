#pragma once

// The four questions of the devotional set-up and how their answers become
// the user's devotional profile.

#include "services/devotional/progress/devotional_profile.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace lectorio {

struct DevotionalSetupQ {
    QString icon; // a Material icon name
    QString title;
    QString subtitle;
    QStringList options;
};

// The questions in page order: faith stage, familiarity, depth, reading mode.
[[nodiscard]] const QList<DevotionalSetupQ> &devotionalSetupQuestions();

// One option index per question.
using DevotionalSetupAnswers = std::array<int, 4>;
// "Growing in faith", "I know my way around a bit", "A full chapter", "A guided rotation".
[[nodiscard]] constexpr DevotionalSetupAnswers devotionalSetupDefaultAnswers() { return {2, 1, 2, 0}; }

// The reading modes the chosen depth allows: all eight for a full chapter, else curated and shuffle.
[[nodiscard]] int devotionalSetupReadingModeCount(int depthAnswer);
// The question as page i shows it: page 3 offers only the allowed modes,
// under a shorter subtitle when the depth is not a full chapter.
[[nodiscard]] DevotionalSetupQ devotionalSetupQuestionShown(int page, const DevotionalSetupAnswers &answers);
// The answers after choosing `option` on `page`; a depth that no longer
// allows the chosen reading mode resets it to the guided rotation.
[[nodiscard]] DevotionalSetupAnswers devotionalSetupChoose(DevotionalSetupAnswers answers, int page, int option);
// The current profile with the answers applied and `skipped` cleared.
[[nodiscard]] DevotionalProfile _profileFromAnswers(const DevotionalProfile &current,
                                                    const DevotionalSetupAnswers &answers,
                                                    const QDate &today = QDate::currentDate());
// What "Skip for now" stores: the default profile, marked skipped.
[[nodiscard]] DevotionalProfile devotionalSetupSkippedProfile();

} // namespace lectorio
