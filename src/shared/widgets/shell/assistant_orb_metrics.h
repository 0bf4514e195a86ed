#pragma once

// Where the assistant's launcher orb stands in the narrow layout, for the
// pages that keep its corner free.

namespace lectorio {

struct AssistantOrbMetrics {
    // The orb's disc.
    static constexpr int kDiameter = 46;
    // Its distance from the window's top and right edges.
    static constexpr int kEdge = 12;
    // What a control at the top right of a narrow page leaves free for the orb.
    static constexpr int kTrailingClearance = kEdge + kDiameter + 4;
};

} // namespace lectorio
