#pragma once

// What the original-text views say about an alignment and look up in it.

#include "services/bible/original_text/original_text_alignment.h"

#include <QSet>
#include <QString>

#include <optional>

namespace lectorio {

struct OriginalTextLabels final {
    OriginalTextLabels() = delete;

    [[nodiscard]] static QString attribution(const OriginalTextAlignment &alignment);
    // Numbers of the BSB notes that depart from the Masoretic Text.
    [[nodiscard]] static QSet<QString> departingStrongs(const OriginalTextAlignment &alignment);
    // The source's name, or where the English comes from when it stands in.
    [[nodiscard]] static QString sourceLine(const OriginalTextAlignment &alignment, const QString &readerTranslationId);
    [[nodiscard]] static std::optional<QString> englishPhraseFor(const OriginalTextAlignment &alignment,
                                                                 const QString &strong);
    [[nodiscard]] static std::optional<AlignedOriginalToken> firstOriginalFor(const OriginalTextAlignment &alignment,
                                                                              const QString &strong);
    // What a tap can light: the hint over the original words, true of this verse.
    [[nodiscard]] static QString tapHint(const OriginalTextAlignment &alignment);
    // The English token of the occurrence-th word (from 0) with the word's normalised form.
    [[nodiscard]] static std::optional<qsizetype> indexOfWord(const OriginalTextAlignment &alignment,
                                                              const QString &word, int occurrence);
};

} // namespace lectorio
