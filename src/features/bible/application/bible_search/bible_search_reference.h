#pragma once

#include <QString>

#include <optional>

namespace lectorio {

// A passage or whole book named in the search field.
struct BibleSearchReference final {
    QString bookId;
    QString bookName;
    int chapter = 1;
    std::optional<int> verseStart;
    std::optional<int> verseEnd;
    bool wholeBook = false;

    // "Genesis", "John 3", "John 3:16", "John 3:16–18".
    [[nodiscard]] QString label() const;

    friend bool operator==(const BibleSearchReference &, const BibleSearchReference &) = default;
};

// The reference the text names, checked against the loaded book index of
// the translation (else of "kjv"); none when neither is loaded. Loads nothing.
[[nodiscard]] std::optional<BibleSearchReference> parseBibleSearchReference(const QString &text,
                                                                            const QString &translationId);

} // namespace lectorio
