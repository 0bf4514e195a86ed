#pragma once

// What the study assistant is told about a playing hymn, and the first
// question it is asked about the hymn's history.

#include "models/ai_chat/screen_chat_context.h"
#include "services/hymns/playback/hymn_track.h"
#include "models/hymns/hymn.h"

#include <QStringList>

#include <optional>

namespace lectorio {

struct HymnAssistantRequest {
    ScreenChatContext context;
    QString prompt;
};

// From the track alone when the hymn is not in the catalogue; topic names in order.
[[nodiscard]] HymnAssistantRequest hymnAssistantRequest(const HymnTrack &track, const std::optional<Hymn> &hymn,
                                                        const QStringList &topicNames);

} // namespace lectorio
