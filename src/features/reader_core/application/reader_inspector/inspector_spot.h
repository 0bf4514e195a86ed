#pragma once

// The reading spot held while the desktop inspector closes and the column
// widens: where it is taken, and each frame's step back to it.

#include "features/reader_core/application/continuous_reading/reading_spot.h"

#include <functional>
#include <optional>

namespace lectorio {

// The first verse starting at the viewport's top or up to half a viewport
// below it is kept by its distance; else the verse the top lies in, by its
// share of that verse's height. None at the very top of the loaded chapter.
[[nodiscard]] std::optional<ReadingSpot> captureInspectorSpot(const QString &bookId, int chapter, bool loadedChapter,
                                                              const QList<MountedVerseTop> &tops, double offset,
                                                              double viewportHeight);

struct InspectorRestoreInput {
    QList<MountedVerseTop> tops;
    // Where the spot's verse is guessed while it is not laid out.
    std::optional<double> estimate;
    double offset = 0.0;
    double minOffset = 0.0;
    double maxOffset = 0.0;
    // The panel's width is still animating.
    bool holdActive = false;
    // More continuous chapters may still be appended below.
    std::function<bool()> moreChaptersComing;
};

struct InspectorRestoreStep {
    std::optional<double> jumpTo;
    bool finished = false;
};

[[nodiscard]] InspectorRestoreStep inspectorRestoreStep(const ReadingSpot &spot, const InspectorRestoreInput &input);

// Across one close of the inspector.
struct InspectorSpotHold {
    static constexpr int kRestoreFrames = 90;

    std::optional<ReadingSpot> spot;
    bool active = false;
    quint64 generation = 0;

    void drop()
    {
        spot.reset();
        active = false;
    }
};

} // namespace lectorio
