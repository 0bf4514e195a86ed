/*
 * Rewrites Roman chapter references in plain text and, separately, cuts long bracketed notes out
 * of it. modernizeReferences runs three steps whose order matters: references with a book name,
 * then references chained behind a converted one, then stray blanks before punctuation. The
 * converters of the first two steps rely on romanValue to decide whether a run of letters is a
 * numeral; when it refuses, the matched text stays as it was. splitEditorialNotes walks its input
 * once and returns prose and notes in reading order.
 */
#include "features/commentaries/application/commentary_prose.h"

#include <QRegularExpression>

namespace lectorio {
namespace {

// Ordinary matching as the patterns were written: \b and \s stay ASCII.
const QRegularExpression &referencePattern()
{
    // Group 1 is the book with its number and dot, 2 the numeral, 3 the verses, 4 the punctuation
    // after a chapter without verses. The closing lookahead keeps a word from matching by its
    // first letters: "Ruth livid" fails because a "d" follows "livi".
    static const QRegularExpression pattern(QStringLiteral(
        "\\b((?:[1-4] )?(?:Gen(?:esis)?|Ex(?:od?|odus)?|Lev(?:it|iticus)?|Num(?:b|bers)?|Deut(?:eronomy)?|Josh(?:ua)?|"
        "Josue|Judg(?:es)?|Ruth|Sam(?:uel)?|Kings?|Chron(?:icles)?|Paral(?:ip|ipomenon)?|Ezra|Neh(?:emiah)?|"
        "Esth(?:er)?|Job|Ps(?:a|al|alm|alms)?|Prov(?:erbs)?|Eccl(?:es|esiastes)?|Ecclus|Cant(?:icles)?|Song|"
        "Wisd(?:om)?|Isa(?:i|iah|ias)?|Is|Esai(?:as)?|Jer(?:em|emiah|emias)?|Lam(?:entations)?|Ezek(?:iel)?|"
        "Ezech(?:iel)?|Dan(?:iel)?|Hos(?:ea)?|Osee|Joel|Amos|Obad(?:iah)?|Jon(?:ah|as)?|Mic(?:ah)?|Nah(?:um)?|"
        "Hab(?:ak|akkuk)?|Zeph(?:aniah)?|Hag(?:gai)?|Zech(?:ariah)?|Zach(?:ariah)?|Mal(?:achi)?|Tob(?:ias)?|Judith|"
        "Mac(?:c|cabees)?|Mach(?:abees)?|Mat(?:t|th|thew)?|Mar(?:k)?|Luke|Joh(?:n)?|Acts|Rom(?:ans)?|"
        "Cor(?:inth|inthians)?|Gal(?:at|atians)?|Eph(?:es|esians)?|Phil(?:ip|ippians)?|Col(?:os|oss|ossians)?|"
        "Thes(?:s|salonians)?|Tim(?:othy)?|Tit(?:us)?|Philem(?:on)?|Heb(?:rews)?|Ja(?:s|m|mes)|Pet(?:er)?|Jude|"
        "Rev(?:el|elation)?|Apoc(?:alypse)?|Chap|Ch)\\.?) ([ivxlcIVXLC]{1,7})(?:\\.? ?(\\d{1,3}(?:[-\u2013\u2014]\\d{1,3})?"
        "(?:,\\s?\\d{1,3}(?:[-\u2013\u2014]\\d{1,3})?)*)\\b|([.,;:]?)(?![A-Za-z0-9]))"));
    return pattern;
}

const QRegularExpression &chainedPattern()
{
    // Group 1 must already be in the "3:15" form, so this finds a follower such as "; iv. 2" only
    // once the reference before it has digits.
    static const QRegularExpression pattern(QStringLiteral(
        "(\\d{1,3}:\\d{1,3}(?:[-\u2013\u2014]\\d{1,3})?(?:, \\d{1,3}(?:[-\u2013\u2014]\\d{1,3})?)*)([;,] ?)"
        "([ivxlcIVXLC]{1,7})\\.? ?(\\d{1,3}(?:[-\u2013\u2014]\\d{1,3})?(?:,\\s?\\d{1,3}(?:[-\u2013\u2014]\\d{1,3})?)*)\\b"));
    return pattern;
}

const QRegularExpression &spaceBeforePunctuation()
{
    static const QRegularExpression pattern(QStringLiteral(
        "(\\d{1,3}:\\d{1,3}(?:[-\u2013\u2014]\\d{1,3})?(?:, \\d{1,3}(?:[-\u2013\u2014]\\d{1,3})?)*) ([.,;:])"));
    return pattern;
}

// Gives every list the single ", " that chainedPattern and spaceBeforePunctuation expect between
// verses; with "15,16" left as it was, they would not see the list as a whole.
QString normalisedVerseList(QString verses)
{
    static const QRegularExpression comma(QStringLiteral("\\s*,\\s*"));
    return verses.replace(comma, QStringLiteral(", "));
}

// Replaces every match through convert, which answers none to leave a match as it was.
template <typename Convert> QString replaceMatches(const QString &text, const QRegularExpression &pattern, Convert convert)
{
    QString out;
    qsizetype last = 0;
    // Matches are taken from the unchanged input and the result is built apart, so a replacement
    // of another length never shifts the offsets still to come.
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(text).mid(last, match.capturedStart() - last);
        out += convert(match).value_or(match.captured());
        last = match.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

std::optional<QString> convertReference(const QRegularExpressionMatch &match)
{
    // The pattern accepts any run of numeral letters, so a word like "civil" gets this far and is
    // turned away here.
    const std::optional<int> chapter = romanValue(match.captured(2));
    if (!chapter)
        return std::nullopt;
    const QString head = match.captured(1) + QLatin1Char(' ') + QString::number(*chapter);
    // "Gen. iii. 15,16" takes the path below and becomes "Gen. 3:15, 16", losing the dot after the
    // numeral. "Gen. iii." has no verses, so its dot is group 4 and is put back: "Gen. 3."
    if (!match.hasCaptured(3))
        return head + match.captured(4);
    return head + QLatin1Char(':') + normalisedVerseList(match.captured(3));
}

std::optional<QString> convertChained(const QRegularExpressionMatch &match)
{
    const std::optional<int> chapter = romanValue(match.captured(3));
    if (!chapter)
        return std::nullopt;
    // Reduces ";", "; ", "," and ", " to the bare mark, so that exactly one blank follows it in
    // the result.
    QString separator = match.captured(2);
    while (separator.endsWith(QLatin1Char(' ')))
        separator.chop(1);
    return match.captured(1) + separator + QLatin1Char(' ') + QString::number(*chapter) + QLatin1Char(':')
           + normalisedVerseList(match.captured(4));
}

int romanDigit(QChar letter)
{
    switch (letter.unicode()) {
    case 'I': return 1;
    case 'V': return 5;
    case 'X': return 10;
    case 'L': return 50;
    case 'C': return 100;
    default: return 0;
    }
}

} // namespace

std::optional<int> romanValue(const QString &numeral)
{
    // Each part of the pattern below is optional, so an empty text would match it and count as 0.
    if (numeral.isEmpty())
        return std::nullopt;
    static const QRegularExpression valid(QStringLiteral("^C?(?:XC|XL|L?X{0,3})(?:IX|IV|V?I{0,3})$"));
    const QString upper = numeral.toUpper();
    if (!valid.match(upper).hasMatch())
        return std::nullopt;
    int total = 0;
    // A digit smaller than its right neighbour is subtracted: XIV gives 10 - 1 + 5 = 14.
    for (qsizetype i = 0; i < upper.size(); ++i) {
        const int value = romanDigit(upper.at(i));
        const bool subtract = i + 1 < upper.size() && romanDigit(upper.at(i + 1)) > value;
        total += subtract ? -value : value;
    }
    return total;
}

QString modernizeReferences(const QString &text)
{
    QString out = replaceMatches(text, referencePattern(), convertReference);
    // One pass cannot convert a whole chain, because matches do not overlap: in "3:15; iv. 2; v.
    // 6" the new "4:2" can lead the next match only in the following pass. Each change uses up a
    // Roman numeral, so the loop ends.
    for (;;) {
        QString next = replaceMatches(out, chainedPattern(), convertChained);
        if (next == out)
            break;
        out = std::move(next);
    }
    return out.replace(spaceBeforePunctuation(), QStringLiteral("\\1\\2"));
}

QList<ProseSegment> splitEditorialNotes(const QString &text)
{
    static const QRegularExpression bracketed(QStringLiteral("\\[[^\\[\\]]+\\]"));
    QList<ProseSegment> segments;
    qsizetype last = 0;
    for (auto it = bracketed.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // The two brackets are not counted. A shorter run is skipped without moving last, so it
        // stays inside the prose around it.
        if (match.capturedLength() - 2 < kEditorialNoteMinLength)
            continue;
        const QString before = text.mid(last, match.capturedStart() - last).trimmed();
        if (!before.isEmpty())
            segments.append({before, false});
        segments.append({match.captured(), true});
        last = match.capturedEnd();
    }
    const QString rest = text.mid(last).trimmed();
    // A text that ends in a note gets no empty segment after it.
    if (!rest.isEmpty() || segments.isEmpty())
        segments.append({rest, false});
    return segments;
}

} // namespace lectorio
