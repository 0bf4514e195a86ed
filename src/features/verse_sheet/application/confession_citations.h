#pragma once

#include "models/confessions/confession_section.h"

#include <QString>

namespace lectorio {

// The section's citations that cover the verse, each once in order of first
// appearance, joined by "; "; empty when none.
[[nodiscard]] QString matchingConfessionCitations(const ConfessionSection &section, const QString &bookId,
                                                  int chapter, int verse);

} // namespace lectorio
