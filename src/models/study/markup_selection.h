#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

// Older character positions of a mark, carried through unchanged.
struct TextPosition final {
    int start = 0;
    int end = 0;

    [[nodiscard]] static TextPosition fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const TextPosition &, const TextPosition &) = default;
};

// Words selected in a passage or chapter.
struct TextSelection final {
    int startIndex = 0;
    int endIndex = 0;
    QString text;
    // The verse the selection starts in; kept as written even when above verseEndIndex.
    int verseIndex = 0;
    std::optional<int> verseEndIndex;
    std::optional<int> startWordIndex;
    std::optional<int> endWordIndex;
    // Words of each covered verse, the first for the lower of the two verse indexes.
    std::optional<QList<int>> verseWordCounts;

    [[nodiscard]] bool includesVerse(int verse) const;
    [[nodiscard]] std::optional<int> wordCountForVerse(int verse) const;

    [[nodiscard]] static TextSelection fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const TextSelection &, const TextSelection &) = default;
};

} // namespace lectorio

// Lists of these grow by moving memory, not element by element.
Q_DECLARE_TYPEINFO(lectorio::TextPosition, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(lectorio::TextSelection, Q_RELOCATABLE_TYPE);
