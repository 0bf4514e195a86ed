#pragma once

namespace lectorio {

// Hands the plates feature's full-screen viewer to the trivia journey's plate source.
void attachPlateViewerHooks();

} // namespace lectorio
