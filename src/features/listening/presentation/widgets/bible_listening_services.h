#pragma once

// What the listening views (control bar, now-playing sheet, read-aloud
// page) read and call: the app-wide player and the stores around it, the
// router to change chapter with, the reader's action counter and the
// window's folds.

#include "shared/widgets/shell/foldable_state.h"

#include <QString>

#include <functional>

namespace lectorio {

class AppServices;
class BibleAudioAvailability;
class BibleAudioCursorController;
class BibleJsonService;
class BibleListenStore;
class BottomNavVisibilityStore;
class HymnAudioPlaybackStore;
class LexiconUnderlineStore;
class ReadingModeStore;
class ReadingPreferencesStore;
class Router;

struct BibleListeningServices {
    HymnAudioPlaybackStore *player = nullptr;
    BibleAudioCursorController *cursor = nullptr;
    BibleListenStore *listen = nullptr;
    BibleAudioAvailability *availability = nullptr;
    ReadingModeStore *readingMode = nullptr;
    BottomNavVisibilityStore *bottomNav = nullptr;
    // The reader's word underlines; the caller that shows them fills it in.
    LexiconUnderlineStore *underlines = nullptr;
    ReadingPreferencesStore *reading = nullptr;
    // The text the chapters are read from; always given.
    BibleJsonService *text = nullptr;
    // None: the chapter buttons of the now-playing views stay disabled.
    Router *router = nullptr;
    // A counted reader action ("listen", …); empty counts nothing.
    std::function<void(const QString &action)> countAction;
    // The window's folds; the platform's state when empty.
    std::function<FoldableState()> folds;

    [[nodiscard]] FoldableState foldState() const { return folds ? folds() : foldableState(); }
};

// The container's stores and a router; `underlines` stays empty.
[[nodiscard]] BibleListeningServices bibleListeningServices(AppServices &services, Router *router);

} // namespace lectorio
