/*
 * Cuts a long summary and appends how many UTF-16 units were dropped: 6010 units keep 6000 and
 * report 10.
 */
#include "models/ai_chat/screen_chat_context.h"

namespace lectorio {

QString ScreenChatContext::trimmedSummary() const
{
    if (summary.size() <= kMaxSummaryLength)
        return summary;
    return summary.left(kMaxSummaryLength) + QStringLiteral("\n\n[truncated \u2014 ") +
           QString::number(summary.size() - kMaxSummaryLength) + QStringLiteral(" more chars]");
}

} // namespace lectorio
