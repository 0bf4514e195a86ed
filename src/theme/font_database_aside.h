#pragma once

#include <functional>

namespace lectorio {

// Reads the system's font configuration on a thread of its own; called first
// thing, before the application object exists, so that the reading overlaps
// the rest of the start.
void readFontConfigurationAside();
// Waits for that read: a run that ends before any window does not end the process under it.
void awaitFontConfiguration();

// Fills the toolkit's font database (the system's font configuration and
// list) on a pool thread while the start goes on, so that the first text
// measured does not wait for it, then runs `then` on that thread. Needs the
// application object; waits there for the configuration read above.
void fillFontDatabaseAside(std::function<void()> then = {});

} // namespace lectorio
