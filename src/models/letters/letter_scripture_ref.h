#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

// A Scripture passage a letter cites.
struct LetterScriptureRef {
    QString letterId;
    std::optional<QString> sectionId;
    QString bookId;
    int chapterStart = 0;
    std::optional<int> verseStart;
    std::optional<int> chapterEnd;
    std::optional<int> verseEnd;

    [[nodiscard]] static LetterScriptureRef fromJson(const Json &row);
    // Book ids compare ignoring case.
    [[nodiscard]] bool covers(const QString &bookId, int chapter, int verse) const;
};

} // namespace lectorio
