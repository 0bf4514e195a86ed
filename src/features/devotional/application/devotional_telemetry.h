#pragma once

// How the devotional walk is used on each local day — home-screen opens,
// sessions started and completed, steps opened, completed and timed per
// kind, quiz answers — stamped with the streak and the reading plan, and
// sent whole to "record_devotional_activity": 3 s after the last event, at
// once when a session ends or the app leaves the foreground with time
// banked. A snapshot that is not accepted is parked for the next start or
// the network's return; the day's counts survive a restart.

#include "features/devotional/application/devotional_session_hooks.h"
#include "features/devotional/application/devotional_telemetry_day.h"
#include "services/telemetry/daily_telemetry_recorder.h"

#include <QList>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>

namespace lectorio {

class DevotionalProfileStore;
class DevotionalReadingPlanStore;
class DevotionalStreakStore;

class DevotionalTelemetry final : public DailyTelemetryRecorder, public DevotionalSessionTelemetry {
    Q_OBJECT
public:

    static constexpr qint64 kStepMsCap = 3600000;
    static inline const QString kDayKey = QStringLiteral("devotional_telemetry_day_v1");

    struct Options : DailyTelemetryRecorder::Options {
        Options() { debounce = std::chrono::milliseconds(3000); }
        // The process's stores when null.
        DevotionalStreakStore *streak = nullptr;
        DevotionalProfileStore *profile = nullptr;
        DevotionalReadingPlanStore *plan = nullptr;
    };

    // transport outlives the service.
    DevotionalTelemetry(TelemetrySnapshotTransport &transport, Options options, QObject *parent = nullptr);
    ~DevotionalTelemetry() override;

    // The process's, on the devotional stream's transport.
    [[nodiscard]] static DevotionalTelemetry &instance();

    [[nodiscard]] const DevotionalTelemetryDay &today() const { return _day; }
    [[nodiscard]] SlideDwellTracker &dwell() const { return *_dwell; }

    void pageOpened();
    void sessionStarted(int level) override;
    void sessionCompleted() override;
    void sessionEnded() override;
    void stepViewed(DevotionalStepKind kind) override;
    void stepResumed(DevotionalStepKind kind) override;
    void stepLeft() override;
    void stepCompleted(DevotionalStepKind kind) override;
    void quizGraded(bool correct);
    // After the first frame and on reconnection: resends the parked snapshot.
    QCoro::Task<> flushPendingOnBoot();
    // Runs a flush now, unless one is running.
    QCoro::Task<> flush();

private:
    static QCoro::Task<> _sendClosedDay(QPointer<DevotionalTelemetry> self);
    static QCoro::Task<bool> _sendToday(QPointer<DevotionalTelemetry> self);
    DevotionalTelemetryDay &_today();
    void _ensureLoaded() override;
    [[nodiscard]] bool _hasClosedDay() const override { return !_closedDays.isEmpty(); }
    QCoro::Task<> _sendNextClosedDay() override { return _sendClosedDay(this); }
    void _beginToday() override { _today(); }
    QCoro::Task<bool> _sendCurrentDay() override { return _sendToday(this); }
    void _stamp(DevotionalTelemetryDay &day) const;

    DevotionalStreakStore *_streak;
    DevotionalProfileStore *_profile;
    DevotionalReadingPlanStore *_plan;
    DevotionalTelemetryDay _day;
    // Time a stored day of the same date had banked before this process.
    TelemetryCounts _storedMs;
    QList<DevotionalTelemetryDay> _closedDays;
    bool _loaded = false;
    SlideDwellTracker *_dwell;
};

} // namespace lectorio
