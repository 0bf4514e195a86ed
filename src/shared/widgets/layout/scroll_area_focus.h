#pragma once

// Scrolling regions are no controls: Tab passes over a page's or a list's scroll area to the
// controls it holds, and a click in it still gives it the keys that scroll it. Text fields and
// item views that scroll keep their own Tab stop. A control Tab reaches is scrolled into view in
// every scroll area holding it, also when Tab came to it from outside them, as from the rail.

namespace lectorio {

// Installs the rules for every scroll area polished from now on; once is enough.
void keepScrollRegionsOutOfTabOrder();

} // namespace lectorio
