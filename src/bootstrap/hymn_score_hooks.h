#pragma once

namespace lectorio {

// Hands the hymns feature's score loading, score cache and single downloads
// to the player, the hymnal services, the hymn library and the library wipe.
// Setting them again replaces them.
void attachHymnScoreHooks();

} // namespace lectorio
