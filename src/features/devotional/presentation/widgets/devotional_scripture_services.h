#pragma once

// What the devotional Scripture and word steps read and call: the listening
// stores, the reading translation the devotional one follows, the study
// store's installed commentaries, the devotional profile and a clock.

#include "features/listening/presentation/widgets/bible_listening_services.h"
#include "services/devotional/progress/devotional_profile.h"

#include <QString>

#include <functional>

namespace lectorio {

class BibleJsonService;

class AppServices;
class BibleStudyStore;
class DevotionalProfileStore;
class Router;
class TranslationStore;

struct DevotionalScriptureServices {
    BibleListeningServices listening;
    TranslationStore *translations = nullptr;
    BibleStudyStore *study = nullptr;
    DevotionalProfileStore *profile = nullptr;
    // Epoch milliseconds; the system clock when empty.
    std::function<qint64()> now;

    // The reading translation when it covers the whole canon, else "kjv".
    [[nodiscard]] QString translationId() const;
    // "some" without a profile store.
    [[nodiscard]] ScriptureFamiliarity familiarity() const;
    [[nodiscard]] Router *router() const { return listening.router; }
    [[nodiscard]] BibleJsonService *text() const { return listening.text; }
    [[nodiscard]] qint64 nowMs() const;
};

// The container's stores and a router.
[[nodiscard]] DevotionalScriptureServices devotionalScriptureServices(AppServices &services, Router *router);

} // namespace lectorio
