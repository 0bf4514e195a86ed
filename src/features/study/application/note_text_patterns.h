#pragma once

#include <QString>

namespace lectorio {

// The white space of the note editor's patterns: every Unicode space and line
// break, spelled out because the regular expressions here run without
// Unicode properties (which would also widen digits beyond 0-9).
[[nodiscard]] inline QString noteWhiteSpaceClass()
{
    return QStringLiteral("[\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}"
                          "\\x{205F}\\x{3000}\\x{FEFF}]");
}

} // namespace lectorio
