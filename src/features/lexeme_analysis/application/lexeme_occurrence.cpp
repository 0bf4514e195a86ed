/*
 * Picks out the tokens that matchIndexes marks and gathers their morphology codes, first raw and
 * then in readable form. Each method builds on the one before and works afresh on every call.
 */
#include "features/lexeme_analysis/application/lexeme_occurrence.h"

#include "services/lexicon/morphology_decoder.h"

namespace lectorio {

QString LexemeOccurrence::reference() const { return QString::number(chapter) + QLatin1Char(':') + QString::number(verse); }

QList<LexemeToken> LexemeOccurrence::matches() const
{
    QList<LexemeToken> matched;
    // An index outside the token list is skipped, so the result can be shorter than matchIndexes.
    for (const int index : matchIndexes)
        if (index >= 0 && index < tokens.size())
            matched.push_back(tokens.at(index));
    return matched;
}

QStringList LexemeOccurrence::rawParsingCodes() const
{
    QStringList codes;
    for (const LexemeToken &token : matches())
        if (!token.morph.isEmpty() && !codes.contains(token.morph))
            codes << token.morph;
    return codes;
}

QStringList LexemeOccurrence::parsingCodes() const
{
    QStringList codes;
    for (const QString &code : rawParsingCodes()) {
        const ParsedMorphology parsed = MorphologyDecoder::decode(code);
        const QString shown = parsed.pos == MorphPos::other && parsed.kind.isEmpty() ? code : parsed.summary();
        // Different codes can share a summary, so duplicates are removed again here, after the raw
        // codes were already made distinct.
        if (!shown.isEmpty() && !codes.contains(shown))
            codes << shown;
    }
    return codes;
}

} // namespace lectorio
