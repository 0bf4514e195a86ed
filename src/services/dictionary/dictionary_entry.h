#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

// One dictionary entry as the word-study panels show it.
struct DictionaryEntry {
    QString id;
    QString headword;
    std::optional<QString> partOfSpeech;
    std::optional<QString> syllables;
    std::optional<QString> pronunciation;
    QString body;
    QString source;

    // A row of dictionary_entries; id, headword, body and source are empty
    // when absent. A value present but not a text throws JsonError.
    [[nodiscard]] static DictionaryEntry fromRow(const Json &row);

    friend bool operator==(const DictionaryEntry &, const DictionaryEntry &) = default;
};

// The entries found for a word, never empty.
struct DictionaryResult {
    // The word as the caller gave it.
    QString word;
    QList<DictionaryEntry> entries;

    // The entry was reached through another form of the word: its headword
    // and the word differ once both are normalised.
    [[nodiscard]] bool viaForm() const;
};

} // namespace lectorio
