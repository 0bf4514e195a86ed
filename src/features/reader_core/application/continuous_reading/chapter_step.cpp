/*
 * Finds the book in the index by its id, then moves one chapter inside it or over to the
 * neighbouring book, whose id and name the result carries.
 */
#include "features/reader_core/application/continuous_reading/chapter_step.h"

#include <algorithm>

namespace lectorio {

std::optional<ChapterStep> ChapterStep::from(const BibleIndex &index, const QString &bookId, int chapter, bool forward)
{
    const auto &books = index.books;
    const auto found = std::find_if(books.cbegin(), books.cend(),
                                    [&bookId](const BibleBookMeta &book) { return book.id == bookId; });
    if (found == books.cend())
        return std::nullopt;
    const qsizetype at = found - books.cbegin();
    if (forward) {
        // In a book of 50 chapters, 49 leads to 50, and 50 leads to chapter 1 of the next book
        // with crossesBook set.
        if (chapter < found->chapterCount)
            return ChapterStep{found->id, found->name, chapter + 1, false};
        if (at + 1 >= books.size())
            return std::nullopt;
        const BibleBookMeta &next = books.at(at + 1);
        return ChapterStep{next.id, next.name, 1, true};
    }
    if (chapter >= 2)
        return ChapterStep{found->id, found->name, chapter - 1, false};
    if (at == 0)
        return std::nullopt;
    const BibleBookMeta &previous = books.at(at - 1);
    // A book listed with no chapters still yields chapter 1, keeping the number positive.
    return ChapterStep{previous.id, previous.name, std::max(1, previous.chapterCount), true};
}

QString ChapterStep::label() const { return bookName + QLatin1Char(' ') + QString::number(chapter); }

} // namespace lectorio
