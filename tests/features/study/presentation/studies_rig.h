#pragma once

// The studies tab over a loaded study store (the five KJV studies, or none)
// in a shown window, with a router that knows the routes its cards and
// pickers open.

#include "features/study/presentation/screens/read_screen.h"
#include "shared/navigation/router.h"
#include "shared/state/bottom_nav_visibility_store.h"
#include "shared/widgets/controls/passage_picker_parts.h"
#include "features/study/studies_fixture.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace lectorio::test {

struct StudiesRig {
    StudiesRig(QSize windowSize, bool withStudies);
    ~StudiesRig();

    [[nodiscard]] BibleStudyStore &store();
    // Builds the tab in the window and waits until it is shown.
    ReadScreen &openTab();

    std::optional<StudiesFixture> fixture;
    std::optional<StudyStoreHarness> empty;
    std::unique_ptr<Router> router;
    BottomNavVisibilityStore visibility;
    QWidget window;
    ReadScreen *screen = nullptr;
};

// Shown and not covered: a tap lands on it.
[[nodiscard]] inline bool tappable(QWidget *widget)
{
    return widget && widget->isVisible() && !widget->visibleRegion().isEmpty();
}

// The chip with that label, if any.
[[nodiscard]] inline PickerChip *chipLabelled(const QList<PickerChip *> &chips, const QString &label)
{
    for (PickerChip *chip : chips)
        if (chip->label() == label)
            return chip;
    return nullptr;
}

// Clicks the "Studies" entry of a booted window's rail: the tab once shown, or none.
[[nodiscard]] ReadScreen *openStudiesFromRail(QWidget &window);

// A shown widget of that kind inside the window, if any.
template <typename Shown> Shown *shownIn(QWidget &window)
{
    for (Shown *widget : window.findChildren<Shown *>())
        if (widget->isVisible())
            return widget;
    return nullptr;
}

} // namespace lectorio::test
