/*
 * Runs a session controller without widgets and records what it does to the outside world. A test
 * first sets the rig's fields (steps, translation, failure, warm-up) and the stored progress, then
 * calls open(), which builds the controller around callbacks into the rig and starts it. From then
 * on the callbacks read the rig's current fields and write to its counters and lists, which the
 * test compares. The stores are real, so progress is checked through them.
 */
#pragma once

// A devotional session controller over real stores in temporary
// preferences (15 June 2026), steps the test chooses, and fakes for the
// telemetry, the chime, the celebration, the review moments, the route
// push and the synthesis warm-up.

#include "devotional_store_fixture.h"
#include "services/devotional/progress/devotional_profile_store.h"
#include "services/devotional/progress/devotional_reading_plan_store.h"
#include "features/devotional/application/devotional_session_controller.h"
#include "services/devotional/progress/devotional_streak_store.h"
#include "support/run_task.h"

#include <QMap>
#include <QStringList>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace lectorio::test {

// Writes all calls into one list of strings, so a test can compare the order across different
// kinds of events as well as their number.
class RecordingSessionTelemetry final : public DevotionalSessionTelemetry {
public:
    QStringList events;
    void sessionStarted(int level) override { events << QStringLiteral("started:%1").arg(level); }
    void sessionEnded() override { events << QStringLiteral("ended"); }
    void sessionCompleted() override { events << QStringLiteral("completed"); }
    void stepViewed(DevotionalStepKind kind) override { events << QStringLiteral("viewed:") + devotionalStepKindName(kind); }
    void stepResumed(DevotionalStepKind kind) override { events << QStringLiteral("resumed:") + devotionalStepKindName(kind); }
    void stepLeft() override { events << QStringLiteral("left"); }
    void stepCompleted(DevotionalStepKind kind) override { events << QStringLiteral("stepCompleted:") + devotionalStepKindName(kind); }
    // Matches whole strings: "completed" does not count "stepCompleted:scripture".
    [[nodiscard]] int count(const QString &event) const { return int(events.count(event)); }
};

// The arguments are taken by value so that they live in the coroutine's own frame, whatever the
// test does to the rig's steps meanwhile. The exception is stored in the task and reaches the
// controller where it awaits the build, not where it calls it.
inline QCoro::Task<DevotionalSession> riggedSessionBuild(QList<DevotionalStep> steps, bool fail)
{
    if (fail)
        throw std::runtime_error("no plan today");
    DevotionalSession session;
    for (const DevotionalStep &step : steps)
        session.items.append(SessionItem{SessionItemKind::read, step});
    co_return session;
}

inline QCoro::Task<> riggedNothing() { co_return; }

// The title repeats the id, so a step is easy to recognise in a failed comparison. Without a route
// it has no book or chapter to read.
inline DevotionalStep handStep(const QString &id, DevotionalStepKind kind, const QString &route = {})
{
    DevotionalStep step;
    step.id = id;
    step.kind = kind;
    step.title = id;
    step.toolLabel = QStringLiteral("Tool ") + id;
    step.icon = QStringLiteral("menu_book");
    step.route = route;
    return step;
}

// The controller is the last member and so the first to be destroyed, while the stores and the
// telemetry it refers to still exist. Its callbacks hold the rig's address, so the rig must stay
// where it is once open() has run.
struct DevotionalSessionRig {
    DevotionalStoreFixture f;
    std::unique_ptr<DevotionalStreakStore> streak;
    std::unique_ptr<DevotionalProfileStore> profile;
    std::unique_ptr<DevotionalReadingPlanStore> plan;
    RecordingSessionTelemetry telemetry;
    // The steps built for each translation; "kjv" when one is missing.
    QMap<QString, QList<DevotionalStep>> steps;
    // Read anew whenever the controller asks, so changing it takes effect at the next
    // followTranslation().
    QString translation = QStringLiteral("kjv");
    bool failBuild = false;
    int builds = 0;
    int chimes = 0;
    int celebrations = 0;
    QList<AppReviewTrigger> delights;
    QStringList opened;
    QList<DevotionalSynthesisTarget> warmed;
    // Read once, in open(), so it has to be set before that call.
    bool withWarmUp = false;
    std::unique_ptr<DevotionalSessionController> controller;

    DevotionalSessionRig()
    {
        streak = std::make_unique<DevotionalStreakStore>(f.keys(), f.clock());
        profile = std::make_unique<DevotionalProfileStore>(f.keys(), f.clock());
        plan = std::make_unique<DevotionalReadingPlanStore>(f.keys(), f.clock());
        // Each store is loaded to its end here, so tests can write progress at once.
        runToEnd(streak->initialize());
        runToEnd(profile->initialize());
        runToEnd(plan->initialize());
    }

    // Marks steps done as on an earlier visit today.
    void markDone(const QStringList &ids)
    {
        for (const QString &id : ids)
            runToEnd(streak->setStepDone(id));
    }

    // Banks the days before today, so that today makes a streak of days + 1.
    void bankDaysBefore(int days)
    {
        const QDateTime today = f.now;
        // Goes from the oldest day to the newest, as the days were lived: for 2 days, back is 2
        // and then 1, which banks 13 June and 14 June. Moving f.now moves the clock that the
        // stores read.
        for (int back = days; back > 0; --back) {
            f.now = today.addDays(-back);
            markDone({QStringLiteral("scripture")});
        }
        f.now = today;
        // Read again as on today's start, with today's steps empty.
        runToEnd(streak->initialize());
    }

    void open(std::optional<QString> step, int level)
    {
        // Stays empty unless the test asked for it, so most sessions run with no warm-up at all.
        DevotionalSynthesisWarmUp warmUp;
        if (withWarmUp)
            warmUp = [this](DevotionalSynthesisTarget target) {
                warmed << target;
                return riggedNothing();
            };
        controller = std::make_unique<DevotionalSessionController>(
            DevotionalSessionController::Deps{
                .streak = *streak,
                .profile = *profile,
                .plan = *plan,
                .translationId = [this] { return translation; },
                .build =
                    [this](QString id) {
                        // Counted before the build runs, so a failing build counts too.
                        ++builds;
                        // With neither the asked translation nor "kjv" in the map, the list is
                        // empty and the session has no items.
                        return riggedSessionBuild(steps.value(id, steps.value(QStringLiteral("kjv"))), failBuild);
                    },
                .telemetry = &telemetry,
                .warmUp = warmUp,
                .chime = [this] { ++chimes; },
                .celebrate =
                    [this] {
                        ++celebrations;
                        return riggedNothing();
                    },
                .recordDelight = [this](AppReviewTrigger trigger) { delights << trigger; },
                .open =
                    [this](QString route) {
                        opened << route;
                        return riggedNothing();
                    }},
            std::move(step), level);
        controller->start();
    }

    // Presses "Continue" and waits until the bank has landed.
    void pressContinue()
    {
        // A press that the controller ignores starts no bank, so the wait ends at once. Callers
        // check the index or the flourish to see that the press had an effect.
        controller->continueRead();
        QTRY_VERIFY(!controller->banking());
    }
};

} // namespace lectorio::test
