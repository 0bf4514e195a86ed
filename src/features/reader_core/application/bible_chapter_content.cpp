/*
 * Fits a requested book and chapter to what a translation contains, and saves the reading position
 * when its key differs from the last one saved.
 */
#include "features/reader_core/application/bible_chapter_content.h"

#include "platform/preference_store.h"
#include "services/recents/reading_progress_service.h"

#include <QDebug>

#include <algorithm>

namespace lectorio {

std::optional<ChapterPlacement> placeChapter(const BibleIndex &index, const QString &bookId, int chapter)
{
    if (index.books.isEmpty())
        return std::nullopt;
    const auto found = std::find_if(index.books.cbegin(), index.books.cend(),
                                    [&bookId](const BibleBookMeta &book) { return book.id == bookId; });
    // A missing book keeps the requested chapter number, clamped to the first book. Chapter 60 of
    // a 50-chapter book becomes 50; a count of 0 still gives 1.
    const bool missing = found == index.books.cend();
    const BibleBookMeta &book = missing ? index.books.constFirst() : *found;
    return ChapterPlacement{book, std::clamp(chapter, 1, std::max(1, book.chapterCount)), missing};
}

QString readingProgressKey(const QString &translationId, const QString &bookId, int chapter, std::optional<int> verse)
{
    // No verse and verse 0 yield the same key.
    return QStringList{translationId, bookId, QString::number(chapter), QString::number(verse.value_or(0))}.join(
        QLatin1Char(':'));
}

ReadingProgressRecorder::ReadingProgressRecorder(Save save) : _save(std::move(save))
{
    if (!_save)
        _save = [](const QString &bookId, int chapter, const QString &translationId, std::optional<int> verse) {
            ReadingProgressService::instance().save(bookId, chapter, translationId, verse);
        };
}

bool ReadingProgressRecorder::record(const QString &translationId, const QString &bookId, int chapter,
                                     std::optional<int> displayChapter, std::optional<int> targetVerse)
{
    const int shown = displayChapter.value_or(chapter);
    // With chapter 3, display chapter 4 and verse 16, chapter 4 is saved without a verse.
    const std::optional<int> verse = displayChapter ? std::nullopt : targetVerse;
    const QString key = readingProgressKey(translationId, bookId, shown, verse);
    // An empty _lastKey equals no key, so the first call goes on to save.
    if (key == _lastKey)
        return false;
    try {
        _save(bookId, shown, translationId, verse);
    } catch (const PreferenceError &error) {
        qWarning().noquote() << "[ReadingProgress] save failed:" << error.what();
        return false;
    }
    // Set only after a successful save; otherwise the retry would be skipped.
    _lastKey = key;
    return true;
}

} // namespace lectorio
