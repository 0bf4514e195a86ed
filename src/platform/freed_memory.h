#pragma once

namespace lectorio {

// Hands the heap's free pages back to the system. Parsing a large file on a
// worker leaves its document's memory free in that worker's heap, where the
// C library keeps it resident; called after such a parse, on the worker.
void returnFreedMemory();

// The same, once the program is next idle: no worker runs and the event loop
// is about to wait. A destination's first paint and loads leave much freed
// behind; called on the main thread at each navigation.
void returnFreedMemoryWhenIdle();

// From now on every block of kLargeBlockBytes or more gets pages of its own,
// handed back to the system as soon as it is freed. Left alone, the C library
// raises that bound to the largest block freed so far (a decoded picture, a
// read file), after which such blocks come from the heap and stay resident
// once freed. Called once, at the start of the program.
void returnLargeBlocksWhenFreed();

inline constexpr long kLargeBlockBytes = 128 * 1024;

} // namespace lectorio
