/*
 * Words a card's reference and its shareable text, with the presence of a lexeme choosing between
 * the word-card and verse forms. The copied word text reuses sourceLine(), and the copied verse
 * text reuses referenceLine(), so these parts read the same wherever they appear.
 */
#include "features/share_card/application/share_card_content.h"

namespace lectorio {

namespace {

const QString kShareCardMiddleDot = QStringLiteral(" \u00B7 ");

} // namespace

QString ShareCardLexeme::sourceLine() const
{
    if (strong.isEmpty())
        return source;
    return source.isEmpty() ? strong : strong + kShareCardMiddleDot + source;
}

// Decided by the number's prefix in either case: "H157" and "h157" pass, "G26" and an empty number
// do not.
bool ShareCardLexeme::isHebrew() const { return strong.toUpper().startsWith(QLatin1Char('H')); }

QString ShareCardContent::plainText() const
{
    if (!lexeme)
        return QLatin1Char('"') + text.trimmed() + QLatin1Char('"') + QStringLiteral(" - ") + referenceLine();
    QString first = lexeme->lemma;
    if (!lexeme->transliteration.isEmpty())
        first += QStringLiteral(" (") + lexeme->transliteration + QLatin1Char(')');
    // The gloss is preferred and the studied word stands in for it; with both empty the dash is
    // left out too.
    const QString sense = lexeme->gloss.isEmpty() ? lexeme->word : lexeme->gloss;
    if (!sense.isEmpty())
        first += QStringLiteral(" \u2014 ") + sense;
    return first + QLatin1Char('\n') + reference + kShareCardMiddleDot + lexeme->sourceLine();
}

QString ShareCardContent::referenceLine() const
{
    // Word cards append the number, as in "Genesis 22:2 · H157"; verse cards append the
    // translation after a plain space.
    if (lexeme)
        return lexeme->strong.isEmpty() ? reference : reference + kShareCardMiddleDot + lexeme->strong;
    return translation.isEmpty() ? reference : reference + QLatin1Char(' ') + translation;
}

qsizetype ShareCardContent::length() const { return text.trimmed().size(); }

} // namespace lectorio
