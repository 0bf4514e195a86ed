#pragma once

#include <QObject>

namespace lectorio {

// Where the welcome carousel was left, for as long as the app runs: the
// screen comes back to that page and theme-grid offset after a detour.
class WelcomeCarouselMemory final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    int page = 0;
    double themeScrollOffset = 0.0;
    // The theme grid's teaser has run, or the user dragged the grid.
    bool themeTeased = false;

    // Back to the first page, the grid's top and an untried teaser.
    void reset()
    {
        page = 0;
        themeScrollOffset = 0.0;
        themeTeased = false;
    }
};

} // namespace lectorio
