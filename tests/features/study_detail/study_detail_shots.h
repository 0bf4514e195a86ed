#pragma once

// Screenshots of the study detail over the real boot, taken once the selected
// tabs have filled in, the orbit maps have landed and nothing unfolds.

#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "shared/widgets/controls/segmented_tabs.h"
#include "shared/widgets/effects/animated_height_box.h"
#include "support/booted_window.h"

#include <QTest>
#include <QWidget>

namespace lectorio::test {

[[nodiscard]] inline bool saveStudyDetailShot(QWidget &window, const QString &name)
{
    const auto settled = [&] {
        for (SegmentedTabButton *tab : window.findChildren<SegmentedTabButton *>())
            if (tab->isVisible() && tab->isSelected() && tab->selectionFill() < 1)
                return false;
        for (OrbitMapView *map : window.findChildren<OrbitMapView *>())
            if (map->isVisible() && map->camera().flight())
                return false;
        for (AnimatedHeightBox *box : window.findChildren<AnimatedHeightBox *>())
            if (box->isVisible() && box->isAnimating())
                return false;
        return true;
    };
    return QTest::qWaitFor(settled, 10000) && saveSettledShot(window, name);
}

} // namespace lectorio::test
