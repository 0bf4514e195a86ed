#pragma once

#include "features/listening/presentation/widgets/bible_listening_services.h"

namespace lectorio {

class AppServices;
class BibleScreen;
class Router;

// The listening stores of the container, counting the bar's actions through the reader's hooks.
[[nodiscard]] BibleListeningServices readerListening(Router &router, AppServices &services, BibleScreen *reader);

} // namespace lectorio
