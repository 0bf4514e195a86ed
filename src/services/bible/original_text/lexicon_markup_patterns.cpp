/*
 * Spells out "\s" and "\S" as explicit character classes, then compiles the pattern.
 */
#include "services/bible/original_text/lexicon_markup_patterns.h"

namespace lectorio {

QRegularExpression lexiconPattern(QString pattern, QRegularExpression::PatternOptions options)
{
    // The replacement brings its own brackets, so "\s" must not stand inside a class;
    // kLexiconSpaceClass goes there instead.
    pattern.replace(QStringLiteral("\\s"), QLatin1Char('[') + kLexiconSpaceClass + QLatin1Char(']'));
    pattern.replace(QStringLiteral("\\S"), QStringLiteral("[^") + kLexiconSpaceClass + QLatin1Char(']'));
    QRegularExpression compiled(pattern, options);
    compiled.optimize();
    return compiled;
}

} // namespace lectorio
