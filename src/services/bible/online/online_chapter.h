#pragma once

#include "services/bible/sidecars/bible_chapter_marks.h"
#include "utils/json.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace lectorio {

// One chapter from the "bible-text" edge function, with its layout marks.
struct OnlineChapter {
    bool linesComplete = false;
    VerseMarks<QString> headings;
    VerseMarks<PoeticLine> lines;
    QList<int> paragraphs;
    QList<int> poetry;
    VerseMarks<QuotationRange> quotes;
    VerseMarks<SmallCapsRun> smallCaps;
    QList<std::pair<int, QString>> verses;

    // None when the answer is unusable or has no verse.
    [[nodiscard]] static std::optional<OnlineChapter> fromJson(const Json &data);
};

} // namespace lectorio
