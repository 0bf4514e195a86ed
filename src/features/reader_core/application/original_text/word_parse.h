#pragma once

// The parse of one tagged word of a verse, with the gender correction of a
// Hebrew plural noun whose ending misleads.

#include "services/lexicon/lexical_gender_lookup.h"
#include "services/lexicon/parsed_morphology.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

struct WordParse final {
    ParsedMorphology parsed;
    QString form; // the token's display form in the original script
    QString code; // its morphology code as tagged
    std::optional<LexicalGender> lexicalGender;

    // The gender was read off a plural common noun's ending, so the lexicon's gender decides.
    [[nodiscard]] bool needsLexicon() const;
    // The parse with the lexical gender put in where the ending misleads.
    [[nodiscard]] ParsedMorphology shown() const;
    // "Noun · construct plural masculine".
    [[nodiscard]] QString line() const;
    // Why the shown gender differs from the tagged one, or none.
    [[nodiscard]] std::optional<QString> genderNote() const;
    [[nodiscard]] WordParse withLexicalGender(std::optional<LexicalGender> gender) const;

    friend bool operator==(const WordParse &, const WordParse &) = default;
};

// The English of a Hebrew word's prefixes by its code and form: "in" for the
// bet of "HR/Ncfsa", "and" for a vav, "the" for the article; empty for none.
[[nodiscard]] QStringList hebrewPrefixWords(const QString &code, const QString &form);

// "Noun", "Verb", … and "Word" for anything else.
[[nodiscard]] QString wordParsePosLabel(MorphPos pos);

} // namespace lectorio
