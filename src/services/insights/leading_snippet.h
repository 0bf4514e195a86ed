#pragma once

#include <QString>

namespace lectorio {

// The comment with its white space folded to single spaces, cut after at most
// `max` characters at the last space past half of them (else at `max`),
// ending in "…" when cut.
[[nodiscard]] QString leadingSnippet(const QString &text, int max = 170);

} // namespace lectorio
