/*
 * Registers a callback that passes the caller, prompt and screen context on to the assistant's
 * sheet and returns what the sheet call returns.
 */
#include "bootstrap/hymn_assistant_hooks.h"

#include "features/ai_chat/presentation/widgets/ai_chat_sheet.h"
#include "features/hymns/presentation/now_playing/hymn_assistant_launcher.h"

namespace lectorio {

void attachHymnAssistantHooks()
{
    setHymnAssistantSheet([](QPointer<QWidget> caller, QString prompt, ScreenChatContext context) {
        return showAiChatSheet(std::move(caller), std::move(prompt), std::move(context));
    });
}

} // namespace lectorio
