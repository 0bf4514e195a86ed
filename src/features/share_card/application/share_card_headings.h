#pragma once

#include <QString>

namespace lectorio {

// The verse text without its heading (a psalm's bracketed superscription),
// trimmed; translations that keep headings apart come back only trimmed.
[[nodiscard]] QString stripShareCardHeading(const QString &text, const QString &bookId, int chapter,
                                            const QString &translationId, int verse);

} // namespace lectorio
