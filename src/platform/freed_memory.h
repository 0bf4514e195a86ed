#pragma once

namespace lectorio {

// Hands the heap's free pages back to the system. Parsing a large file on a
// worker leaves its document's memory free in that worker's heap, where the
// C library keeps it resident; called after such a parse, on the worker.
void returnFreedMemory();

} // namespace lectorio
