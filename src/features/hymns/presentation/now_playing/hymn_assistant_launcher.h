#pragma once

// "Ask about this hymn": gathers what the app knows of the playing hymn and
// opens the study assistant with a first question about its history.

#include "models/ai_chat/screen_chat_context.h"
#include "services/hymns/playback/hymn_track.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

// Completes when the assistant sheet closes; opens none when the caller left meanwhile.
QCoro::Task<> askAssistantAboutHymn(QPointer<QWidget> caller, HymnTrack track);

// The assistant's sheet the launcher opens with its first question and the
// hymn's context, completing when it closes; handed in by the composition
// root. Unset, the launcher opens none.
using HymnAssistantSheet =
    std::function<QCoro::Task<>(QPointer<QWidget> caller, QString prompt, ScreenChatContext context)>;
void setHymnAssistantSheet(HymnAssistantSheet show);

} // namespace lectorio
