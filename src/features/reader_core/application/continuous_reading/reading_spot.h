#pragma once

// Where the reader is in the text, kept across a change that re-flows it
// (another translation, another column width): the verse at the viewport's
// top and how far into it, or the distance below the chapter's start while
// the viewport shows what stands above its first verse.

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

// A laid-out verse: its height and the offset that brings its top to the viewport's top.
struct MountedVerseTop {
    double height = 0.0;
    double top = 0.0;
    int verse = 0;
};

struct ReadingSpot {
    QString bookId;
    int chapter = 0;
    int verse = 0;
    // Between the verse's top and the viewport's top.
    double into = 0.0;
    // The verse's height at capture, none when it had none.
    std::optional<double> extent;
    // Set only when the viewport's top lay at or above the chapter's first verse.
    std::optional<double> pastTop;

    // The same proportion of a new extent; the distance itself without one.
    [[nodiscard]] double intoFor(std::optional<double> newExtent) const;

    friend bool operator==(const ReadingSpot &, const ReadingSpot &) = default;
};

// Within this much of a verse's top the viewport counts as on it.
inline constexpr double kSpotCaptureTolerance = 4.0;

// `tops` sorted by verse; `chapterStart` the offset where the chapter's text
// begins (0 for the loaded chapter), none when unknown. None at the very top
// of the loaded chapter or without laid-out verses.
[[nodiscard]] std::optional<ReadingSpot> captureReadingSpot(const QString &bookId, int chapter, bool loadedChapter,
                                                            const QList<MountedVerseTop> &tops, double offset,
                                                            std::optional<double> chapterStart);

// The extent of the verse at `at`: to the next verse that starts lower, else
// its own height; none when it has neither.
[[nodiscard]] std::optional<double> verseExtentAt(const QList<MountedVerseTop> &tops, qsizetype at);

// The offset that shows the spot again over the new tops; none while its verse is not laid out.
[[nodiscard]] std::optional<double> restoredSpotOffset(const ReadingSpot &spot, const QList<MountedVerseTop> &tops);

} // namespace lectorio

namespace lectorio {

// A reading spot held across a translation switch while the new text lays out.
struct TranslationSwitchHold {
    struct MovedAnchor {
        QString bookId;
        int fromChapter = 0;
        int toChapter = 0;
    };

    std::optional<ReadingSpot> spot;
    bool restoreScheduled = false;
    // The text was shown again after the first restoring jump.
    bool revealed = false;
    // Raised for every scheduled restore, so older passes stop.
    quint64 generation = 0;
    // The route had to move to the spot's chapter.
    std::optional<MovedAnchor> movedAnchor;

    [[nodiscard]] bool veiled() const { return spot && !revealed; }
};

} // namespace lectorio
