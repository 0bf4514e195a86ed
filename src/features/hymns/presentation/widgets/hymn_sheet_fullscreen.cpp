#include "features/hymns/presentation/widgets/hymn_sheet_fullscreen.h"

namespace lectorio {

namespace {

bool &sheetLandscapeUnlocked()
{
    static bool unlocked = false;
    return unlocked;
}

int &sheetFullscreenApplied()
{
    static int applied = 0;
    return applied;
}

} // namespace

HymnSheetFullscreen::HymnSheetFullscreen(QWidget *host, std::function<void()> onChanged)
    : QObject(host), _host(host), _onChanged(std::move(onChanged))
{
}

HymnSheetFullscreen::~HymnSheetFullscreen()
{
    // No rebuild: the host is going.
    if (_fullscreen)
        _apply(_window, false);
}

void HymnSheetFullscreen::setFullscreen(bool on)
{
    if (on == _fullscreen)
        return;
    // A host that is its own window is a bare widget under test: its window is left be.
    if (on && _host)
        _window = _host->window() != _host ? _host->window() : nullptr;
    _apply(_window, on);
    _fullscreen = on;
    if (_onChanged)
        _onChanged();
}

void HymnSheetFullscreen::_apply(QWidget *window, bool on)
{
    ++sheetFullscreenApplied();
    sheetLandscapeUnlocked() = on;
    if (!window)
        return;
    if (on)
        window->showFullScreen();
    else
        window->showNormal();
}

bool HymnSheetFullscreen::phoneLandscapeUnlocked() { return sheetLandscapeUnlocked(); }

int HymnSheetFullscreen::appliedCountForTesting() { return sheetFullscreenApplied(); }

} // namespace lectorio
