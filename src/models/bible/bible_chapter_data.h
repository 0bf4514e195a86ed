#pragma once

#include "models/bible/bible_verse_data.h"
#include "utils/json.h"

#include <QList>

namespace lectorio {

// One chapter of a book file; numbers are kept as the file writes them.
struct BibleChapterData final {
    int number = 0;
    QList<BibleVerseData> verses;

    [[nodiscard]] static BibleChapterData fromJson(const Json &json);
};

} // namespace lectorio
