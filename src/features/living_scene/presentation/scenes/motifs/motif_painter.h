#pragma once

// The one signature of every motif painter, so that a family's header names
// its painters without spelling it again.

namespace lectorio {

struct MotifBrush;

using MotifPaint = void(const MotifBrush &brush);

} // namespace lectorio
