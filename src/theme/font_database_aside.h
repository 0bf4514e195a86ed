#pragma once

namespace lectorio {

// Fills the toolkit's font database (the system's font configuration and
// list) on a pool thread while the start goes on, so that the first text
// measured does not wait for it. Needs the application object.
void fillFontDatabaseAside();

} // namespace lectorio
