#pragma once

class QScrollArea;

namespace lectorio {

// A part of the area's page that grows gets its room in the same turn. Left to
// the event loop, each level above it is laid out a turn after the one below,
// in the size it had, and the area sizes the page last: for those turns the
// parts above are squeezed under the user's pointer.
void growPageInPlace(QScrollArea &scroll);

} // namespace lectorio
