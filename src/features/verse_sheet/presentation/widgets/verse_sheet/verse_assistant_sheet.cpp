/*
 * Keeps one process-wide function that shows the assistant's sheet, and makes openers that turn a
 * verse request into a call of it.
 */
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_assistant_sheet.h"

#include "utils/async.h"

namespace lectorio {
namespace {

VerseAssistantSheet &assistantSheet()
{
    static VerseAssistantSheet show;
    return show;
}

} // namespace

void setVerseAssistantSheet(VerseAssistantSheet show) { assistantSheet() = std::move(show); }

std::function<void(const VerseAssistantRequest &request)> verseAssistantSheetOpener(QPointer<QWidget> context)
{
    return [context](const VerseAssistantRequest &request) {
        // Looked up at each call, so an opener made before the function was set still works.
        const VerseAssistantSheet &show = assistantSheet();
        if (!context || !show)
            return;
        // An empty hint becomes nullopt.
        ScreenChatContext screen{request.label, request.description, request.summary,
                                 request.inputHint.isEmpty() ? std::nullopt : std::optional<QString>(request.inputHint)};
        startDetached(show(context, request.prompt, std::move(screen)));
    };
}

} // namespace lectorio
