/*
 * Registers a callback that opens the AI chat sheet, moving the caller's widget, prompt and screen
 * context through and returning its result.
 */
#include "bootstrap/verse_assistant_hooks.h"

#include "features/ai_chat/presentation/widgets/ai_chat_sheet.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_assistant_sheet.h"

namespace lectorio {

void attachVerseAssistantHooks()
{
    setVerseAssistantSheet([](QPointer<QWidget> context, QString prompt, ScreenChatContext screen) {
        return showAiChatSheet(std::move(context), std::move(prompt), std::move(screen));
    });
}

} // namespace lectorio
