#pragma once

// What backs a quiz answer: verse references, a confession section, or a
// link to a lexicon entry. The why sheet gathers its evidence from it.

#include "features/review/application/quiz_verse_ref.h"
#include "features/review/application/review_card.h"
#include "features/review/application/sentence_exercise.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

struct QuizWhySource final {
    QList<QuizVerseRef> refs;
    std::optional<QString> documentId;
    std::optional<QString> sectionId;
    std::optional<QString> linkLabel;
    std::optional<QString> link;

    // Both the document and the section id are present and not empty.
    [[nodiscard]] bool hasSection() const;
    // A non-empty link with a label.
    [[nodiscard]] bool hasLink() const;

    // The exercise's references (else the card's "/bible" route as one);
    // a "/confessions/<id>?section=<id>" route names the section, a
    // "/lexicon/<entry>" route gives a link row back to that entry.
    [[nodiscard]] static QuizWhySource fromCard(const ReviewCard &card, const SentenceExercise &exercise);

    bool operator==(const QuizWhySource &) const = default;
};

} // namespace lectorio
