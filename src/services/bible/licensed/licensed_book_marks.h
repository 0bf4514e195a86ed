#pragma once

#include "models/bible/bible_book_data.h"
#include "services/bible/sidecars/bible_chapter_marks.h"
#include "utils/json.h"

#include <QStringList>

#include <utility>

namespace lectorio {

// The layout marks of one chapter of a licensed book file.
struct LicensedChapterMarks {
    int number = 0;
    QList<int> paragraphs;
    QList<int> poetry;
    VerseMarks<PoeticLine> lines;
    VerseMarks<SmallCapsRun> smallCaps;
    VerseMarks<QString> headings;

    // Every chapter's marks in file order; "chapters" must be a list and a
    // line level must be a number, or JsonError is thrown.
    [[nodiscard]] static QList<LicensedChapterMarks> parseBook(const Json &book);
};

// The book and its marks; runs on a background worker.
[[nodiscard]] std::pair<BibleBookData, QList<LicensedChapterMarks>> parseLicensedBook(const Json &book);

// Records every chapter's marks with complete lines and no quotations.
void recordLicensedBookMarks(const QString &bookId, const QList<LicensedChapterMarks> &marks,
                             const QString &translationId);

// Verse → heading lines: non-text and blank items skipped, the rest trimmed.
[[nodiscard]] VerseMarks<QString> parseHeadingLines(const Json &headings);

} // namespace lectorio
