/*
 * Runs a session as a small state machine on the event loop: a load fills the items, a press banks
 * the step on show, and the index moves on until it passes the last item. Work that waits sits in
 * static coroutines holding a QPointer, which is tested after an await before members are touched,
 * since the controller may be destroyed meanwhile. A flourish holds back the step flow until it
 * has counted up and been dismissed. The finish is detected in _notify, so a change that can lead
 * there has to end in that call.
 */
#include "features/devotional/application/devotional_session_controller.h"

#include "services/devotional/progress/devotional_profile_store.h"
#include "services/devotional/progress/devotional_reading_plan_store.h"
#include "services/devotional/progress/devotional_route_coords.h"
#include "services/devotional/progress/devotional_streak_store.h"
#include "utils/async.h"
#include "services/bible/translation_choice.h"

#include <QDebug>
#include <QTimer>

#include <algorithm>

namespace lectorio {

DevotionalSessionController::DevotionalSessionController(Deps deps, std::optional<QString> startStep, int level,
                                                         QObject *parent)
    : QObject(parent), _deps(std::move(deps)), _startStep(std::move(startStep)), _level(level)
{
}

DevotionalSessionController::~DevotionalSessionController()
{
    // Reported however the session closes, finished or not.
    if (_deps.telemetry)
        _deps.telemetry->sessionEnded();
}

void DevotionalSessionController::start()
{
    if (_deps.telemetry)
        _deps.telemetry->sessionStarted(_level);
    startDetached(_load(QPointer(this), false));
}

void DevotionalSessionController::retry()
{
    if (!_failed)
        return;
    // Both flags go back to their first-build values, so that _load treats another failure as a
    // failed first build and offers the retry again.
    _failed = false;
    _loading = true;
    Q_EMIT changed();
    startDetached(_load(QPointer(this), false));
}

std::optional<DevotionalStep> DevotionalSessionController::currentStep() const
{
    if (_loading || _failed || _index >= _items.size())
        return std::nullopt;
    return _items.at(_index).step;
}

bool DevotionalSessionController::atFinish() const
{
    return !_loading && !_failed && !_flourish && _index >= _items.size();
}

bool DevotionalSessionController::continueEnabled() const
{
    if (_flourish)
        return _flourishCounted;
    return !_banking && currentStep().has_value();
}

QCoro::Task<> DevotionalSessionController::_load(QPointer<DevotionalSessionController> self, bool keepIndex)
{
    // Read before the await and stored with the steps it built, so a choice changed during the
    // build still differs from _loadedTranslationId when followTranslation next compares them.
    const QString translationId = self->_deps.translationId();
    DevotionalSession session;
    bool built = true;
    try {
        QCoro::Task<DevotionalSession> task = self->_deps.build(translationId);
        session = co_await std::move(task);
    } catch (...) {
        qWarning().noquote() << "[devotional] the session's steps could not be built: " +
                                    describeException(std::current_exception());
        built = false;
    }
    if (!self)
        co_return;
    if (!built) {
        // A failed rebuild keeps the steps on show; a failed first build offers a retry.
        if (self->_loading) {
            self->_loading = false;
            self->_failed = true;
            self->_notify();
        }
        co_return;
    }
    self->_items = session.items;
    // A rebuild keeps the place, clamped to the new items: index 5 with 4 items left becomes 3,
    // and an empty list gives 0.
    self->_index = keepIndex ? std::clamp(self->_index, 0, std::max(int(self->_items.size()) - 1, 0))
                             : self->_startIndex(self->_items);
    self->_loading = false;
    self->_loadedTranslationId = translationId;
    self->_syncTelemetryView();
    self->_notify();
    startDetached(_maybeWarmSynthesis(self));
}

// A start step is matched by id even when it is already done; without one, the first step not done
// today is chosen. No match gives 0, for an unknown start step as for a level already finished.
int DevotionalSessionController::_startIndex(const QList<SessionItem> &items) const
{
    const QStringList done = _deps.streak.todaySteps();
    for (int i = 0; i < items.size(); ++i) {
        const QString &id = items.at(i).step.id;
        if (_startStep ? id == *_startStep : !done.contains(id))
            return i;
    }
    return 0;
}

void DevotionalSessionController::continueRead()
{
    const std::optional<DevotionalStep> step = currentStep();
    // A second press while the bank is in flight would skip a step unseen.
    if (!step || _flourish || _banking)
        return;
    _banking = true;
    Q_EMIT changed();
    startDetached(_continueRead(QPointer(this), *step, _index));
}

QCoro::Task<> DevotionalSessionController::_continueRead(QPointer<DevotionalSessionController> self,
                                                         DevotionalStep step, int at)
{
    // The task starts running here, but an exception from it surfaces at the co_await, so that is
    // what the try encloses.
    QCoro::Task<> bank = _bankStep(self, step, true);
    bool banked = true;
    try {
        co_await std::move(bank);
    } catch (...) {
        // The step stays on show, to be continued again.
        qWarning().noquote() << "[devotional] banking a step failed: " + describeException(std::current_exception());
        banked = false;
    }
    if (!self)
        co_return;
    // A flourish left pending by an exercise or by openRead is shown now, unless this bank has
    // just raised its own. It goes up before the advance, so the next step is not reported as
    // viewed, nor the finish as reached, until the flourish is dismissed.
    if (!self->_flourish)
        self->_showPendingFlourish();
    // The index is compared with the one at the press, so a rebuild that moved it meanwhile does
    // not cause a step to be skipped.
    if (banked && self->_index == at)
        self->_advance();
    self->_endBank();
}

void DevotionalSessionController::openRead()
{
    const std::optional<DevotionalStep> step = currentStep();
    if (!step || _flourish || _banking)
        return;
    _banking = true;
    Q_EMIT changed();
    startDetached(_openRead(QPointer(this), *step));
}

QCoro::Task<> DevotionalSessionController::_openRead(QPointer<DevotionalSessionController> self, DevotionalStep step)
{
    QCoro::Task<> bank = _bankStep(self, step, false);
    try {
        co_await std::move(bank);
    } catch (...) {
        // The step stays on show, to be continued again.
        qWarning().noquote() << "[devotional] banking a step failed: " + describeException(std::current_exception());
    }
    if (!self)
        co_return;
    // Released before the route opens: open completes only when that route returns, and presses
    // would be ignored until then. The route opens even if banking failed.
    self->_endBank();
    if (step.route.isEmpty() || !self->_deps.open)
        co_return;
    QCoro::Task<> open = self->_deps.open(step.route);
    co_await std::move(open);
}

void DevotionalSessionController::_endBank()
{
    // This first notification still has _banking set, so the step's "Continue" stays off; the one
    // from the timer turns it on. The timer is bound to this object and is dropped if the
    // controller is destroyed first.
    _notify();
    // A press that arrives with the one that just landed (a double click whose bank
    // finished at once) is not taken for a press on the next card.
    QTimer::singleShot(0, this, [this] {
        _banking = false;
        _notify();
    });
}

void DevotionalSessionController::markExerciseDone(const DevotionalStep &step)
{
    // Goes past _bankStep, so no chapter is marked read here; that happens when the step itself is
    // continued or opened.
    startDetached(_bankAndCelebrate(QPointer(this), step, false));
}

QCoro::Task<> DevotionalSessionController::_bankStep(QPointer<DevotionalSessionController> self, DevotionalStep step,
                                                     bool celebrate)
{
    QCoro::Task<> bank = _bankAndCelebrate(self, step, celebrate);
    co_await std::move(bank);
    // Only a scripture step in canonical mode moves the reading plan. This part also runs for a
    // step that was already done: if marking the chapter throws, the caller keeps the step on
    // show, and the next press reaches the chapter again.
    if (!self || step.kind != DevotionalStepKind::scripture ||
        self->_deps.profile.profile().readingMode != ScriptureReadingMode::canonical)
        co_return;
    if (const std::optional<DevotionalBookChapter> chapter = devotionalBookChapterOf(step.route)) {
        QCoro::Task<> mark = self->_deps.plan.markChapterRead(chapter->bookId, chapter->chapter);
        co_await std::move(mark);
    }
}

QCoro::Task<> DevotionalSessionController::_bankAndCelebrate(QPointer<DevotionalSessionController> self,
                                                             DevotionalStep step, bool celebrate)
{
    DevotionalStreakStore *streak = &self->_deps.streak;
    const int level = self->_level;
    // Both values are read before the mark; afterwards a repeat could not be told from a first
    // completion, nor could the crossing of the halfway point be seen.
    const bool wasDone = streak->isStepDone(step.id);
    const int doneBefore = devotionalLevelProgress(*streak, level).done;
    QCoro::Task<bool> mark = streak->setStepDone(step.id);
    const bool bankedToday = co_await std::move(mark);
    // A step that was already done ends here, so repeating it adds nothing to telemetry and raises
    // no second flourish.
    if (!self || wasDone)
        co_return;
    if (self->_deps.telemetry)
        self->_deps.telemetry->stepCompleted(step.kind);
    const DevotionalLevelProgress after = devotionalLevelProgress(*streak, level);
    self->_reviewMoments.stepBanked(after.done, doneBefore, after.total);
    if (!bankedToday)
        co_return;
    const DevotionalFlourish flourish{after.done, streak->currentStreak(), after.total};
    if (celebrate) {
        self->_playFlourish(flourish);
    } else {
        self->_pendingFlourish = flourish;
        self->_notify();
    }
}

void DevotionalSessionController::_advance()
{
    ++_index;
    _syncTelemetryView();
    _flushReviewMoment();
    _notify();
    startDetached(_maybeWarmSynthesis(QPointer(this)));
}

void DevotionalSessionController::_setFlourish(std::optional<DevotionalFlourish> flourish)
{
    _flourish = flourish;
    // Each flourish has to count up anew before it can be dismissed.
    _flourishCounted = false;
    _syncTelemetryView();
    _flushReviewMoment();
    _notify();
}

void DevotionalSessionController::_playFlourish(DevotionalFlourish flourish)
{
    _setFlourish(flourish);
    _playComplete();
}

void DevotionalSessionController::_showPendingFlourish()
{
    // Emptied before it plays, so the same flourish cannot be shown twice.
    const std::optional<DevotionalFlourish> pending = std::exchange(_pendingFlourish, std::nullopt);
    if (pending)
        _playFlourish(*pending);
}

void DevotionalSessionController::markFlourishCounted()
{
    if (!_flourish || _flourishCounted)
        return;
    _flourishCounted = true;
    _notify();
}

void DevotionalSessionController::dismissFlourish()
{
    if (!_flourish || !_flourishCounted)
        return;
    // Comes before the flourish is cleared, because _setFlourish flushes the review moment and
    // must find this trigger in place. It replaces a halfway trigger still waiting.
    _reviewMoments.flourishDismissed();
    _setFlourish(std::nullopt);
}

void DevotionalSessionController::followTranslation()
{
    if (_loading || _loadedTranslationId.isEmpty())
        return;
    const QString id = _deps.translationId();
    if (id == _loadedTranslationId)
        return;
    // Stored at once, so a second call before the rebuild runs sees no difference and queues no
    // other load.
    _loadedTranslationId = id;
    QTimer::singleShot(0, this, [this] { startDetached(_load(QPointer(this), true)); });
}

void DevotionalSessionController::_syncTelemetryView()
{
    DevotionalSessionTelemetry *telemetry = _deps.telemetry;
    if (!telemetry)
        return;
    if (_loading || _flourish || _index >= _items.size()) {
        telemetry->stepLeft();
        return;
    }
    const DevotionalStepKind kind = _items.at(_index).step.kind;
    // The index starts at -1, so the first step counts as viewed. A rebuild that stays on index 2
    // reports that step as resumed, not as viewed again.
    if (_index == _lastViewedIndex) {
        telemetry->stepResumed(kind);
    } else {
        _lastViewedIndex = _index;
        telemetry->stepViewed(kind);
    }
}

void DevotionalSessionController::_flushReviewMoment()
{
    // With no step on show the take is not eligible, and the trigger stays pending for a later
    // flush.
    const bool visible = !_loading && !_flourish && _index < _items.size();
    if (const std::optional<AppReviewTrigger> trigger = _reviewMoments.take(visible, _deps.streak.currentStreak()))
        if (_deps.recordDelight)
            _deps.recordDelight(*trigger);
}

void DevotionalSessionController::_playComplete()
{
    if (_deps.chime)
        _deps.chime();
}

void DevotionalSessionController::_notify()
{
    // The flag makes completion a one-time event, however many notifications follow. A session
    // built without steps completes at its first notification after loading.
    if (atFinish() && !_completionRecorded) {
        _completionRecorded = true;
        if (_deps.telemetry)
            _deps.telemetry->sessionCompleted();
        // After the frame that shows the finish card.
        QTimer::singleShot(0, this, [this] {
            _playComplete();
            startDetached(_celebrate(QPointer(this)));
        });
    }
    Q_EMIT changed();
}

QCoro::Task<> DevotionalSessionController::_celebrate(QPointer<DevotionalSessionController> self)
{
    // No test of self is needed before the first await: the timer callback runs only while the
    // controller lives, and the task starts at once.
    if (!self->_deps.streak.isTodayBanked() || !self->_deps.celebrate)
        co_return;
    QCoro::Task<> sheet = self->_deps.celebrate();
    co_await std::move(sheet);
    // Above 2 means a streak of at least 3, the same bar as in DevotionalReviewMoments, but this
    // trigger is recorded directly and never waits as pending.
    if (self && self->_deps.streak.currentStreak() > 2 && self->_deps.recordDelight)
        self->_deps.recordDelight(AppReviewTrigger::devotionalDayBanked);
}

QCoro::Task<> DevotionalSessionController::_maybeWarmSynthesis(QPointer<DevotionalSessionController> self)
{
    if (!self || !self->_deps.warmUp)
        co_return;
    const QString translation = resolveAnalysisTranslation(self->_deps.translationId());
    // A copy: the items may be rebuilt while a warm-up is awaited.
    const QList<SessionItem> items = self->_items;
    // One item ahead, so a synthesis is requested before its step is shown: at index 2, items 0 to
    // 3 are looked at. Earlier items are included because a session can open past them.
    const int reach = self->_index + 1;
    for (int i = 0; i < items.size() && i <= reach; ++i) {
        const DevotionalStep &step = items.at(i).step;
        if (step.kind != DevotionalStepKind::synthesis)
            continue;
        const std::optional<DevotionalVerseCoords> coords = devotionalVerseCoordsOf(step.route);
        if (!coords)
            continue;
        const DevotionalSynthesisTarget target{
            coords->bookId, coords->chapter,
            devotionalRouteValue(step.route, QStringLiteral("hard")) == QStringLiteral("1"), translation, coords->verse};
        // Each step once per translation: the warm result serves every later visit.
        const QString key = step.id + u'|' + translation;
        if (self->_warmed.contains(key))
            continue;
        // Entered before the await, so that another run, started by an advance or a rebuild, does
        // not request the same target while this one is in flight.
        self->_warmed.insert(key);
        QCoro::Task<> warm = self->_deps.warmUp(target);
        co_await std::move(warm);
        if (!self)
            co_return;
    }
}

} // namespace lectorio
