#pragma once

// Recognises a verse reference the user has just typed into a note, so the
// editor can turn it into a Bible embed.

#include <QString>

#include <optional>

namespace lectorio {

struct DetectedBibleRef final {
    int start = 0; // where the reference text begins in the plain text
    int caret = 0; // just after the typed space or newline
    QString bookId;
    int chapter = 0;
    int verseStart = 0;
    int verseEnd = 0;

    friend bool operator==(const DetectedBibleRef &, const DetectedBibleRef &) = default;
};

// A hit only when the character before the caret is a space or newline and
// the text before it ends with a reference the parser knows.
[[nodiscard]] std::optional<DetectedBibleRef> detectBibleRefAtCaret(const QString &text, int caret);

} // namespace lectorio
