#pragma once

// A reader mark keeps the verse numbers of the translation it was made in
// (stored files and synced devices read them so). Shown in a translation that
// numbers otherwise, it is renumbered through the versification table: a mark
// on the English Psalm 51:1 lies on the Hebrew's 51:3, one on Malachi 4:1 in
// the Hebrew's chapter 3. The renumbered marks are copies to show and to pick
// from; only their style is ever written back, by id.

#include "models/study/markup.h"

#include <QList>
#include <QString>

#include <functional>

namespace lectorio {

// The reader marks stored under one chapter of the book, in their own numbering.
using StoredChapterMarks = std::function<QList<Markup>(int chapter)>;

// The marks touching the chapter as `translationId` numbers it, in its numbering.
[[nodiscard]] QList<Markup> marksShownInChapter(const StoredChapterMarks &stored, const QString &bookId, int chapter,
                                                const QString &translationId);

} // namespace lectorio
