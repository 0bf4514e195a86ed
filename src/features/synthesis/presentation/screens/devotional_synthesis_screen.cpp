/*
 * Runs one verse's synthesis from route to banked step. The body is swapped between a loading
 * state, an error with retry and the game, while the header stays in place. Loading and banking
 * are detached coroutines that can outlast the screen, so they reach it through a QPointer and
 * test that again after waiting. Retrying goes through the same load path, and the loader forgets
 * failed loads, so a retry asks anew.
 */
#include "features/synthesis/presentation/screens/devotional_synthesis_screen.h"

#include "services/devotional/progress/devotional_step.h"
#include "services/devotional/progress/devotional_streak_store.h"
#include "features/synthesis/application/devotional_synthesis_loader.h"
#include "features/devotional/presentation/widgets/devotional_step_flourish.h"
#include "features/synthesis/presentation/widgets/devotional_synthesis_game.h"
#include "features/devotional/presentation/widgets/synthesis/synthesis_states.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "theme/app_colors.h"
#include "services/bible/translation_choice.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr int kContentMaxWidth = 880;

} // namespace

DevotionalSynthesisScreen::DevotionalSynthesisScreen(Router &router, Deps deps, DevotionalSynthesisRoute route,
                                                     QWidget *parent)
    : QWidget(parent), _deps(std::move(deps)), _route(std::move(route))
{
    setObjectName(QStringLiteral("DevotionalSynthesisScreen"));
    fillBackground(*this, AppColors::scaffold());
    auto *outer = flushColumn(this, 0);
    outer->addWidget(new PageHeader(QStringLiteral("Interpretive Analysis"), 22, router));
    // The board keeps a readable width on a wide window, centred.
    auto *row = flushRow(nullptr);
    auto *content = new QWidget;
    content->setMaximumWidth(kContentMaxWidth);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    _column = new QVBoxLayout(content);
    _column->setContentsMargins(20, 8, 20, 0);
    row->addStretch(1);
    // The factor of 1000 against 1 gives the content nearly all the width until it reaches its
    // maximum; the side stretches then share the rest. A row 1200 wide leaves 160 on each side.
    row->addWidget(content, 1000);
    row->addStretch(1);
    outer->addLayout(row, 1);
    _load();
}

// Null while the loading or error state is showing.
DevotionalSynthesisGame *DevotionalSynthesisScreen::game() const
{
    return _body ? qobject_cast<DevotionalSynthesisGame *>(_body) : nullptr;
}

void DevotionalSynthesisScreen::_show(QWidget *body)
{
    // _body must still name the outgoing widget here, so it is updated only after the swap; on the
    // first call it is null.
    replaceLayoutWidget(*_column, _body, body, 1);
    _body = body;
}

void DevotionalSynthesisScreen::_showError(const QString &message)
{
    QPointer<DevotionalSynthesisScreen> self(this);
    _show(synthesisErrorRetry(message, [self] {
        if (self)
            self->_load();
    }));
}

void DevotionalSynthesisScreen::_load()
{
    // The route never changes after construction, so a retry from this error ends here again.
    if (!_route.book || !_route.chapter || !_route.verse) {
        _showError(kUnresolved);
        return;
    }
    // Goes up before the wait starts, so that the result replaces it and not the other way round.
    _show(synthesisLoadingState());
    const QString translation = resolveAnalysisTranslation(_deps.translationId ? _deps.translationId() : QString());
    const DevotionalSynthesisLoad load = DevotionalSynthesisLoader::instance().load(
        *_route.book, *_route.chapter, *_route.verse, translation, _route.hard);
    startDetached(_await(QPointer(this), load));
}

// Static, with the screen as a guarded pointer, because a member coroutine would resume on a raw
// this.
QCoro::Task<> DevotionalSynthesisScreen::_await(QPointer<DevotionalSynthesisScreen> self, DevotionalSynthesisLoad load)
{
    std::optional<DevotionalSynthesisData> data;
    std::exception_ptr error;
    try {
        QCoro::Task<DevotionalSynthesisData> waiting = load.get();
        data = co_await std::move(waiting);
    } catch (...) {
        // Kept for later so that success and failure both pass the check that the screen still
        // exists.
        error = std::current_exception();
    }
    if (!self)
        co_return;
    if (!data) {
        self->_showError(synthesisFailureText(
            error, QStringLiteral("The synthesis analysis could not be generated — check your connection and try again.")));
        co_return;
    }
    // The game gets its own copy of the result, and the hard variant turns its hints off.
    self->_show(new DevotionalSynthesisGame({.senses = data->senses,
                                             .passageRef = data->passageRef,
                                             .passageText = data->passageText,
                                             .highlights = devotionalSynthesisHighlights(*data),
                                             .onSolved = [self] { startDetached(_onSolved(self)); },
                                             .showHint = !self->_route.hard}));
}

QCoro::Task<> DevotionalSynthesisScreen::_onSolved(QPointer<DevotionalSynthesisScreen> self)
{
    if (!self)
        co_return;
    QPointer<DevotionalStreakStore> streak(&self->_deps.streak);
    const int level = self->_route.level;
    // The step id carries the level, so each level's synthesis is banked separately.
    const QString stepId = devotionalLevelStepId(QStringLiteral("synthesis"), level);
    // Must be read before the step is set; afterwards a first solve would look like a repeat and
    // get no flourish.
    const bool wasDone = streak->isStepDone(stepId);
    QCoro::Task<bool> banking = streak->setStepDone(stepId);
    const bool banked = co_await std::move(banking);
    // The screen holds the store only by reference, so either can disappear during the wait.
    if (!self || !streak)
        co_return;
    // Solving a step that was already done, or one that could not be banked, skips the flourish
    // and shows just the snack bar.
    if (!wasDone && banked) {
        // Read after banking, so that the progress and streak shown can take in this step.
        const DevotionalLevelProgress progress = devotionalLevelProgress(*streak, level);
        showDevotionalStepFlourish(self, progress.done, streak->currentStreak(), progress.total);
    }
    QCoro::Task<> snack = showSnackBar(QPointer<QWidget>(self.data()), kSolved, std::chrono::milliseconds(4000));
    co_await std::move(snack);
}

} // namespace lectorio
