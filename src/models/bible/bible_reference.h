#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

// A place in a book: one verse, or a range when verseEnd is set.
struct BibleReference final {
    // The book's display name as read ("Genesis", "1 Samuel"), printed as stored.
    QString book;
    int chapter = 0;
    int verseStart = 0;
    std::optional<int> verseEnd;

    [[nodiscard]] static BibleReference fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const BibleReference &, const BibleReference &) = default;
};

} // namespace lectorio

// Lists of these grow by moving memory, not element by element.
Q_DECLARE_TYPEINFO(lectorio::BibleReference, Q_RELOCATABLE_TYPE);
