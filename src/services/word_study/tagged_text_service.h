#pragma once

#include <QString>

namespace lectorio {

// Tagged Hebrew and Greek text. For now only the comparison form of an
// original-language word, which the reader's tokens and the word study share.
class TaggedTextService final {
public:
    // Whether the text holds a code point of the Greek and Coptic, Greek
    // Extended or Hebrew blocks.
    [[nodiscard]] static bool hasAncientScript(QStringView text);
    // Hebrew (any Hebrew code point): the consonants and ligatures only.
    // Otherwise Greek: each letter as its unaccented small base letter, final
    // sigma as sigma; everything else dropped.
    [[nodiscard]] static QString normalizeAncient(QStringView text);
};

} // namespace lectorio
