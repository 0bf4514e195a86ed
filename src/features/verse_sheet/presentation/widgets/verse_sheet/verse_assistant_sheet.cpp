#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_assistant_sheet.h"

#include "features/ai_chat/presentation/widgets/ai_chat_sheet.h"
#include "utils/async.h"

namespace lectorio {

std::function<void(const VerseAssistantRequest &request)> verseAssistantSheetOpener(QPointer<QWidget> context)
{
    return [context](const VerseAssistantRequest &request) {
        if (!context)
            return;
        ScreenChatContext screen{request.label, request.description, request.summary,
                                 request.inputHint.isEmpty() ? std::nullopt : std::optional<QString>(request.inputHint)};
        startDetached(showAiChatSheet(context, request.prompt, std::move(screen)));
    };
}

} // namespace lectorio
