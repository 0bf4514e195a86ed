#pragma once

// The labels and openings of the drawer's history and marks pages.

#include "models/bible/reading_progress.h"
#include "models/study/markup.h"
#include "services/bible/reader/bible_reader_location.h"

#include <QString>

#include <utility>

namespace lectorio {

class BibleJsonService;
class PassageStudySource;
class Router;

// "Genesis 3" or "Genesis 3:16"; the book id when its translation's index
// has no name for it.
[[nodiscard]] QString readingLabel(const BibleJsonService &text, const ReadingProgress &position);
// The saved passage's reference, else the id itself.
[[nodiscard]] QString referenceForPassage(const PassageStudySource &study, const QString &passageId);
// "Genesis 3" or "Genesis 3:5" (the first verse only); "Unplaced mark"
// without a place.
[[nodiscard]] QString referenceForMarkup(const BibleJsonService &text, const PassageStudySource &study,
                                         const Markup &mark);
// A reader mark at its first verse, flashing only with a selection; a study
// mark at its passage.
void openBibleForMarkup(Router &router, const PassageStudySource &study, const Markup &mark);
// A mark is numbered as the translation it was made in: one that numbers
// otherwise reopens in it, so that its verse is not read as the common numbering.
[[nodiscard]] BibleOpenOptions markOpening(const Markup &mark);

// The book's name in the mark's translation, else its id.
[[nodiscard]] QString markBookName(const BibleJsonService &text, const QString &bookId, const QString &translationId);
// The smaller and the larger of the selection's two verse numbers.
[[nodiscard]] std::pair<int, int> selectionVerseSpan(const TextSelection &selection);

} // namespace lectorio
