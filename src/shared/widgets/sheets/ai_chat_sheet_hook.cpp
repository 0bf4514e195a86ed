/*
 * Keeps one closer for the whole process, which the setter replaces and the close call runs.
 */
#include "shared/widgets/sheets/ai_chat_sheet_hook.h"

namespace lectorio {
namespace {

AiChatSheetCloser &installedAiChatSheetCloser()
{
    static AiChatSheetCloser closer;
    return closer;
}

} // namespace

void setCloseAiChatSheetIfOpen(AiChatSheetCloser closer) { installedAiChatSheetCloser() = std::move(closer); }

void closeAiChatSheetIfOpen(QWidget *view)
{
    // Calling an empty std::function would throw.
    if (const AiChatSheetCloser &closer = installedAiChatSheetCloser())
        closer(view);
}

} // namespace lectorio
