/*
 * Holds the passage picker's rules as functions without state: each takes the current pick and
 * returns a new selection or a text. The two label functions share versePart, so a range looks the
 * same in both.
 */
#include "services/study/passage_pick.h"

#include <QStringList>

namespace lectorio {

namespace {

const QString kEnDash = QStringLiteral("\u2013");

QString versePart(int first, std::optional<int> last)
{
    const QString start = QLatin1Char(':') + QString::number(first);
    if (!last || *last == first)
        return start;
    return start + kEnDash + QString::number(*last);
}

} // namespace

VerseSelection tapVerse(const VerseSelection &selection, int verse)
{
    // Past this test the selection is a single verse, so first holds a value below.
    if (selection.isEmpty() || selection.isRange())
        return {verse, verse};
    const int single = *selection.first;
    if (verse == single)
        return {};
    // The earlier verse goes first whichever was tapped first: 5 then 3 gives 3 to 5.
    if (verse < single)
        return {verse, single};
    return {single, verse};
}

QString verseSelectionHint(const VerseSelection &selection)
{
    if (selection.isEmpty())
        return QStringLiteral("Tap a verse, then a second to extend the range.");
    if (!selection.isRange())
        return QStringLiteral("Single verse \u2014 tap another to make a range.");
    return QStringLiteral("Range selected. Tap any verse to reset.");
}

QString formatPassageRangeLabel(const std::optional<QString> &bookName, std::optional<int> chapter,
                                std::optional<int> firstVerse, std::optional<int> lastVerse)
{
    const QString book = bookName.value_or(QString());
    const QString chapterText = chapter ? QString::number(*chapter) : QString();
    const QString head = book + QLatin1Char(' ') + chapterText;
    // Trimming removes the blank left over when the book or the chapter is missing.
    if (!firstVerse)
        return head.trimmed();
    return head + versePart(*firstVerse, lastVerse.value_or(*firstVerse));
}

QString passagePickerCrumb(const std::optional<QString> &bookName, std::optional<int> chapter,
                           std::optional<int> firstVerse, std::optional<int> lastVerse)
{
    QStringList parts;
    if (bookName && !bookName->isEmpty())
        parts.append(*bookName);
    // Chapter and verses form one part, so no blank is put before the colon. Without a chapter the
    // verses are left out too.
    if (chapter)
        parts.append(QString::number(*chapter) + (firstVerse ? versePart(*firstVerse, lastVerse) : QString()));
    return parts.join(QLatin1Char(' '));
}

QString compactBookLabel(const BibleBookMeta &book)
{
    const QString abbreviation = book.abbreviation.trimmed();
    if (abbreviation.isEmpty())
        return book.name.left(3);
    const qsizetype blank = abbreviation.indexOf(QLatin1Char(' '));
    // A blank after one or two characters marks a short prefix, which is kept with two letters of
    // the rest: "II Sam" becomes "IISa". A later blank falls through to the first four characters.
    if (blank == 1 || blank == 2)
        return abbreviation.left(blank) + abbreviation.mid(blank + 1, 2);
    return abbreviation.left(4);
}

} // namespace lectorio
