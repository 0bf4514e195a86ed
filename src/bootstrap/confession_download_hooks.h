#pragma once

namespace lectorio {

// Hands the confession narration records to the local wipe.
void attachConfessionDownloadHooks();

} // namespace lectorio
