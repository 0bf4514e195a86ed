/*
 * Describes a parsed word in one line: its part of speech, its summary and the meanings of its
 * Hebrew prefixes. The prefixes come from reading the morphology code and the written form side by
 * side. Gender is corrected from the lexicon only when shown, so the parsed value stays available
 * for comparison.
 */
#include "features/reader_core/application/original_text/word_parse.h"

#include <QStringList>

namespace lectorio {
namespace {

// The meaning of an inseparable preposition by its letter.
QString prepositionWord(QChar letter)
{
    switch (letter.unicode()) {
    case 0x05D1: // bet
        return QStringLiteral("in");
    case 0x05DC: // lamed
        return QStringLiteral("to");
    case 0x05DB: // kaf
        return QStringLiteral("like");
    case 0x05DE: // mem
        return QStringLiteral("from");
    default:
        return {};
    }
}

QString hebrewConsonants(const QString &form)
{
    // Vowel points and accents stand between the letters and would shift their positions, so only
    // alef to tav, final forms included, are kept.
    QString letters;
    for (const QChar c : form)
        if (c.unicode() >= 0x05D0 && c.unicode() <= 0x05EA)
            letters.append(c);
    return letters;
}

} // namespace

// Code "HC/Rd/Ncmsa" with a form beginning vav, bet gives "and" and "in the". Codes starting with
// neither H nor A give an empty list.
QStringList hebrewPrefixWords(const QString &code, const QString &form)
{
    if (!code.startsWith(QLatin1Char('H')) && !code.startsWith(QLatin1Char('A')))
        return {};
    // Only the code up to the first space is read. Empty pieces are dropped, so looking at each
    // piece's first character below is valid.
    const QStringList pieces = code.mid(1).section(QLatin1Char(' '), 0, 0).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // The word itself, as the decoder finds it: the last piece of content, else the last that is no suffix.
    qsizetype content = -1;
    qsizetype word = -1;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (QStringLiteral("NVAP").contains(pieces.at(i).at(0)))
            content = i;
        if (pieces.at(i).at(0) != QLatin1Char('S'))
            word = i;
    }
    // With no content piece the word is the last one that is no suffix: in "HR/Sp3ms" the
    // preposition is the word itself, so no prefix is listed.
    if (content < 0)
        content = word;
    // Each prefix is one letter of the word, in order.
    const QString letters = hebrewConsonants(form);
    QStringList words;
    for (qsizetype i = 0; i < content; ++i) {
        const QString &piece = pieces.at(i);
        if (piece.startsWith(QLatin1Char('R'))) {
            // The piece's position picks its letter, so a prefix without a wording here still uses
            // up its place. A form too short yields a null character, which has no meaning and is
            // skipped.
            const QString word = prepositionWord(i < letters.size() ? letters.at(i) : QChar());
            if (!word.isEmpty())
                words << (piece == QLatin1String("Rd") ? word + QStringLiteral(" the") : word);
        } else if (piece == QLatin1String("C")) {
            words << QStringLiteral("and");
        } else if (piece == QLatin1String("Td")) {
            words << QStringLiteral("the");
        }
    }
    return words;
}

QString wordParsePosLabel(MorphPos pos)
{
    switch (pos) {
    case MorphPos::noun:
        return QStringLiteral("Noun");
    case MorphPos::verb:
        return QStringLiteral("Verb");
    case MorphPos::adjective:
        return QStringLiteral("Adjective");
    case MorphPos::article:
        return QStringLiteral("Article");
    case MorphPos::pronoun:
        return QStringLiteral("Pronoun");
    case MorphPos::preposition:
        return QStringLiteral("Preposition");
    case MorphPos::conjunction:
        return QStringLiteral("Conjunction");
    case MorphPos::particle:
        return QStringLiteral("Particle");
    case MorphPos::adverb:
        return QStringLiteral("Adverb");
    case MorphPos::other:
        break;
    }
    // Reached for the kind without a name of its own, so the line never starts empty.
    return QStringLiteral("Word");
}

bool WordParse::needsLexicon() const
{
    return LexicalGenderLookup::endingTagged(parsed);
}

ParsedMorphology WordParse::shown() const
{
    // The stored parse is left as it was; the gender note relies on this to see whether the
    // lexicon changed anything.
    return LexicalGenderLookup::apply(parsed, lexicalGender);
}

QString WordParse::line() const
{
    QString text = wordParsePosLabel(parsed.pos);
    if (const QString summary = shown().summary(); !summary.isEmpty())
        text += QStringLiteral(" · ") + summary;
    const QStringList prefixes = hebrewPrefixWords(code, form);
    // The separator closes one quotation and opens the next, so two prefixes read “and” + “in
    // the”.
    if (!prefixes.isEmpty())
        text += (prefixes.size() == 1 ? QStringLiteral(", with the prefix \u201C") : QStringLiteral(", with the prefixes \u201C"))
                + prefixes.join(QStringLiteral("\u201D + \u201C")) + QStringLiteral("\u201D");
    return text;
}

std::optional<QString> WordParse::genderNote() const
{
    const ParsedMorphology corrected = shown();
    // No note when the lexicon agrees with the ending or no correction was made.
    if (corrected.gender == parsed.gender)
        return std::nullopt;
    if (corrected.gender == QLatin1String("Masculine"))
        return QStringLiteral("A masculine noun; its plural takes the feminine-looking \u2011ôt ending.");
    return QStringLiteral("A feminine noun; its plural takes the masculine-looking \u2011îm ending.");
}

WordParse WordParse::withLexicalGender(std::optional<LexicalGender> gender) const
{
    // Works on a copy, so the parse it is called on keeps its own gender.
    WordParse copy = *this;
    copy.lexicalGender = gender;
    return copy;
}

} // namespace lectorio
