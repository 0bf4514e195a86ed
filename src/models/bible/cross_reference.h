#pragma once

#include "utils/json.h"

#include <QString>

namespace lectorio {

// One cross reference from a verse of the chapter the caller asked for.
struct CrossReference {
    int sourceVerse = 0;
    QString targetBook;
    int targetChapter = 0;
    int targetVerseStart = 0;
    int targetVerseEnd = 0;
    int votes = 0;

    // A row of cross_references; numbers are truncated. Throws JsonError.
    [[nodiscard]] static CrossReference fromRow(const Json &row);
};

} // namespace lectorio
