#pragma once

// The layout marks of a chapter that the reader lays out: paragraph starts,
// poetry verses and their lines, small capitals and quoted speech.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace lectorio {

// A line of poetry starts at this word of the verse (counted from 0).
struct PoeticLine {
    int level = 0;
    int wordIndex = 0;
    friend bool operator==(const PoeticLine &, const PoeticLine &) = default;
};

// Characters start..end-1 of that word of the verse are small capitals.
struct SmallCapsRun {
    int word = 0;
    int start = 0;
    int end = 0;
    friend bool operator==(const SmallCapsRun &, const SmallCapsRun &) = default;
};

// Words start..end-1 of the verse are quoted speech.
struct QuotationRange {
    int start = 0;
    int end = 0;
    friend bool operator==(const QuotationRange &, const QuotationRange &) = default;
};

// verse → marks of one chapter
template <typename T> using VerseMarks = QHash<int, QList<T>>;
// chapter → verse → marks of one book
template <typename T> using ChapterMarks = QHash<int, VerseMarks<T>>;
// book → chapter → verse → marks of one translation
template <typename T> using BookMarks = QHash<QString, ChapterMarks<T>>;

// book → chapter → verse numbers
using ChapterVerseSets = QHash<int, QSet<int>>;
using BookVerseSets = QHash<QString, ChapterVerseSets>;

// The marks of one verse, or a shared empty list: a lookup never allocates.
template <typename T>
[[nodiscard]] const QList<T> &verseMarksIn(const QHash<QString, BookMarks<T>> &store,
                                           const QString &translationId, const QString &bookId,
                                           int chapter, int verse)
{
    static const QList<T> none;
    const auto translation = store.constFind(translationId.toLower());
    if (translation == store.constEnd())
        return none;
    const auto book = translation->constFind(bookId);
    if (book == translation->constEnd())
        return none;
    const auto chapterIt = book->constFind(chapter);
    if (chapterIt == book->constEnd())
        return none;
    const auto verseIt = chapterIt->constFind(verse);
    return verseIt == chapterIt->constEnd() ? none : *verseIt;
}

// "kjv|psalms|23": the lower-cased translation id, the book id, the chapter.
[[nodiscard]] QString chapterMarksKey(const QString &translationId, const QString &bookId, int chapter);

} // namespace lectorio
