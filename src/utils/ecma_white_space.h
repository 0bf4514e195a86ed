#pragma once

#include <QString>

namespace lectorio {

// The `\s` of ECMAScript patterns: every Unicode space and line break,
// spelled out for patterns that run without Unicode properties (which would
// also widen `\d` and `\b` beyond ASCII).
[[nodiscard]] inline QString ecmaWhiteSpaceClass()
{
    return QStringLiteral("[\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}"
                          "\\x{205F}\\x{3000}\\x{FEFF}]");
}

} // namespace lectorio
