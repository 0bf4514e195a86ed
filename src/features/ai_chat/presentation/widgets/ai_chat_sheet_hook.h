#pragma once

// How a view inside the assistant's sheet or fold page closes that host
// before an in-app page shows: the host marks itself with its close action,
// and a view asks its nearest marked ancestor to close.

#include <QWidget>

#include <functional>

namespace lectorio {

// Marks `host` as an assistant sheet or page closed by `close`; the mark
// goes with the host.
void markAiChatSheetHost(QWidget *host, std::function<void()> close);

// Closes the assistant host that `view` stands in, if any; false when it
// stands in none.
bool closeAiChatSheetIfOpen(QWidget *view);

} // namespace lectorio
