#pragma once

// The colours of the region scene for each region of the canon, and how far
// a sky colour lies towards its horizon, by which skies blend into the page.

#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/application/scene_description.h"

#include <QList>

namespace lectorio {

struct RegionPalette final {
    Region region = Region::law;
    QList<quint32> sky; // the three middle sky bands, top to bottom
    quint32 horizon = 0;
    quint32 warmInner = 0;
    quint32 warmOuter = 0;
    quint32 haze = 0;
    QList<quint32> farLand; // full colours of each ridge, top to bottom
    QList<quint32> midLand;
    QList<quint32> nearLand;
    double sunX = 215;
    bool withDisc = true;
    double haloRadius = 118;
    double warmRadius = 330;

    // plainFraction of each sky band against the horizon.
    [[nodiscard]] QList<double> skyMidFractions() const;

    friend bool operator==(const RegionPalette &, const RegionPalette &) = default;
};

[[nodiscard]] const RegionPalette &regionPalette(Region region);

// How far colour lies from `from` towards anchor on the channel where they
// differ most, in [0, 1]; 0 when anchor and from are alike.
[[nodiscard]] double plainFraction(quint32 color, quint32 anchor, quint32 from = kScenePaperColor);

} // namespace lectorio
