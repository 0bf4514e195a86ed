/*
 * Cleans commentary text in a fixed order: characters are unified first, then mis-decoded UTF-8 is
 * undone, then patterns are replaced on the result. The later patterns count on the earlier steps,
 * for instance on straight quotes and plain line feeds. mojibakeScore measures the damage before
 * and after decoding, and the decoded text is taken only if it scores lower.
 */
#include "features/commentaries/application/commentary_text_repair.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace lectorio {
namespace {

// Tab, line feed and carriage return are kept. So are 0x80 to 0x9F, which in a misread text stand
// for bytes that repairedEncoding needs for decoding.
bool isDroppedControl(char16_t unit)
{
    return unit <= 0x08 || unit == 0x0B || unit == 0x0C || (unit >= 0x0E && unit <= 0x1F) || unit == 0x7F
           || (unit >= 0x200B && unit <= 0x200D) || unit == 0x2060 || unit == 0xFEFF;
}

// Undoes UTF-8 read as Latin-1; only a text wholly within Latin-1 can be
// turned back into its bytes (toLatin1 would silently make the rest "?").
QString repairedEncoding(const QString &text)
{
    const int before = mojibakeScore(text);
    if (before == 0)
        return text;
    if (std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() > 0xFF; }))
        return text;
    QStringDecoder utf8(QStringDecoder::Utf8);
    // "Ã©" is the bytes C3 A9 and decodes to "é", so the score falls from 1 to 0.
    const QString decoded = utf8.decode(text.toLatin1());
    if (utf8.hasError() && decoded.isEmpty())
        return text;
    // Bytes that are not UTF-8 decode to U+FFFD, which counts as damage itself. A genuine "Â"
    // before a blank therefore scores 1 both ways and the text is kept.
    return mojibakeScore(decoded) < before ? decoded : text;
}

} // namespace

int mojibakeScore(const QString &text)
{
    static const QRegularExpression damage(QStringLiteral("\u00C3|\u00C2|\u00E2\u20AC\u2122|\u00E2\u20AC\u0153|\u00E2\u20AC|\uFFFD"));
    int count = 0;
    for (auto it = damage.globalMatch(text); it.hasNext(); it.next())
        ++count;
    return count;
}

QString sanitizeCommentaryText(const QString &text)
{
    QString out = text;
    // The pair goes first; otherwise each "\r\n" would become two line feeds.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    out.replace(QChar(0x00A0), QLatin1Char(' '));
    // A dash that already had blanks around it now has two on each side, which the later blanks
    // step folds to one.
    for (const char16_t dash : {u'\u2014', u'\u2013', u'\u2015'})
        out.replace(QChar(dash), QStringLiteral(" - "));
    out.replace(QChar(0x201C), QLatin1Char('"')).replace(QChar(0x201D), QLatin1Char('"'));
    out.replace(QChar(0x2018), QLatin1Char('\'')).replace(QChar(0x2019), QLatin1Char('\''));
    out.replace(QChar(0x2026), QStringLiteral("..."));
    out.removeIf([](QChar ch) { return isDroppedControl(ch.unicode()); });
    out = repairedEncoding(out);

    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    static const QRegularExpression frenchNote(
        QStringLiteral("\\s*[-\u2013\u2014:;,._]*\\s*French\\s+Tr\\.?\\s*[-\u2013\u2014:;,._]*\\s*"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lineRuns(QStringLiteral("\n{3,}"));
    // A note's pointer to another note of its work, (See Scofield "Genesis 1:26"),
    // read as words; the blank an importer leaves before the stop after it goes.
    static const QRegularExpression noteLink(
        QStringLiteral("\\(\\s*See\\s+[A-Z][A-Za-z'.]*(?:\\s+[A-Z][A-Za-z'.]*)*\\s+\"([^\"]+)\"\\s*\\)(?:\\s+(?=[.,;:]))?"));
    // Matches straight quotes only, so it depends on the quote replacements above.
    out.replace(noteLink, QStringLiteral("(see the note on \\1)"));
    out.replace(blanks, QStringLiteral(" "));
    // The mark goes together with the whitespace and punctuation on both sides, line breaks
    // included. The one blank put in its place needs no further folding.
    out.replace(frenchNote, QStringLiteral(" "));
    out.replace(lineRuns, QStringLiteral("\n\n"));
    return out.trimmed();
}

} // namespace lectorio
