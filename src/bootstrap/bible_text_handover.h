#pragma once

namespace lectorio {

class BibleJsonService;

// The process-wide services that read Bible text are handed the one text
// service here, once, before any screen asks them for anything.
void handBibleTextToProcessServices(BibleJsonService &text);

} // namespace lectorio
