#pragma once

namespace lectorio {

// Hands the saved letters to the letter library, the collection narration
// removal to the letter storage, and both stores to the local wipe.
void attachLetterDownloadHooks();

} // namespace lectorio
