#pragma once

#include "features/telemetry/application/feature_telemetry_day.h"
#include "services/telemetry/daily_telemetry_recorder.h"

#include <QList>
#include <QMap>
#include <QPointer>

#include <optional>

namespace lectorio {

// Counts, per device and local day, which screens are opened and how long each
// stays in front, and a few named events, and sends the day's counters to
// "record_feature_activity" 5 s after the last change and at once when the
// application leaves the foreground. The location comes from the route table.
class FeatureTelemetry final : public DailyTelemetryRecorder {
    Q_OBJECT
public:
    static constexpr qint64 kDwellCapMs = 14400000;
    static inline const QString kDayKey = QStringLiteral("feature_telemetry_day_v1");

    // transport outlives the recorder.
    FeatureTelemetry(TelemetrySnapshotTransport &transport, Options options, QObject *parent = nullptr);
    ~FeatureTelemetry() override;

    // The process's recorder, on the feature stream's transport.
    [[nodiscard]] static FeatureTelemetry &instance();

    [[nodiscard]] const FeatureTelemetryDay &today() const { return _today; }
    [[nodiscard]] const std::optional<QString> &currentScreen() const { return _currentScreen; }
    // Times the quiet interval before a send on these timers, the time on
    // screen on dwellClock and reads the local day on dayClock.
    void useClocks(const OneShotTimers &timers, DwellClock dwellClock, TelemetryClock dayClock);

    // After every location change of the route table.
    void locationChanged(const QString &location);
    // Counts one event of a key isFeatureEventKey accepts.
    void recordEvent(const QString &key);
    // At start-up and on reconnection: resends the parked payload, then the
    // day record that waited behind it.
    QCoro::Task<> flushPendingOnBoot();

private:
    static QCoro::Task<> _sendClosedDay(QPointer<FeatureTelemetry> self);
    static QCoro::Task<bool> _sendToday(QPointer<FeatureTelemetry> self);
    // Reads the stored day record once: today's is summed into the counters,
    // an earlier day's unsent one waits in _closedDays.
    void _ensureLoaded() override;
    [[nodiscard]] bool _hasClosedDay() const override { return !_closedDays.isEmpty(); }
    QCoro::Task<> _sendNextClosedDay() override { return _sendClosedDay(this); }
    void _beginToday() override { _rollDay(); }
    QCoro::Task<bool> _sendCurrentDay() override { return _sendToday(this); }
    // Today's record; at the local day change the old one, with its dwell
    // time banked, waits in _closedDays to be sent and a new one begins.
    FeatureTelemetryDay &_rollDay();
    // Today's record with its dwell times: the earlier runs' plus this run's, capped.
    [[nodiscard]] FeatureTelemetryDay _todayWithDwell() const;
    void _persist(const FeatureTelemetryDay &record, bool sent);
    void _markStoredSent(const QString &day);

    SlideDwellTracker *_tracker;
    FeatureTelemetryDay _today;
    // Milliseconds of today that earlier runs stored.
    QMap<QString, qint64> _baseMs;
    // Records of earlier days still to be sent, oldest first.
    QList<FeatureTelemetryDay> _closedDays;
    bool _loaded = false;
    // Today's counters have changes the backend has not accepted.
    bool _todayUnsent = false;
    std::optional<QString> _currentScreen;
};

} // namespace lectorio
