#pragma once

namespace lectorio {

// Hands the assistant's sheet to the verse, range and word sheets' ask buttons.
void attachVerseAssistantHooks();

} // namespace lectorio
