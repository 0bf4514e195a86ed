#pragma once

// The reader's ask-the-assistant controls open the assistant's sheet with
// what they know of the verse or the word.

#include "features/verse_sheet/application/verse_assistant_request.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace lectorio {

// Opens the sheet over the window of `context`, if it is still there.
[[nodiscard]] std::function<void(const VerseAssistantRequest &request)> verseAssistantSheetOpener(
    QPointer<QWidget> context);

} // namespace lectorio
