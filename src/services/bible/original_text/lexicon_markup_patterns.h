#pragma once

// The patterns of the lexicon markup, compiled once. "\s" is spelt out as
// Unicode white space; "\b" keeps its ASCII meaning.

#include <QRegularExpression>
#include <QString>

namespace lectorio {

// The white space of "\s" in the texts' own patterns, as a class body.
inline const QString kLexiconSpaceClass =
    QStringLiteral("\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}"
                   "\\x{3000}\\x{FEFF}");

// A pattern in which "\s" stands for Unicode white space and "\S" for anything else.
[[nodiscard]] QRegularExpression lexiconPattern(QString pattern,
                                                QRegularExpression::PatternOptions options = {});

} // namespace lectorio
