#pragma once

#include "utils/json.h"

#include <QString>

namespace lectorio {

// A verse-of-the-day reference: one verse or a range within one chapter.
struct DailyVerseRef {
    QString bookId;
    int chapter = 0;
    int verseStart = 0;
    int verseEnd = 0;
    QString citation;

    // Every key is required; integers must be JSON integers. Throws JsonError.
    [[nodiscard]] static DailyVerseRef fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const DailyVerseRef &, const DailyVerseRef &) = default;
};

} // namespace lectorio
