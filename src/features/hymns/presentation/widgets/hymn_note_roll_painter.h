#pragma once

// One pass of a hymn tune as a piano roll: a row per pitch, the melody as
// raised tiles with their pitch names, the other voices as flat tiles, a
// fixed gold playhead the notes slide past from right to left, and the
// verse's syllables in one or two lanes underneath.

#include "services/hymns/playback/hymn_note_roll.h"
#include "features/hymns/domain/note_roll_lyric_places.h"
#include "features/hymns/presentation/widgets/note_roll_colors.h"

#include <QHash>
#include <QMap>
#include <QRectF>
#include <QSizeF>

#include <memory>
#include <optional>

class QPainter;

namespace lectorio {

class NoteRollTextCache;

struct _RollLayout {
    QRectF plot;
    double rowHeight = 0;
    double rowsTop = 0;
    double playheadX = 0;
    QHash<int, int> rowOfPitch;
    int pitchCount = 0;

    // The highest pitch is the top row; a pitch not in the roll takes the lowest.
    [[nodiscard]] double rowTop(int pitch) const;
};

struct HymnNoteRollPainter {
    std::shared_ptr<const HymnNoteRoll> roll;
    double playheadMs = 0;
    double pxPerMs = 0.1;
    // 0 or less: no beat lines.
    double beatMs = 0;
    std::shared_ptr<const QMap<int, QString>> verseSyllables;
    std::shared_ptr<const QHash<int, LyricLabelPlace>> labelPlaces;
    int lanes = 1;
    std::shared_ptr<const NoteRollColors> colors;
    NoteRollTextCache *texts = nullptr;

    static constexpr QRgb kGold = 0xFFF0C24D;

    void paint(QPainter &painter, const QSizeF &size) const;
    // Compares the playhead, the scale and the lane count, and the roll,
    // syllables, places and colours by object.
    [[nodiscard]] bool shouldRepaint(const HymnNoteRollPainter &old) const;

    [[nodiscard]] std::optional<RollNote> _markedMelody() const;
    [[nodiscard]] double _x(double ms, const _RollLayout &layout) const;
    [[nodiscard]] std::optional<_RollLayout> _layout(const QSizeF &size) const;
    void _paintGrid(QPainter &painter, const _RollLayout &layout) const;
    void _paintTiles(QPainter &painter, const _RollLayout &layout) const;
    void _paintMelodyTile(QPainter &painter, const QRectF &tile, const RollNote &note, bool past, bool current) const;
    void _paintEdgeFades(QPainter &painter, const QRectF &plot) const;
    void _paintPlayhead(QPainter &painter, const _RollLayout &layout) const;
    void _paintLyrics(QPainter &painter, const _RollLayout &layout, const QSizeF &size) const;
    [[nodiscard]] double _lyricBand() const;
};

} // namespace lectorio
