#pragma once

#include <QList>
#include <QString>

namespace lectorio {

struct CanonicalVerse {
    int chapter = 0;
    int verse = 0;
    friend bool operator==(const CanonicalVerse &, const CanonicalVerse &) = default;
};

// Turns Hebrew (Masoretic) chapter and verse numbers into the common numbering.
class MasoreticVersification final {
public:
    [[nodiscard]] static bool usesMasoreticNumbering(const QString &translationId);
    // Two verses for a split verse, one otherwise. The book id must be lower case.
    [[nodiscard]] static QList<CanonicalVerse> toCanonical(const QString &bookId, int chapter, int verse);
};

} // namespace lectorio
