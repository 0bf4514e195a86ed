#pragma once

// Short texts made of a lexicon entry: the one-line sense that share cards
// and the header show, and plain text for the study assistant's context.

#include "models/lexicon/lexicon_entry_record.h"

#include <QString>

#include <optional>

namespace lectorio {

struct LexiconHeaderTexts final {
    LexiconHeaderTexts() = delete;

    // The gloss, unless it only spells the transliteration; else the
    // definition's first clause; at most 180 characters.
    [[nodiscard]] static QString _shortSense(const std::optional<LexiconEntryRecord> &entry);
    // Both reduced to lower-case a-z and 0-9; accented letters are dropped.
    [[nodiscard]] static bool _isJustTransliteration(const QString &gloss, const QString &transliteration);
    // Breaks become "; ", other tags go, five entities are decoded.
    [[nodiscard]] static QString _stripLexiconHtml(const QString &text);
};

} // namespace lectorio
