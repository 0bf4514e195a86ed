#pragma once

// The wedges of the renderings donut: the six most frequent renderings in
// their colours, then one grey wedge for all the others; and the tail of
// those others, one grey row each.

#include "models/word_study/word_rendering_stat.h"

#include <QList>
#include <QtGlobal>
#include <QString>

#include <optional>

namespace lectorio {

struct RenderingWedge {
    QString label;
    int count = 0;
    double fraction = 0; // of all renderings' counts
    quint32 colour = 0;
    bool isOther = false;
    friend bool operator==(const RenderingWedge &, const RenderingWedge &) = default;
};

inline constexpr int kRenderingWedgeSlots = 6;
inline constexpr quint32 kRenderingOtherColour = 0xFF9CA3AF;
inline constexpr double kRenderingWedgeGap = 0.012; // radians

[[nodiscard]] quint32 renderingWedgeColour(int position);
[[nodiscard]] QList<RenderingWedge> buildRenderingWedges(const QList<WordRenderingStat> &renderings);
[[nodiscard]] QList<RenderingWedge> buildTailWedges(const QList<WordRenderingStat> &renderings);
// The arc of a wedge, in radians, leaving the gaps between `wedgeCount` wedges.
[[nodiscard]] double renderingWedgeSweep(double fraction, int wedgeCount);
// The trimmed Strong's number when it can open the lexicon page ("G26", "H430a").
[[nodiscard]] std::optional<QString> renderingsLexiconTarget(const std::optional<QString> &strong);

} // namespace lectorio
