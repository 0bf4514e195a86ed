#pragma once

// The two verses of the original text panel as runs of drawn words: which
// words show highlighted for the selection, which carry punctuation, which
// touch the next word, and what a seam-free Hebrew line looks like.

#include "services/bible/original_text/original_text_alignment.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace lectorio {

struct OriginalTextFlowPiece {
    QString word;
    QString tail;       // punctuation drawn after the word, never highlighted
    int tapIndex = -1;  // the token index a tap reports; -1 for plain text
    bool highlighted = false;
    bool dotted = false; // a word whose number the BSB departs from the Masoretic Text at
    bool spaceAfter = true;
    friend bool operator==(const OriginalTextFlowPiece &, const OriginalTextFlowPiece &) = default;
};

inline const QString kHebrewMaqaf = QStringLiteral("\u05BE");

[[nodiscard]] QList<OriginalTextFlowPiece> englishFlowPieces(const OriginalTextAlignment &alignment,
                                                             std::optional<qsizetype> selectedIndex,
                                                             const std::optional<QString> &selectedStrong,
                                                             const QSet<QString> &departing);
[[nodiscard]] QList<OriginalTextFlowPiece> originalFlowPieces(const OriginalTextAlignment &alignment,
                                                              std::optional<qsizetype> selectedIndex,
                                                              const std::optional<QString> &selectedStrong);

} // namespace lectorio
