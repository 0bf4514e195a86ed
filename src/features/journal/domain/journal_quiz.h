#pragma once

// A sermon's quiz: received from the ingest's quiz call and stored as JSON in
// the entry's `quiz`.

#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

struct JournalQuizQuestion final {
    QString question;
    // Trimmed, none blank, at least two.
    QStringList options;
    // Index into `options`.
    int answer = 0;
    QString explanation;
    QString ref;

    // None unless the question is not blank and the answer indexes one of at
    // least two kept options; a value of the wrong JSON type throws JsonError.
    [[nodiscard]] static std::optional<JournalQuizQuestion> fromJson(const Json &object);
    // The five keys "question", "options", "answer", "explanation", "ref", in that order.
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const JournalQuizQuestion &, const JournalQuizQuestion &) = default;
};

struct JournalQuiz final {
    // Never empty.
    QList<JournalQuizQuestion> questions;

    // None when no question is valid; a value of the wrong JSON type throws JsonError.
    [[nodiscard]] static std::optional<JournalQuiz> fromJson(const Json &object);
    // None for a blank, broken or questionless stored quiz.
    [[nodiscard]] static std::optional<JournalQuiz> decode(const std::optional<QString> &stored);
    // {"questions": [...]}.
    [[nodiscard]] QString encode() const;

    friend bool operator==(const JournalQuiz &, const JournalQuiz &) = default;
};

} // namespace lectorio
