#pragma once

// A session's logout (SIGTERM), a closed terminal (SIGHUP) and Ctrl+C in one
// (SIGINT) end the program as Quit does, instead of killing it before it has
// kept the window's place and closed its databases.

#include <functional>

class QObject;

namespace lectorio {

// From now on each of those signals runs `quit` on the event loop, while `context` lives.
void quitOnTerminationSignals(QObject *context, std::function<void()> quit);

} // namespace lectorio
