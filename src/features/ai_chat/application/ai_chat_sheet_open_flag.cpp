/*
 * Holds one process-wide flag and emits changed() only when the value really differs, so repeated
 * calls stay silent.
 */
#include "features/ai_chat/application/ai_chat_sheet_open_flag.h"

namespace lectorio {

AiChatSheetOpenFlag &AiChatSheetOpenFlag::instance()
{
    static AiChatSheetOpenFlag flag;
    return flag;
}

void AiChatSheetOpenFlag::setOpen(bool open)
{
    if (open == _open)
        return;
    _open = open;
    Q_EMIT changed(open);
}

} // namespace lectorio
