#pragma once

// Scrolling regions are no controls: Tab passes over a page's or a list's scroll area to the
// controls it holds, and a click in it still gives it the keys that scroll it. Text fields and
// item views that scroll keep their own Tab stop.

namespace lectorio {

// Installs the rule for every scroll area polished from now on; once is enough.
void keepScrollRegionsOutOfTabOrder();

} // namespace lectorio
