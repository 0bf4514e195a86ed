/*
 * Takes a route through loading, streaming and playing: the route gives the verse coordinates, the
 * loader sends previews to a streaming board, and the finished data becomes the game or a failure
 * becomes a retry screen. One body widget is shown at a time, and _show() swaps it and updates
 * _game and _board to match. Each _start() raises _generation, and previews or results that carry
 * an older number are dropped.
 */
#include "features/synthesis/presentation/widgets/devotional_synthesis_view.h"

#include "features/analysis/presentation/widgets/rw_parts.h"
#include "services/devotional/progress/devotional_route_coords.h"
#include "features/synthesis/presentation/widgets/devotional_synthesis_game.h"
#include "features/synthesis/presentation/widgets/devotional_synthesis_streaming_board.h"
#include "features/devotional/presentation/widgets/synthesis/synthesis_states.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "services/bible/translation_choice.h"

#include <QVBoxLayout>

namespace lectorio {

// Starts loading right away, so translationId may be called before the constructor returns.
// _start() comes last because it needs _column.
DevotionalSynthesisView::DevotionalSynthesisView(QString route, std::function<void()> onSolved,
                                                 std::function<QString()> translationId, QWidget *parent)
    : QWidget(parent), _route(std::move(route)), _onSolved(std::move(onSolved)), _translationId(std::move(translationId))
{
    setObjectName(QStringLiteral("DevotionalSynthesisView"));
    _column = flushColumn(this, 0);
    _start();
}

// Only the exact value "1" counts as hard. The flag is passed to the loader and also turns off the
// game's hint.
bool DevotionalSynthesisView::isHard() const
{
    return devotionalRouteValue(_route, QStringLiteral("hard")) == QStringLiteral("1");
}

void DevotionalSynthesisView::_show(QWidget *body)
{
    replaceLayoutWidget(*_column, _body, body, 1);
    _body = body;
    _game = qobject_cast<DevotionalSynthesisGame *>(body);
    // The game is either the body itself or nested in the host that carries the translation note.
    // findChildren() does not include the body, hence the cast first. Loading, error and streaming
    // bodies leave _game null.
    if (!_game) {
        const auto games = body->findChildren<DevotionalSynthesisGame *>();
        _game = games.isEmpty() ? nullptr : games.first();
    }
    // Null for any other body, which is how _preview() knows that it has to create a board.
    _board = qobject_cast<DevotionalSynthesisStreamingBoard *>(body);
}

void DevotionalSynthesisView::_showError(const QString &message)
{
    QPointer<DevotionalSynthesisView> self(this);
    _show(synthesisErrorRetry(message, [self] {
        if (self)
            self->_start();
    }));
}

void DevotionalSynthesisView::_start()
{
    // Raised before anything else, so even a start that fails on its route cuts off the attempt
    // before it. If attempt 1 is still running when a retry makes this 2, a late preview carrying
    // 1 is ignored.
    const int generation = ++_generation;
    const std::optional<DevotionalVerseCoords> coords = devotionalVerseCoordsOf(_route);
    if (!coords) {
        _showError(kUnresolved);
        return;
    }
    // Shown before load() is called, so that a preview delivered during that call would replace
    // the loading state and not be covered by it.
    _show(synthesisLoadingState(QStringLiteral("Weighing the senses…")));
    const QString translation = resolveAnalysisTranslation(_translationId ? _translationId() : QString());
    QPointer<DevotionalSynthesisView> self(this);
    const DevotionalSynthesisLoad load = DevotionalSynthesisLoader::instance().load(
        coords->bookId, coords->chapter, coords->verse, translation, isHard(),
        [self, generation](const SynthesisPreview &preview) {
            if (self)
                self->_preview(generation, preview);
        });
    startDetached(_await(self, generation, load));
}

void DevotionalSynthesisView::_preview(int generation, const SynthesisPreview &preview)
{
    if (generation != _generation)
        return;
    // Later previews update the existing board in place, which lets it keep the rows already
    // revealed.
    if (_board)
        _board->setPreview(preview);
    else
        _show(new DevotionalSynthesisStreamingBoard(preview));
}

// Static, with its parameters taken by value: the copies live in the coroutine frame across the
// wait, while the view itself may be deleted. The view is reached only through self, and only
// after the check below.
QCoro::Task<> DevotionalSynthesisView::_await(QPointer<DevotionalSynthesisView> self, int generation,
                                              DevotionalSynthesisLoad load)
{
    std::optional<DevotionalSynthesisData> data;
    std::exception_ptr error;
    try {
        QCoro::Task<DevotionalSynthesisData> waiting = load.get();
        data = co_await std::move(waiting);
    } catch (...) {
        // The failure is stored and handled after the try block, so the check for a stale attempt
        // covers errors as well as results.
        error = std::current_exception();
    }
    // self is tested first because reading _generation needs a living view.
    if (!self || generation != self->_generation)
        co_return;
    if (data)
        self->_showGame(*data);
    else
        self->_showError(synthesisFailureText(
            error, QStringLiteral("The analysis could not be generated — check your connection and try again.")));
}

void DevotionalSynthesisView::_showGame(const DevotionalSynthesisData &data)
{
    QPointer<DevotionalSynthesisView> self(this);
    auto *game = new DevotionalSynthesisGame({.senses = data.senses,
                                              .passageRef = data.passageRef,
                                              .passageText = data.passageText,
                                              .highlights = devotionalSynthesisHighlights(data),
                                              .onSolved =
                                                  [self] {
                                                      if (self && self->_onSolved)
                                                          self->_onSolved();
                                                  },
                                              .showHint = !isHard()});
    // Lower-cased so that the comparison below does not depend on how the host writes the id. If
    // the resolved translation is the same, the game is shown alone; otherwise a note above it
    // names both.
    const QString devotional = (_translationId ? _translationId() : QString()).toLower();
    const QString analysis = resolveAnalysisTranslation(devotional);
    if (analysis == devotional) {
        _show(game);
        return;
    }
    auto *host = new QWidget;
    host->setObjectName(QStringLiteral("SynthesisWithNote"));
    auto *column = flushColumn(host, 12);
    column->addWidget(new RwAnalysisTranslationNote(devotional.toUpper(), analysis.toUpper()));
    // The stretch gives the game the height that the note leaves over.
    column->addWidget(game, 1);
    _show(host);
}

} // namespace lectorio
