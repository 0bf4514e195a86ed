#pragma once

#include <QString>

namespace lectorio {

enum class MorphPos { noun, verb, adjective, article, pronoun, preposition, conjunction, particle, adverb, other };

// A decoded morphology code; every feature is an English label, empty when absent.
struct ParsedMorphology final {
    QString code; // exactly as passed to the decoder
    MorphPos pos = MorphPos::other;
    QString grammaticalCase;
    QString number;
    QString gender;
    QString state;
    QString tense; // for Hebrew verbs the conjugation
    QString voice;
    QString mood;
    QString person;
    QString stem;

    [[nodiscard]] ParsedMorphology withGender(const QString &label) const;
    // Verbs: "aorist active indicative, 3rd person singular", "qal perfect, 3rd
    // person masculine singular"; others: their
    // case, number, gender and state ("genitive singular feminine"), else the code.
    [[nodiscard]] QString summary() const;

    friend bool operator==(const ParsedMorphology &, const ParsedMorphology &) = default;
};

} // namespace lectorio
