/*
 * Paints one frame of the roll from plain values and keeps no state between frames. paint derives
 * a layout from the size, then draws in layers: panel, grid, tiles, edge fades, playhead and
 * syllables. Horizontal places come from _x, which measures time from the playhead, and vertical
 * ones from rowTop. The same marked melody note decides where the diamond sits and which syllable
 * is gold.
 */
#include "features/hymns/presentation/widgets/hymn_note_roll_painter.h"

#include "features/hymns/presentation/widgets/note_roll_text_cache.h"
#include "features/hymns/presentation/widgets/score_diamond.h"
#include "shared/widgets/effects/blurred_shape.h"
#include "shared/widgets/effects/box_shadow.h"
#include "theme/colour_blend.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <array>
#include <cmath>

namespace lectorio {
namespace {

constexpr double kRollLeft = 30;
constexpr double kLaneHeight = 20;

const std::array<const char *, 12> kFlatNames{"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};
const std::array<const char *, 12> kSharpNames{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

// The remainder of a negative number is negative in C++, so 12 is added before the second one: -1
// gives 11, not -1.
int pitchClassOf(int pitch) { return ((pitch % 12) + 12) % 12; }

QString rollPitchName(int pitch, bool flats)
{
    return QString::fromLatin1((flats ? kFlatNames : kSharpNames)[std::size_t(pitchClassOf(pitch))]);
}

QColor rollGold() { return QColor::fromRgba(HymnNoteRollPainter::kGold); }

// 1 px grid lines as strips of one path each: filled in one pass, where the raster engine would
// stroke (and hand to its threads) every line on its own.
void addRowLine(QPainterPath &lines, const QRectF &plot, double y)
{
    lines.addRect(QRectF(plot.left(), y - 0.5, plot.width(), 1));
}

// Sixteenth steps: the glow of each step is blurred once and reused.
double rollGlowStep(double value) { return std::round(value * 16.0) / 16.0; }

} // namespace

// Rows count up from the bottom while y grows downwards. With five rows of 20 px starting at 8,
// index 4 is at 8 and index 0 at 88.
double _RollLayout::rowTop(int pitch) const
{
    return rowsTop + (pitchCount - rowOfPitch.value(pitch, 0) - 1) * rowHeight;
}

// With the playhead at x 150, time 2000 and 0.1 px per ms, a note starting at 3000 ms is drawn at
// 250. Earlier times fall to the left of the playhead.
double HymnNoteRollPainter::_x(double ms, const _RollLayout &layout) const
{
    return layout.playheadX + (ms - playheadMs) * pxPerMs;
}

// Height kept free under the plot: 30 px for one lane, 50 for two, and none without syllables.
double HymnNoteRollPainter::_lyricBand() const
{
    return verseSyllables && !verseSyllables->isEmpty() ? lanes * kLaneHeight + 10 : 0;
}

// Gives nothing when the plot is too small or there are no pitches, which also protects the
// division by the pitch count below. The other paint steps rely on this and read the roll
// unchecked.
std::optional<_RollLayout> HymnNoteRollPainter::_layout(const QSizeF &size) const
{
    _RollLayout layout;
    layout.plot = QRectF(QPointF(kRollLeft, 8), QPointF(size.width() - 8, size.height() - _lyricBand() - 8));
    if (layout.plot.width() <= 40 || layout.plot.height() <= 20 || !roll || roll->pitches.isEmpty())
        return std::nullopt;
    layout.pitchCount = int(roll->pitches.size());
    // The row is the position in the pitch list, so the last pitch listed gets the top row.
    for (int i = 0; i < layout.pitchCount; ++i)
        layout.rowOfPitch.insert(roll->pitches[i], i);
    // Rows share the height but stay between 6 and 26 px. Five pitches in 240 px would get 48
    // each, are held to 26, and the 130 px block is then centred with its top at 63.
    layout.rowHeight = std::clamp(layout.plot.height() / layout.pitchCount, 6.0, 26.0);
    layout.rowsTop = (layout.plot.height() - layout.pitchCount * layout.rowHeight) / 2 + 8;
    // Only 30% of the width lies behind the playhead, leaving the larger part for notes still to
    // come.
    layout.playheadX = kRollLeft + 0.3 * layout.plot.width();
    return layout;
}

void HymnNoteRollPainter::paint(QPainter &painter, const QSizeF &size) const
{
    // The steps below use the colours without checking them again.
    if (!colors)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient panel(0, 0, 0, size.height());
    panel.setColorAt(0, colors->backgroundTop);
    panel.setColorAt(1, colors->backgroundBottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(panel);
    painter.drawRoundedRect(QRectF(QPointF(0, 0), size), 12, 12);
    // Without a layout the empty panel is still drawn.
    if (const auto layout = _layout(size)) {
        _paintGrid(painter, *layout);
        painter.save();
        painter.setClipRect(layout->plot.adjusted(-2, -2, 2, 2));
        _paintTiles(painter, *layout);
        painter.restore();
        // The fades must follow the tiles to cover their cut ends, and the playhead comes later so
        // that it lies over both.
        _paintEdgeFades(painter, layout->plot);
        _paintPlayhead(painter, *layout);
        if (_lyricBand() > 0)
            _paintLyrics(painter, *layout, size);
    }
    painter.restore();
}

// Shared data is compared by pointer. An owner has to pass the same objects while their content is
// unchanged, or each frame counts as different.
bool HymnNoteRollPainter::shouldRepaint(const HymnNoteRollPainter &old) const
{
    return playheadMs != old.playheadMs || pxPerMs != old.pxPerMs || roll != old.roll ||
           verseSyllables != old.verseSyllables || labelPlaces != old.labelPlaces || colors != old.colors ||
           lanes != old.lanes;
}

void HymnNoteRollPainter::_paintGrid(QPainter &painter, const _RollLayout &layout) const
{
    const QRectF &plot = layout.plot;
    const double labelSize = std::clamp(0.66 * layout.rowHeight, 7.0, 10.5);
    QPainterPath rowLines;
    QPainterPath octaveRows;
    rowLines.setFillRule(Qt::WindingFill);
    for (int i = 0; i < layout.pitchCount; ++i) {
        const int pitch = roll->pitches[i];
        const double g = layout.rowTop(pitch);
        // Rows of pitch class 0, the C of each octave, get a faint band.
        if (pitchClassOf(pitch) == 0)
            octaveRows.addRect(QRectF(plot.left(), g, plot.width(), layout.rowHeight));
        addRowLine(rowLines, plot, g);
        // Rows thinner than 9 px are too tight for a label each, so every second one is left out,
        // counting from the bottom.
        if ((layout.rowHeight < 9 && i % 2 == 1) || !texts)
            continue;
        const auto label = texts->get(rollPitchName(pitch, roll->prefersFlats), colors->pitchLabel, 600, labelSize);
        label->draw(painter, QPointF(kRollLeft - 6 - label->size.width(),
                                     g + (layout.rowHeight - label->size.height()) / 2));
    }
    const double bottom = layout.rowsTop + layout.pitchCount * layout.rowHeight;
    addRowLine(rowLines, plot, bottom);
    painter.fillPath(octaveRows, withAlpha(colors->grid, 0.1));
    painter.fillPath(rowLines, colors->grid);
    // Both values are divisors in the next step.
    if (beatMs <= 0 || pxPerMs <= 0)
        return;
    QPainterPath beats;
    // Starts at the last beat at or before the left edge, but not before beat 0. With the playhead
    // at x 150 and 2000 ms, the edge at 30 and 0.1 px per ms, the edge is at 800 ms; beats of 500
    // ms start at k = 1, whose x of 0 is then skipped as outside the plot.
    auto k = qint64(std::max(0.0, std::floor((playheadMs - (layout.playheadX - plot.left()) / pxPerMs) / beatMs)));
    for (double x = _x(double(k) * beatMs, layout); x <= plot.right(); x = _x(double(++k) * beatMs, layout))
        if (x >= plot.left())
            beats.addRect(QRectF(x - 0.5, layout.rowsTop, 1, bottom - layout.rowsTop));
    painter.fillPath(beats, withAlpha(colors->grid, 0.2));
}

void HymnNoteRollPainter::_paintTiles(QPainter &painter, const _RollLayout &layout) const
{
    // The melody goes in a second pass so that its tiles lie over the other voices where they
    // cross.
    for (const bool melody : {false, true}) {
        for (const RollNote &note : roll->notes) {
            if ((note.voice == 0) != melody)
                continue;
            const double xs = _x(note.startMs, layout);
            const double xe = _x(note.endMs, layout);
            if (xe < layout.plot.left() - 4 || xs > layout.plot.right() + 4)
                continue;
            const double inset = melody ? 1.5 : 0.2 * layout.rowHeight;
            const double top = layout.rowTop(note.pitch);
            // A pixel is taken off both ends so that repeated notes show a gap, but a very short
            // note keeps a width of 3 px.
            const QRectF tile(QPointF(xs + 1, top + inset),
                              QPointF(std::max(xe - 1, xs + 4), top + layout.rowHeight - inset));
            // The end is exclusive: when one note ends at the moment the next begins, just the
            // next is current.
            const bool current = note.startMs <= playheadMs && playheadMs < note.endMs;
            const bool past = playheadMs >= note.endMs;
            if (melody) {
                _paintMelodyTile(painter, tile, note, past, current);
                continue;
            }
            const QColor fill = current ? lerpColor(colors->otherVoices, rollGold(), 0.7)
                                        : withAlpha(colors->otherVoices, past ? 0.35 : 0.8);
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            painter.drawRoundedRect(tile, 3, 3);
        }
    }
    painter.setBrush(Qt::NoBrush);
}

void HymnNoteRollPainter::_paintMelodyTile(QPainter &painter, const QRectF &tile, const RollNote &note, bool past,
                                           bool current) const
{
    constexpr double kRadius = 4;
    const QColor gold = rollGold();
    if (current) {
        // The glow settles over the note's first 260 ms. At the start it reaches 5 px out with a
        // blur of 12 and an alpha of 0.85; halfway it is 3.5, 9.5 and 0.7; from then on it shrinks
        // to 2, 7 and 0.55.
        const double t = rollGlowStep(std::clamp((playheadMs - note.startMs) / 260.0, 0.0, 1.0));
        const double grow = 2 + 3 * (1 - t);
        paintBlurredPath(painter, roundedPath(tile.adjusted(-grow, -grow, grow, grow), CornerRadii::all(kRadius + grow)),
                         withAlpha(gold, 0.85 - 0.3 * t), 7 + 5 * (1 - t));
    } else {
        paintBlurredPath(painter, roundedPath(tile.translated(0, 2), CornerRadii::all(kRadius)), QColor::fromRgba(0x66000000), 2);
    }
    QLinearGradient fill(tile.topLeft(), tile.bottomLeft());
    if (current) {
        fill.setColorAt(0, Qt::white);
        fill.setColorAt(1, lerpColor(Qt::white, gold, 0.45));
    } else {
        const double alpha = past ? 0.5 : 1.0;
        fill.setColorAt(0, withAlpha(colors->melodyTop, alpha));
        fill.setColorAt(1, withAlpha(colors->melodyBottom, alpha));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(tile, kRadius, kRadius);
    painter.setBrush(Qt::NoBrush);

    // A light line along the top and a dark one along the bottom make the tile look raised.
    painter.setPen(QPen(withAlpha(Qt::white, past ? 0.25 : 0.7), 1));
    painter.drawLine(QPointF(tile.left() + 3, tile.top() + 1), QPointF(tile.right() - 3, tile.top() + 1));
    painter.setPen(QPen(QColor::fromRgba(0x33000000), 1));
    painter.drawLine(QPointF(tile.left() + 3, tile.bottom() - 0.5), QPointF(tile.right() - 3, tile.bottom() - 0.5));

    if (!texts)
        return;
    const double size = std::clamp(0.62 * tile.height(), 6.5, 11.0);
    const auto name =
        texts->get(rollPitchName(note.pitch, roll->prefersFlats), withAlpha(colors->tileInk, past ? 0.55 : 1.0), 700, size);
    // A name that does not fit is left out rather than cut off.
    if (tile.width() < name->size.width() + 8 || tile.height() < name->size.height())
        return;
    // For a name 10 px wide, tiles from 34 px indent it by 13, those from 18 px by 5, and narrower
    // ones show none.
    const double left = tile.width() >= name->size.width() + 24 ? 13 : 5;
    name->draw(painter, QPointF(tile.left() + left, tile.top() + (tile.height() - name->size.height()) / 2));
}

void HymnNoteRollPainter::_paintEdgeFades(QPainter &painter, const QRectF &plot) const
{
    const QColor edge = colors->backgroundBottom;
    const QColor clear = withAlpha(edge, 0);
    QLinearGradient left(plot.left() - 2, 0, plot.left() + 20, 0);
    left.setColorAt(0, edge);
    left.setColorAt(1, clear);
    // Reaches from 2 px outside the plot, the same margin the tile clip allows, to 20 px inside
    // it.
    painter.fillRect(QRectF(plot.left() - 2, plot.top(), 22, plot.height()), left);
    QLinearGradient right(plot.right() + 2, 0, plot.right() - 20, 0);
    right.setColorAt(0, edge);
    right.setColorAt(1, clear);
    painter.fillRect(QRectF(plot.right() - 20, plot.top(), 22, plot.height()), right);
}

// The latest melody note to have started, even if it has ended, so the mark rests on the old pitch
// through a pause. With notes at 0 to 400 and from 600, the first is still marked at 500. Stopping
// at the first later start relies on notes being sorted by start time.
std::optional<RollNote> HymnNoteRollPainter::_markedMelody() const
{
    std::optional<RollNote> marked;
    if (!roll)
        return marked;
    for (const RollNote &note : roll->notes) {
        if (note.startMs > playheadMs)
            break;
        if (note.voice == 0)
            marked = note;
    }
    return marked;
}

void HymnNoteRollPainter::_paintPlayhead(QPainter &painter, const _RollLayout &layout) const
{
    const QColor gold = rollGold();
    const QPointF top(layout.playheadX, layout.plot.top() - 3);
    const QPointF bottom(layout.playheadX, layout.plot.bottom() + 3);
    paintBlurredLine(painter, top, bottom, 5, withAlpha(gold, 0.5), 4);
    painter.setPen(QPen(gold, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(top, bottom);

    const auto marked = _markedMelody();
    // Before the first melody note there is a playhead line but no diamond.
    if (!marked)
        return;
    const QPointF c(layout.playheadX, layout.rowTop(marked->pitch) + layout.rowHeight / 2);
    // Half the diamond follows the row height within limits: 12 px rows give about 5, while 20 px
    // rows would give 8.4 and are held to 8.
    const double s = std::clamp(0.42 * layout.rowHeight, 4.0, 8.0);
    const QPainterPath diamond = scoreDiamondPath(c, s);
    paintBlurredPath(painter, diamond.translated(1, 1.6), QColor::fromRgba(0x66000000), 2);
    QLinearGradient fill(c - QPointF(s, s), c + QPointF(s, s));
    fill.setColorAt(0, lerpColor(colors->marker, Qt::white, 0.4));
    fill.setColorAt(1, colors->marker);
    QPen outline(gold, 1.3);
    outline.setJoinStyle(Qt::RoundJoin);
    painter.setPen(outline);
    painter.setBrush(fill);
    painter.drawPath(diamond);
    painter.setBrush(Qt::NoBrush);
}

void HymnNoteRollPainter::_paintLyrics(QPainter &painter, const _RollLayout &layout, const QSizeF &size) const
{
    const QRectF &plot = layout.plot;
    // The separator sits 6 px below the plot: at a height of 300 with one lane, the plot ends at
    // 262 and this line is at 268.
    const double b = size.height() - (lanes * kLaneHeight + 10) - 2;
    QPainterPath separator;
    addRowLine(separator, plot, b);
    painter.fillPath(separator, colors->grid);
    painter.save();
    painter.setClipRect(QRectF(QPointF(plot.left(), b), QPointF(plot.right(), size.height() - 4)));
    const auto marked = _markedMelody();
    for (auto it = verseSyllables->cbegin(); it != verseSyllables->cend(); ++it) {
        // Syllables are keyed by note index, and a key outside the note list is passed over.
        if (it.key() < 0 || it.key() >= roll->notes.size() || !texts)
            continue;
        const RollNote &note = roll->notes[it.key()];
        const double x = _x(note.startMs, layout) + 2;
        // A note without a planned place falls back to the default one.
        const LyricLabelPlace place = labelPlaces ? labelPlaces->value(it.key()) : LyricLabelPlace{};
        const double tx = x + place.shift;
        // The label's width is not known yet, so text starting up to 200 px left of the plot is
        // still drawn and clipped.
        if (tx > plot.right() || tx < plot.left() - 200)
            continue;
        const bool isMarked = marked && *marked == note;
        // The marked label is larger and bolder. The view measures labels in this style when it
        // plans their places, so marking one does not need more room than was planned.
        const auto label = isMarked ? texts->get(it.value(), rollGold(), 700, 14)
                                    : texts->get(it.value(), withAlpha(colors->lyric, playheadMs < note.endMs ? 1.0 : 0.5),
                                                 500, 12.5);
        const double laneTop = b + 4 + place.lane * kLaneHeight;
        // A label in a lower lane gets a thin stem from the separator, drawn at the note's own
        // start rather than at the shifted text.
        if (place.lane >= 1) {
            painter.setPen(QPen(withAlpha(colors->lyric, 0.28), 1));
            painter.drawLine(QPointF(x - 2, b + 1), QPointF(x - 2, laneTop + 3));
        }
        label->draw(painter, QPointF(tx, laneTop + (kLaneHeight - label->size.height()) / 2));
    }
    painter.restore();
}

} // namespace lectorio
