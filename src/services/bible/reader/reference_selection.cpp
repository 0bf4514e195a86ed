/*
 * Turns chosen passages and reference types into the labels, colours and flat records an analysis
 * takes. toMultiRefInput relies on passageLabel, which finds the book id and capitalises it
 * through capRefBook; refTypeArgb passes a type's label colour to argbOfTypeColour. None of the
 * functions changes shared state.
 */
#include "services/bible/reader/reference_selection.h"

#include "services/bible/reader/bible_reader_location.h"

#include <QRegularExpression>
#include <QStringList>

namespace lectorio {

QString capRefBook(const QString &bookId)
{
    static const QRegularExpression separators(QStringLiteral("[-_\\s]+"));
    QStringList pieces = bookId.split(separators);
    // A separator at either end leaves an empty piece, which has no first character to raise.
    for (QString &piece : pieces)
        if (!piece.isEmpty())
            piece[0] = piece[0].toUpper();
    return pieces.join(QLatin1Char(' '));
}

QString passageLabel(const BiblePassage &passage)
{
    const BibleReference &ref = passage.reference;
    QString verses = QString::number(ref.verseStart);
    // An end equal to the start is dropped, so the label reads "3:16" and not "3:16-16".
    if (ref.verseEnd && *ref.verseEnd != ref.verseStart)
        verses += QLatin1Char('-') + QString::number(*ref.verseEnd);
    return capRefBook(passageBookId(passage)) + QLatin1Char(' ') + QString::number(ref.chapter) + QLatin1Char(':')
           + verses;
}

MultiRefInput toMultiRefInput(const ReferenceWeightTarget &target)
{
    const BibleReference &ref = target.passage.reference;
    // The end verse is filled in even for a single verse, where it equals the start.
    return MultiRefInput{.label = passageLabel(target.passage),
                         .bookId = passageBookId(target.passage),
                         .chapter = ref.chapter,
                         .verseStart = ref.verseStart,
                         .verseEnd = ref.verseEnd.value_or(ref.verseStart),
                         .type = target.link.type,
                         .text = target.passage.text};
}

QString humanizeRefType(ReferenceType type)
{
    static const QRegularExpression capitals(QStringLiteral("([A-Z])"));
    const QString name = referenceTypeName(type);
    // Works on a copy because replace edits in place; the trim removes the space put before an
    // initial capital.
    const QString spaced = QString(name).replace(capitals, QStringLiteral(" \\1")).trimmed();
    if (spaced.isEmpty())
        return name;
    return spaced.left(1).toUpper() + spaced.mid(1).toLower();
}

std::optional<quint32> refTypeArgb(ReferenceType type) { return argbOfTypeColour(referenceTypeLabel(type).color); }

std::optional<quint32> argbOfTypeColour(QString colour)
{
    if (colour.isEmpty())
        return std::nullopt;
    if (colour.startsWith(QLatin1Char('#')))
        colour.remove(0, 1);
    bool ok = false;
    // "#102030" is read as FF102030. A character that is no hex digit, or a value beyond 32 bits,
    // fails the conversion and gives none.
    const quint32 argb = (QStringLiteral("FF") + colour).toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return argb;
}

QString firstSentence(const QString &text)
{
    // The lookbehind leaves the end mark in the sentence: "Go. Come." gives "Go.". Without white
    // space after a mark, the whole text is returned.
    static const QRegularExpression sentenceEnd(QStringLiteral("(?<=[.!?])\\s+"));
    const QRegularExpressionMatch match = sentenceEnd.match(text);
    return match.hasMatch() ? text.left(match.capturedStart()) : text;
}

} // namespace lectorio
