/*
 * Turns a playback fraction into frames of the note roll. currentPainter gathers the verse, scale,
 * colours and label places into a painter value; paintEvent keeps that value, and onFraction
 * compares a new one with it to skip needless repaints. That comparison goes by object, so
 * syllables, places and colours are cached and replaced only when their inputs change.
 */
#include "features/hymns/presentation/widgets/hymn_note_roll_view.h"

#include "features/hymns/application/hymn_score_fraction.h"

#include <QPainter>

#include <algorithm>

namespace lectorio {
namespace {

constexpr double kTypicalNotePx = 54;
constexpr int kRollMargin = 8;

} // namespace

HymnNoteRollView::HymnNoteRollView(HymnNoteRoll roll, int passMs, HymnScoreFraction *fraction, int verse,
                                   std::optional<double> bpm, QWidget *parent)
    : QWidget(parent), _roll(std::make_shared<const HymnNoteRoll>(std::move(roll))), _passMs(passMs), _verse(verse),
      _bpm(bpm)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFraction(fraction);
}

HymnNoteRollView::~HymnNoteRollView() { _texts.dispose(); }

void HymnNoteRollView::setFraction(HymnScoreFraction *fraction)
{
    followFraction(_fraction, fraction, this, &HymnNoteRollView::onFraction);
    update();
}

void HymnNoteRollView::setVerse(int verse)
{
    if (verse == _verse)
        return;
    _verse = verse;
    update();
}

// Scales time so that a typical note is 54 px wide, whatever the widget's size: a typical length
// of 500 ms gives 0.108 px per ms.
double HymnNoteRollView::pxPerMs() const { return kTypicalNotePx / _typicalNoteMs(*_roll); }

// Plans all verses at once and keeps the largest lane count, so the lyric band has the same height
// in each verse and the rows do not jump when the verse changes. The plan holds until the roll,
// scale or font family changes.
const _LyricPlan &HymnNoteRollView::_planFor(double pxPerMs)
{
    if (_plan && _plan->roll == _roll && _plan->pxPerMs == pxPerMs && _plan->fontFamily == _texts.fontFamily)
        return *_plan;
    _LyricPlan plan{.roll = _roll, .pxPerMs = pxPerMs, .fontFamily = _texts.fontFamily, .places = {}, .lanes = 1};
    for (int verse = 1; verse <= _roll->syllables.size(); ++verse) {
        const QMap<int, QString> syllables = _roll->syllablesFor(verse);
        QList<int> notes;
        QList<double> xs;
        QList<double> widths;
        for (auto it = syllables.cbegin(); it != syllables.cend(); ++it) {
            if (it.key() < 0 || it.key() >= _roll->notes.size())
                continue;
            notes.push_back(it.key());
            xs.push_back(_roll->notes[it.key()].startMs * pxPerMs);
            // Measured in the style of the marked syllable; the colour has no effect on the width.
            widths.push_back(_texts.get(it.value(), Qt::white, 700, 14)->size.width());
        }
        const QList<LyricLabelPlace> placed = placeLyricLabels(xs, widths);
        auto byNote = std::make_shared<QHash<int, LyricLabelPlace>>();
        for (qsizetype i = 0; i < notes.size(); ++i) {
            // Places are matched to notes by position, so skipped keys must be left out of all
            // three lists alike.
            byNote->insert(notes[i], placed[i]);
            plan.lanes = std::max(plan.lanes, placed[i].lane + 1);
        }
        plan.places.insert(verse, std::move(byNote));
    }
    _plan = std::move(plan);
    return *_plan;
}

HymnNoteRollPainter HymnNoteRollView::currentPainter()
{
    // Set before planning, which measures text in this family and checks the cached plan against
    // it.
    _texts.fontFamily = font().family();
    const NoteRollColors colors = NoteRollColors::resolve();
    // Equal colours keep the old object; a new one would look like a change to shouldRepaint.
    if (!_colors || *_colors != colors)
        _colors = std::make_shared<const NoteRollColors>(colors);
    if (!_syllables || _syllablesVerse != _verse) {
        _syllables = std::make_shared<const QMap<int, QString>>(_roll->syllablesFor(_verse));
        _syllablesVerse = _verse;
    }
    const double scale = pxPerMs();
    const _LyricPlan &plan = _planFor(scale);
    // Without a source the roll stands at its start.
    const double fraction = std::clamp(_fraction ? _fraction->value() : 0.0, 0.0, 1.0);
    // The fraction becomes time within the pass: 0.25 of 60000 ms is 15000. A tempo of 120 gives
    // beats of 500 ms; with none, or one not above zero, the typical note length spaces the beat
    // lines.
    return HymnNoteRollPainter{
        .roll = _roll,
        .playheadMs = fraction * _passMs,
        .pxPerMs = scale,
        .beatMs = _bpm && *_bpm > 0 ? 60000.0 / *_bpm : _typicalNoteMs(*_roll),
        .verseSyllables = _syllables,
        .labelPlaces = plan.places.value(_verse),
        .lanes = plan.lanes,
        .colors = _colors,
        .texts = &_texts,
    };
}

void HymnNoteRollView::onFraction()
{
    // Until something has been painted there is nothing to compare with, so an update is
    // requested.
    if (_painted && !currentPainter().shouldRepaint(*_painted))
        return;
    update();
}

void HymnNoteRollView::paintEvent(QPaintEvent *)
{
    // Kept as the frame that onFraction compares with.
    _painted = currentPainter();
    ++_paints;
    QPainter painter(this);
    painter.translate(kRollMargin, kRollMargin);
    _painted->paint(painter, QSizeF(width() - 2 * kRollMargin, height() - 2 * kRollMargin));
}

} // namespace lectorio
