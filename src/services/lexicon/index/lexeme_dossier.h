#pragma once

#include "services/lexicon/index/lexeme_stats.h"
#include "models/lexicon/lexicon_entry_record.h"

#include <QString>

#include <optional>

namespace lectorio {

// A lexeme's first lexicon entry and its corpus statistics.
struct LexemeDossier final {
    QString strong; // normalised, or the text as given when it does not normalise
    std::optional<LexiconEntryRecord> entry;
    std::optional<LexemeStats> stats;

    [[nodiscard]] bool isHebrew() const;
    [[nodiscard]] QString displayStrong() const;
    [[nodiscard]] QString languageLabel() const;
    // The entry's lemma, else the first recorded form, else the number.
    [[nodiscard]] QString headword() const;
    [[nodiscard]] QString transliteration() const;
    [[nodiscard]] QString gloss() const;
    [[nodiscard]] QString pronunciation() const;
};

} // namespace lectorio
