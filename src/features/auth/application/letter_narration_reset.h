#pragma once

// How account deletion resets the letter narration installer, which sets
// this hook when it exists; without a hook there is nothing to reset.

#include <functional>

namespace lectorio {

void setLetterNarrationReset(std::function<void()> reset);
void resetLetterNarration();

} // namespace lectorio
