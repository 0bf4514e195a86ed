/*
 * Holds a single process-wide callback; setting another replaces it, and setting an empty function
 * turns the reset into a no-op.
 */
#include "features/auth/application/letter_narration_reset.h"

namespace lectorio {
namespace {

std::function<void()> &narrationReset()
{
    static std::function<void()> reset;
    return reset;
}

} // namespace

void setLetterNarrationReset(std::function<void()> reset) { narrationReset() = std::move(reset); }

void resetLetterNarration()
{
    if (narrationReset())
        narrationReset()();
}

} // namespace lectorio
