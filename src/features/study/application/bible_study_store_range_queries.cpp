/*
 * Answers commentary lookups from compact indexes that nest remarks under book, chapter and verse.
 * The verse lookup leaves the work to each index and gathers all results, while the range lookup
 * walks the nested maps itself and stops at a fixed limit.
 */
#include "features/study/application/bible_study_store.h"

namespace lectorio {
namespace {

// Counts entries over all indexes together, not per index or per chapter.
constexpr qsizetype kCommentaryRangeLimit = 6;

CommentaryEntry commentaryEntryOf(const CommentaryCompactIndex &index, CommentaryCategory category,
                                  const QString &bookName, int chapter, int verse, int number,
                                  const CommentaryCompactEntry &remark)
{
    return CommentaryEntry{
        .id = QStringLiteral("%1-%2-%3-%4-%5").arg(index.id, bookName).arg(chapter).arg(verse).arg(number),
        .category = category,
        .author = index.author,
        .work = remark.w,
        .text = remark.t,
        .bookName = bookName,
        .chapter = chapter,
        .verse = verse,
        .portraitPath = index.portraitPath,
        .period = index.period,
        .source = index.source,
        .sourceUrl = index.sourceUrl,
    };
}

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
        const CommentaryCategory category = commentaryCategoryFromLabel(index.categoryLabel);
        for (const auto &[chapterKey, verses] : *book) {
            bool isNumber = false;
            const int chapterNumber = chapterKey.toInt(&isNumber);
            // Chapter keys are text, so one that is not a number is skipped. Without a chapter
            // argument every numeric chapter qualifies.
            if (!isNumber || (chapter && *chapter != chapterNumber))
                continue;
            for (const auto &[verseKey, remarks] : verses) {
                const int verseNumber = verseKey.toInt();
                // Starts again for each verse; the pre-increment below makes the first remark
                // number 1.
                int number = 0;
                for (const CommentaryCompactEntry &remark : remarks) {
                    out.push_back(commentaryEntryOf(index, category, bookName, chapterNumber, verseNumber, ++number, remark));
                    // Tested after each append, so the sixth entry ends the whole search and later
                    // verses, chapters and indexes are not visited.
                    if (out.size() >= kCommentaryRangeLimit)
                        return out;
                }
            }
        }
    }
    return out;
}

} // namespace lectorio
