#pragma once

// The flow of one devotional session: the level's steps, the step on show,
// banking a step when the user moves on or finishes its exercise, the
// streak flourish after the step that banks the day, the finish, and what
// telemetry, the review moments and the synthesis warm-up are told. Holds
// no widgets; the session screen draws what it says.

#include "features/devotional/application/devotional_review_moments.h"
#include "features/devotional/application/devotional_session.h"
#include "features/devotional/application/devotional_session_hooks.h"
#include "services/app_review/app_review_trigger.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class DevotionalProfileStore;
class DevotionalReadingPlanStore;
class DevotionalStreakStore;

// Base steps of the level done today, the streak, and the level's base steps.
struct DevotionalFlourish {
    int done = 0;
    int streak = 0;
    int total = 0;
    friend bool operator==(const DevotionalFlourish &, const DevotionalFlourish &) = default;
};

class DevotionalSessionController final : public QObject {
    Q_OBJECT
public:
    struct Deps {
        DevotionalStreakStore &streak;
        DevotionalProfileStore &profile;
        DevotionalReadingPlanStore &plan;
        std::function<QString()> translationId;
        std::function<QCoro::Task<DevotionalSession>(QString translationId)> build;
        DevotionalSessionTelemetry *telemetry = nullptr;
        // Empty: nothing is warmed.
        DevotionalSynthesisWarmUp warmUp;
        std::function<void()> chime;
        // Shows the streak celebration; completes when it closes.
        std::function<QCoro::Task<>()> celebrate;
        std::function<void(AppReviewTrigger)> recordDelight;
        // Pushes a step's route; completes when it returns.
        std::function<QCoro::Task<>(QString route)> open;
    };

    // An unknown start step opens the first step not done today.
    DevotionalSessionController(Deps deps, std::optional<QString> startStep, int level, QObject *parent = nullptr);
    ~DevotionalSessionController() override;

    // Reports the start and builds the steps.
    void start();
    // Builds again after a failed first build.
    void retry();

    [[nodiscard]] int level() const { return _level; }
    [[nodiscard]] const QList<SessionItem> &items() const { return _items; }
    [[nodiscard]] int index() const { return _index; }
    [[nodiscard]] bool loading() const { return _loading; }
    [[nodiscard]] bool failed() const { return _failed; }
    [[nodiscard]] const QString &loadedTranslationId() const { return _loadedTranslationId; }
    [[nodiscard]] const std::optional<DevotionalFlourish> &flourish() const { return _flourish; }
    [[nodiscard]] const std::optional<DevotionalFlourish> &pendingFlourish() const { return _pendingFlourish; }
    [[nodiscard]] bool flourishCounted() const { return _flourishCounted; }
    [[nodiscard]] bool banking() const { return _banking; }
    [[nodiscard]] bool completionRecorded() const { return _completionRecorded; }
    [[nodiscard]] const DevotionalReviewMoments &reviewMoments() const { return _reviewMoments; }
    // The step on show, none past the last one.
    [[nodiscard]] std::optional<DevotionalStep> currentStep() const;
    // Every step passed (or none at all) and no flourish on show.
    [[nodiscard]] bool atFinish() const;
    // The step card's "Continue" while no bank is in flight; the flourish's once it has counted up.
    [[nodiscard]] bool continueEnabled() const;

    // "Continue" under the step card: banks the step on show and moves on.
    void continueRead();
    // The read preview's "Open in app": banks the step, then opens its route.
    void openRead();
    // An exercise finished inside the card: banks the step at once; its flourish waits for "Continue".
    void markExerciseDone(const DevotionalStep &step);
    void markFlourishCounted();
    // "Continue" under the flourish.
    void dismissFlourish();
    // Rebuilds on the same step when the devotional translation differs from the one the steps were built with.
    void followTranslation();

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<> _load(QPointer<DevotionalSessionController> self, bool keepIndex);
    static QCoro::Task<> _continueRead(QPointer<DevotionalSessionController> self, DevotionalStep step, int at);
    static QCoro::Task<> _openRead(QPointer<DevotionalSessionController> self, DevotionalStep step);
    static QCoro::Task<> _bankStep(QPointer<DevotionalSessionController> self, DevotionalStep step, bool celebrate);
    static QCoro::Task<> _bankAndCelebrate(QPointer<DevotionalSessionController> self, DevotionalStep step,
                                           bool celebrate);
    static QCoro::Task<> _maybeWarmSynthesis(QPointer<DevotionalSessionController> self);
    static QCoro::Task<> _celebrate(QPointer<DevotionalSessionController> self);
    [[nodiscard]] int _startIndex(const QList<SessionItem> &items) const;
    void _advance();
    // Takes presses again from the next turn of the event loop.
    void _endBank();
    void _setFlourish(std::optional<DevotionalFlourish> flourish);
    void _playFlourish(DevotionalFlourish flourish);
    void _showPendingFlourish();
    void _syncTelemetryView();
    void _flushReviewMoment();
    void _playComplete();
    // Records the completion the first time the finish is reached.
    void _notify();

    Deps _deps;
    std::optional<QString> _startStep;
    int _level;
    QList<SessionItem> _items;
    int _index = 0;
    QString _loadedTranslationId;
    bool _loading = true;
    bool _failed = false;
    bool _completionRecorded = false;
    std::optional<DevotionalFlourish> _pendingFlourish;
    std::optional<DevotionalFlourish> _flourish;
    bool _flourishCounted = false;
    bool _banking = false;
    DevotionalReviewMoments _reviewMoments;
    int _lastViewedIndex = -1;
    QSet<QString> _warmed;
};

} // namespace lectorio
