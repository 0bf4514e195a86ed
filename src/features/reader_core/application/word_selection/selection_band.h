#pragma once

// Which tokens of a verse stand in the selection band, and where a run's end
// moves over the punctuation written after its last word.

#include "features/reader_core/application/word_selection/word_study_selection.h"

#include <functional>

namespace lectorio {

// The "highlight" mark colour 0xFF4A90E2 at 35 %.
inline constexpr quint32 kSelectionBandFill = 0x594A90E2;

struct VerseBandPlace {
    std::optional<SelectedTokenRange> range;
    bool startsHere = false;
    bool endsHere = false;
    // The open verse sources are anchored on this verse.
    bool anchored = false;
};

// A run of two or more tokens that ends in this verse takes the punctuation
// after its last word (not the spaces); a one-token range never grows.
[[nodiscard]] std::optional<SelectedTokenRange> extendOverPunctuation(const std::optional<SelectedTokenRange> &range,
                                                                      bool endsHere,
                                                                      const QList<VerseInteractiveToken> &tokens);

[[nodiscard]] bool isTokenInSelectionBand(const VerseBandPlace &place, int index,
                                          const QList<VerseInteractiveToken> &tokens,
                                          const std::function<bool(int)> &isWordSelected);
[[nodiscard]] QList<bool> selectionBandFlags(const VerseBandPlace &place, const QList<VerseInteractiveToken> &tokens,
                                             const std::function<bool(int)> &isWordSelected);
// Only the first flag is set.
[[nodiscard]] bool isSingleTokenBandOnFirst(const QList<bool> &flags);

} // namespace lectorio
