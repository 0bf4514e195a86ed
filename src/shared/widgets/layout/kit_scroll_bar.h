#pragma once

namespace lectorio {

// The kit's scroll bar: a slim rounded thumb over the page, no arrow buttons
// and no track, as wide as the platform's bar so that layouts keep their room.
// The thumb darkens under the pointer and while it is dragged.
// Every scroll bar of the application takes it before it is first shown. Called once,
// before the application's style sheet is set: the bar is drawn over the plain style.
void installKitScrollBars();

} // namespace lectorio
