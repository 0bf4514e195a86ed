#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

// A Scripture reference a confession section cites.
struct ConfessionProofText {
    QString book;   // as printed
    QString bookId;
    int chapterStart = 0;
    std::optional<int> chapterEnd;
    std::optional<int> verseStart;
    std::optional<int> verseEnd;
    QString citation;

    // Lenient: missing keys take defaults; a wrong type throws JsonError.
    [[nodiscard]] static ConfessionProofText fromJson(const Json &object);

    // Book ids compare exactly. A range across chapters covers the start
    // chapter from its start verse, the chapters between whole and the last
    // chapter up to its end verse.
    [[nodiscard]] bool matchesVerse(const QString &bookId, int chapter, int verse) const;
};

} // namespace lectorio
