/*
 * Builds the playable board as one scrolling column and turns taps and drops into calls on _model,
 * which keeps the selection, the assignments and the locks. The swatches and rows show what
 * _refresh() copies out of the model, so a change goes to the model first and to the widgets
 * second. A tap on a row and an accepted drop both end in _after(), which reports a misplaced
 * board or announces a solved one. A drag that merely hovers over a row asks the model a question
 * and changes nothing.
 */
#include "features/synthesis/presentation/widgets/devotional_synthesis_game.h"

#include "features/analysis/presentation/widgets/rw_cards.h"
#include "features/devotional/presentation/widgets/devotional_card_scroll.h"
#include "features/synthesis/presentation/widgets/synthesis_game_parts.h"
#include "models/analysis/interpretive_sense_colors.h"
#include "services/audio/quiz_sfx.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr int kSwatchSpacing = 10;

} // namespace

// _inputs is declared before _model, so the model is built from the filled member and not from the
// moved-out parameter. Swapping the two fields in the class would break this.
DevotionalSynthesisGame::DevotionalSynthesisGame(DevotionalSynthesisGameInputs inputs, QWidget *parent)
    : QWidget(parent), _inputs(std::move(inputs)), _model(_inputs.senses, _inputs.passageRef)
{
    setObjectName(QStringLiteral("DevotionalSynthesisGame"));
    auto *page = new QWidget;
    auto *column = paddedColumn(page, QMargins(0, 0, 0, 16), 0);
    column->addWidget(new KitText(
        QStringLiteral("Read how the passage carries several senses, then match each sense to its highlight color."),
        {.font = kitFont(13), .colour = &AppColors::textMuted, .lineHeight = 1.4}));
    column->addSpacing(14);
    // The card tints the passage with interpretiveSenseColor, the same function _refresh() uses
    // for a row's own colour, so a locked row matches its highlight.
    column->addWidget(new RwHighlightCard({.title = _inputs.passageRef,
                                           .text = _inputs.passageText,
                                           .highlights = _inputs.highlights,
                                           .colorFor = interpretiveSenseColor,
                                           .overlap = RwOverlap::carve}));
    column->addSpacing(20);
    column->addWidget(new KitText(QStringLiteral("DRAG A COLOR TO ITS SENSE"),
                                  {.font = kitFont(11, 800, 1.2), .colour = &AppColors::textSecondary, .wrap = false}));
    column->addSpacing(12);

    auto *palette = new QWidget;
    palette->setObjectName(QStringLiteral("SynthesisPalette"));
    auto *swatchRow = flushRow(palette, kSwatchSpacing);
    // The callbacks hold this guarded pointer instead of a bare this, so one that runs after the
    // board is gone does nothing. The drop callback then answers false, and the row ignores the
    // drop.
    QPointer<DevotionalSynthesisGame> self(this);
    for (const quint32 colour : _model.palette()) {
        auto *swatch = new SynthesisPaletteSwatch(colour, [self](quint32 tapped) {
            if (self)
                self->_tapSwatch(tapped);
        });
        _swatches.append(swatch);
        swatchRow->addWidget(swatch);
    }
    swatchRow->addStretch(1);
    column->addWidget(palette);
    column->addSpacing(14);

    for (const DevotionalSenseItem &sense : _model.senses()) {
        auto *row = new SynthesisLabelRow(
            sense.key,
            [self](const QString &key) {
                if (self)
                    self->_tapLabel(key);
            },
            [self](const QString &key, quint32 colour, bool dropped) {
                return self && self->_drop(key, colour, dropped);
            });
        _rows.append(row);
        column->addWidget(row);
        column->addSpacing(10);
    }
    _hint = new KitText(kHint, {.font = kitFont(13, 600), .colour = &AppColors::primary, .lineHeight = 1.4});
    _hint->setObjectName(QStringLiteral("SynthesisHint"));
    column->addSpacing(4);
    column->addWidget(_hint);
    column->addStretch(1);

    auto *outer = flushColumn(this);
    outer->addWidget(devotionalCardScroll(page));
    // Gives the rows their first faces. It has to come after _hint is created, because _refresh()
    // uses it without a null check.
    _refresh();
}

// Returns null when no swatch has this colour.
SynthesisPaletteSwatch *DevotionalSynthesisGame::swatchOf(quint32 colour) const
{
    for (SynthesisPaletteSwatch *swatch : _swatches)
        if (swatch->colour() == colour)
            return swatch;
    return nullptr;
}

SynthesisLabelRow *DevotionalSynthesisGame::rowOf(const QString &key) const
{
    for (SynthesisLabelRow *row : _rows)
        if (row->key() == key)
            return row;
    return nullptr;
}

// The model has the last word: the host's showHint is only an input to its answer, which is asked
// for again on each refresh.
bool DevotionalSynthesisGame::showsHint() const { return _model.showsHint(_inputs.showHint); }

// Choosing a colour yields no check, so this path skips _after() and only redraws.
void DevotionalSynthesisGame::_tapSwatch(quint32 colour)
{
    _model.tapSwatch(colour);
    _refresh();
}

void DevotionalSynthesisGame::_tapLabel(const QString &key) { _after(_model.tapLabel(key)); }

// Serves both stages of a drag. With dropped false it only answers whether the row would take the
// colour; with dropped true it also carries out the drop.
bool DevotionalSynthesisGame::_drop(const QString &key, quint32 colour, bool dropped)
{
    if (!dropped)
        return _model.acceptsDrop(key, colour);
    if (!_model.acceptsDrop(key, colour))
        return false;
    // _after() may run the host's onSolved, which can take the board down, so no member is touched
    // after this call.
    _after(_model.drop(key, colour));
    return true;
}

// No check means there is nothing to announce, an unsolved check shows its message, and a solved
// one plays the sound and tells the host.
void DevotionalSynthesisGame::_after(const std::optional<SynthesisCheck> &check)
{
    // Redraws before anything is announced, so the last move is already visible when the message
    // or the host's reaction comes.
    _refresh();
    if (!check)
        return;
    if (!check->solved()) {
        startDetached(showSnackBar(QPointer<QWidget>(this), check->message()));
        // Looked up after the bar is shown and kept so that solving the board can dismiss it. The
        // QPointer turns null by itself once the bar is deleted.
        _checkBar = SnackBar::shownOver(this);
        return;
    }
    // A solved board no longer says that something is misplaced.
    if (_checkBar)
        _checkBar->dismiss();
    if (_inputs.chime)
        _inputs.chime();
    else
        QuizSfx::instance().play(QuizSound::correct);
    // A copy: the host may take the board down while it is told.
    if (const std::function<void()> onSolved = _inputs.onSolved)
        onSolved();
}

void DevotionalSynthesisGame::_refresh()
{
    for (SynthesisPaletteSwatch *swatch : _swatches)
        swatch->setState(_model.selected() == swatch->colour(), _model.isUsed(swatch->colour()));
    // Matches rows to senses by key, not by position. The face carries both the sense's own colour
    // and the one the player assigned, and the row picks which to paint.
    for (SynthesisLabelRow *row : _rows)
        for (const DevotionalSenseItem &sense : _model.senses())
            if (sense.key == row->key())
                row->setFace({.label = sense.label,
                              .percent = sense.percent,
                              .senseColour = interpretiveSenseColor(sense.key),
                              .assigned = _model.assignedTo(sense.key),
                              .locked = _model.isLocked(sense.key)});
    _hint->setVisible(showsHint());
}

} // namespace lectorio
