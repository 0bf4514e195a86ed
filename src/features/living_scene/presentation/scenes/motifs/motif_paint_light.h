#pragma once

// The light's motifs: the mountain with its summit clouds (and with v 1 its
// bolt), the glory with its wash and shafts, and the lightning, which shares
// the storm's bolt and double flash; v shifts the lightning's flash by 3 s.

namespace lectorio {

struct MotifBrush;

void paintMountain(const MotifBrush &brush);
void paintGlory(const MotifBrush &brush);
void paintLightning(const MotifBrush &brush);

} // namespace lectorio
