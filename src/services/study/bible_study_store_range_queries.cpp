/*
 * Collects commentary entries from the installed indexes, either for one verse or for a book with
 * an optional chapter. The verse lookup returns all it finds, while the range lookup stops at a
 * fixed number.
 */
#include "services/study/bible_study_store.h"

namespace lectorio {
namespace {

// Counts entries over all commentaries together, so an early index can use up the whole limit.
constexpr qsizetype kCommentaryRangeLimit = 6;

} // namespace

QList<CommentaryEntry> BibleStudyStore::getCommentariesForVerse(const QString &bookName, int chapter, int verse) const
{
    QList<CommentaryEntry> out;
    for (const CommentaryCompactIndex &index : _data.commentaries)
        out.append(index.entriesAt(bookName, chapter, verse));
    return out;
}

QList<CommentaryEntry> BibleStudyStore::getCommentariesForRange(const QString &bookName, std::optional<int> chapter) const
{
    QList<CommentaryEntry> out;
    for (const CommentaryCompactIndex &index : _data.commentaries) {
        const CommentaryCompactIndex::Chapters *book = index.chaptersOf(bookName);
        if (!book)
            continue;
        for (const auto &[chapterKey, verses] : *book) {
            bool isNumber = false;
            const int chapterNumber = chapterKey.toInt(&isNumber);
            // Without a chapter the whole book is read; keys that are not numbers are skipped.
            if (!isNumber || (chapter && *chapter != chapterNumber))
                continue;
            for (const auto &[verseKey, remarks] : verses) {
                const int verseNumber = verseKey.toInt();
                // Numbering starts at 1 again for each verse. Four remarks on one verse and five
                // on the next give entries 1 to 4, then 1 and 2, where the limit of 6 ends the
                // search.
                int number = 0;
                for (const CommentaryCompactEntry &remark : remarks) {
                    out.push_back(index.entryOf(bookName, chapterNumber, verseNumber, ++number, remark));
                    if (out.size() >= kCommentaryRangeLimit)
                        return out;
                }
            }
        }
    }
    return out;
}

} // namespace lectorio
