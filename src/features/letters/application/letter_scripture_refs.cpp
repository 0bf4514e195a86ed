/*
 * Writes passages as display text and narrows lists of references. One formatter takes a reference
 * whose verses and end may be absent; the other takes a single-chapter passage that has a start
 * verse, and each uses its own book-name helper. Both list functions keep the order they are
 * given.
 */
#include "features/letters/application/letter_scripture_refs.h"

#include "utils/book_name_format.h"

#include <QSet>
#include <QStringList>

namespace lectorio {

namespace {

// An absent number becomes empty text, which no number yields, so the key below tells a missing
// verse from verse 0.
QString letterRefNumberText(const std::optional<int> &value) { return value ? QString::number(*value) : QString(); }

} // namespace

QString formatScriptureRef(const LetterScriptureRef &ref)
{
    const QString book = formatBookName(ref.bookId);
    QString start = book + QLatin1Char(' ') + QString::number(ref.chapterStart);
    if (ref.verseStart)
        start += QLatin1Char(':') + QString::number(*ref.verseStart);
    const int endChapter = ref.chapterEnd.value_or(ref.chapterStart);
    // An end that repeats the start adds nothing: 3:16 to 3:16 stays "3:16", while 3:16 to 3:18
    // goes on to "3:16–18".
    if (!ref.verseEnd || (endChapter == ref.chapterStart && ref.verseEnd == ref.verseStart))
        return start;
    if (endChapter == ref.chapterStart)
        return start + QChar(0x2013) + QString::number(*ref.verseEnd);
    return start + QStringLiteral(" \u2013 ") + book + QLatin1Char(' ') + QString::number(endChapter) + QLatin1Char(':') +
           QString::number(*ref.verseEnd);
}

QList<LetterScriptureRef> dedupeLetterRefs(const QList<LetterScriptureRef> &refs)
{
    QList<LetterScriptureRef> kept;
    QSet<QString> seen;
    for (const LetterScriptureRef &ref : refs) {
        // Book b, chapter 3, verse 16 without an end gives "b|3|16||". The section id is not in
        // the key, so a passage cited in two sections survives only with the first one's section;
        // pick a section's references before removing duplicates if both must show it.
        const QString key = QStringList{ref.bookId, QString::number(ref.chapterStart), letterRefNumberText(ref.verseStart),
                                        letterRefNumberText(ref.chapterEnd), letterRefNumberText(ref.verseEnd)}
                                .join(QLatin1Char('|'));
        if (seen.contains(key))
            continue;
        seen.insert(key);
        kept.append(ref);
    }
    return kept;
}

QList<LetterScriptureRef> letterRefsOfSection(const QList<LetterScriptureRef> &refs, const QString &sectionId)
{
    QList<LetterScriptureRef> matching;
    for (const LetterScriptureRef &ref : refs)
        if (ref.sectionId == sectionId)
            matching.append(ref);
    return matching;
}

QString letterLinkPassageText(const QString &bookId, int chapter, int verseStart, std::optional<int> verseEnd)
{
    QString text = capitalizedBookName(bookId) + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') +
                   QString::number(verseStart);
    if (verseEnd && *verseEnd != verseStart)
        text += QChar(0x2013) + QString::number(*verseEnd);
    return text;
}

} // namespace lectorio
