#pragma once

// The reader's ask-the-assistant controls open the assistant's sheet with
// what they know of the verse or the word.

#include "features/verse_sheet/application/verse_assistant_request.h"
#include "models/ai_chat/screen_chat_context.h"

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

// Opens the sheet over the window of `context`, if it is still there.
[[nodiscard]] std::function<void(const VerseAssistantRequest &request)> verseAssistantSheetOpener(
    QPointer<QWidget> context);

// The assistant's sheet the openers show with the first question and what it
// is about, completing when it closes; handed in by the composition root.
// Unset, the openers open none.
using VerseAssistantSheet =
    std::function<QCoro::Task<>(QPointer<QWidget> context, QString prompt, ScreenChatContext screen)>;
void setVerseAssistantSheet(VerseAssistantSheet show);

} // namespace lectorio
