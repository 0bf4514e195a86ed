#pragma once

// The one repair applied to every commentary text, work title and source
// caption before it is shown or copied: plain punctuation, no control or
// zero-width characters, mis-decoded UTF-8 undone when that lowers the
// damage, translator's "French Tr." marks dropped, a note's pointer to
// another note read as words, blank runs folded.

#include <QString>

namespace lectorio {

[[nodiscard]] QString sanitizeCommentaryText(const QString &text);
// Marks of mis-decoding: "Ã", "Â", "â€™", "â€œ", "â€" and U+FFFD, counted without overlap.
[[nodiscard]] int mojibakeScore(const QString &text);

} // namespace lectorio
