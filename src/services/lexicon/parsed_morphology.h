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
    // The sort of word within its part of speech, as the code names it ("proper name",
    // "direct object marker"); empty when it names none.
    QString kind;

    [[nodiscard]] ParsedMorphology withGender(const QString &label) const;
    // Verbs: "aorist active indicative, 3rd person singular", "qal perfect, 3rd
    // person masculine singular", "qal participle, singular absolute"; others: their
    // case, number, gender and state ("genitive singular feminine"), else their kind
    // ("proper name"), else nothing: never the code itself.
    [[nodiscard]] QString summary() const;

    friend bool operator==(const ParsedMorphology &, const ParsedMorphology &) = default;
};

} // namespace lectorio
