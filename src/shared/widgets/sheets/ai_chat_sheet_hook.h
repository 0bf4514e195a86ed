#pragma once

// The assistant's `closeAiChatSheetIfOpen`: closes the assistant's bottom
// sheet or fold page when a view standing in it has just navigated, so that
// the target page shows. A hook: the assistant panel installs what closes
// its hosts; until then nothing is closed.

#include <QWidget>

#include <functional>

namespace lectorio {

using AiChatSheetCloser = std::function<void(QWidget *view)>;

// Replaces the installed closer (an empty one: nothing closes).
void setCloseAiChatSheetIfOpen(AiChatSheetCloser closer);

// Runs the installed closer for the view, if there is one.
void closeAiChatSheetIfOpen(QWidget *view);

} // namespace lectorio
