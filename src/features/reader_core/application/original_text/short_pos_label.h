#pragma once

#include <QString>

#include <optional>

namespace lectorio {

// "n.", "v.", "adj.", "adv.", "prep.", "conj." of a lexicon entry's
// part-of-speech or morphology code; empty for anything else.
[[nodiscard]] QString shortPosLabel(const std::optional<QString> &code);

} // namespace lectorio
