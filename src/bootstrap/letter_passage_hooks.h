#pragma once

namespace lectorio {

// Hands the studies' passage picker to a letter section's "Link".
void attachLetterPassageHooks();

} // namespace lectorio
