#include "features/reader_core/application/original_text/word_parse.h"

namespace lectorio {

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
    return QStringLiteral("Word");
}

bool WordParse::needsLexicon() const
{
    return LexicalGenderLookup::endingTagged(parsed);
}

ParsedMorphology WordParse::shown() const
{
    return LexicalGenderLookup::apply(parsed, lexicalGender);
}

QString WordParse::line() const
{
    return wordParsePosLabel(parsed.pos) + QStringLiteral(" · ") + shown().summary();
}

std::optional<QString> WordParse::genderNote() const
{
    const ParsedMorphology corrected = shown();
    if (corrected.gender == parsed.gender)
        return std::nullopt;
    if (corrected.gender == QLatin1String("Masculine"))
        return QStringLiteral("A masculine noun; its plural takes the feminine-looking \u2011ôt ending.");
    return QStringLiteral("A feminine noun; its plural takes the masculine-looking \u2011îm ending.");
}

WordParse WordParse::withLexicalGender(std::optional<LexicalGender> gender) const
{
    WordParse copy = *this;
    copy.lexicalGender = gender;
    return copy;
}

} // namespace lectorio
