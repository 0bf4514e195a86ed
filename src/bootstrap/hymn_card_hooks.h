#pragma once

namespace lectorio {

// Hands the hymns feature's picker, list card, leading picture and playing
// to a topic's hymns tab and the verse sheet's Hymns tab.
void attachHymnCardHooks();

} // namespace lectorio
