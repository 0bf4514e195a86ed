#pragma once

// Where a reader mark falls in a verse of the translation shown, and how sure
// that is: exact in its own translation, reanchored by word position in an
// aligned one whose counts still match, unresolved (drawn fainter) otherwise.

#include "models/study/markup.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

enum class MarkConfidence { exact, reanchored, unresolved };

struct MarkPlacement {
    Markup mark;
    int firstWord = 0;
    int lastWord = 0;
    MarkConfidence confidence = MarkConfidence::exact;
};

// The verse a mark is placed in, as the reader lays it out now.
struct MarkVerseScope {
    // The chapter's verse count as recorded by the reader, 0 before it is.
    int chapterVerseCount = 0;
    QString translationId;
    int verse = 0;
    int wordCount = 0;
};

// Translations whose words line up closely enough to carry marks over by position.
[[nodiscard]] bool isAlignedMarkTranslation(const QString &translationId);

[[nodiscard]] MarkConfidence markConfidenceFor(const Markup &mark, const MarkVerseScope &scope);
[[nodiscard]] std::optional<MarkPlacement> resolveMarkPlacement(const Markup &mark, const MarkVerseScope &scope);
// The placements of the marks touching the verse, oldest mark first (store order on ties).
[[nodiscard]] QList<MarkPlacement> placementsForVerse(const QList<Markup> &marks, const MarkVerseScope &scope);

} // namespace lectorio
