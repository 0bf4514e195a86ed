#pragma once

namespace lectorio {

// Hands the assistant's sheet to the hymns feature's "Ask about this hymn".
void attachHymnAssistantHooks();

} // namespace lectorio
