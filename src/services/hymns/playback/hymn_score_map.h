#pragma once

// A hymn's score map ("hymn-scoremap-v1"): where the systems, lyric rows and
// note columns of the engraved score lie, and how the passes of its
// recordings are timed.

#include "services/hymns/playback/hymn_note_roll.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace lectorio {

struct VerseRow {
    double y = 0;
    double h = 0;
    // Where the row's text begins; no verse number is drawn at 0 or less.
    double x = 0;
    std::optional<int> n;

    friend bool operator==(const VerseRow &, const VerseRow &) = default;
};

struct ScoreSystem {
    double y = 0;
    double h = 0;
    double x = 0;
    double w = 0;
    QList<VerseRow> rows;
    // One lyric row that every verse shares (a refrain).
    bool shared = false;

    // The lyric row a verse (from 1) sings on: a shared system's first row;
    // else the row numbered so; else, when no row is numbered, the row at
    // that position.
    [[nodiscard]] std::optional<VerseRow> rowFor(int verse) const;

    friend bool operator==(const ScoreSystem &, const ScoreSystem &) = default;
};

struct NoteHead {
    double x = 0;
    double y = 0;

    friend bool operator==(const NoteHead &, const NoteHead &) = default;
};

struct CursorPoint {
    // Fraction of a pass at which the cursor reaches this column.
    double f = 0;
    double x = 0;
    int sys = 0;
    QList<NoteHead> heads;

    friend bool operator==(const CursorPoint &, const CursorPoint &) = default;
};

struct HymnScoreMap {
    double w = 0;
    double h = 0;
    qint64 durationMs = 0;
    double noteFraction = 1.0;
    std::optional<qint64> passMs;
    QList<qint64> passStarts;
    QList<qint64> timedFor;
    std::optional<qint64> loopMs;
    std::optional<double> bpm;
    double space = 180;
    std::optional<HymnNoteRoll> roll;
    QList<ScoreSystem> systems;
    QList<CursorPoint> cursor;
    double columnWidth = 700;
    std::optional<int> declaredVerseCount;
    std::optional<int> declaredAudioPasses;

    // The declared count when above 0, else the first system's rows when it has any, else 1.
    [[nodiscard]] int verseCount() const;
    // At least one system and one cursor point, on a score and systems of
    // positive size (the fit scale divides by them).
    [[nodiscard]] bool isUsable() const;
    // Whether the pass timing applies to a recording of this length (within 400 ms).
    [[nodiscard]] bool isTimedFor(qint64 audioMs) const;
    // How many passes of the music a recording of this length holds, at least 1.
    [[nodiscard]] int audioPassesFor(qint64 audioMs) const;
    // The fraction reached in the current pass and that pass's number from 1,
    // for a position already clamped to 0..audioMs and passes from audioPassesFor.
    [[nodiscard]] std::pair<double, int> resolvePlayback(int passes, qint64 positionMs, qint64 audioMs) const;
    // The common spacing of evenly spaced pass starts (within 40 ms), else none.
    [[nodiscard]] std::optional<qint64> _evenPeriod() const;

    // The upper median of the steps between neighbouring columns of one system; 700 without any.
    [[nodiscard]] static double _medianColumnWidth(const QList<CursorPoint> &cursor);

    friend bool operator==(const HymnScoreMap &, const HymnScoreMap &) = default;
};

// The one reader of the format: none for a missing, malformed or unreadable
// text; never throws.
[[nodiscard]] std::optional<HymnScoreMap> _parseScoreMap(const std::optional<QString> &text);

} // namespace lectorio
