#pragma once

#include "services/telemetry/slide_dwell_tracker.h"
#include "services/telemetry/telemetry_streams.h"
#include "utils/json.h"
#include "utils/one_shot_timer.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

class TelemetrySnapshotTransport;

// How far the sign-up sheet got: its furthest stage, the provider last
// tapped and the last error.
struct _AuthFunnel {
    static const QStringList &stages();

    std::optional<QString> stage;
    int stageIndex = -1;
    std::optional<QString> provider;
    std::optional<QString> error;

    // Moves forward only; true when the stage changed.
    bool reach(const QString &name);
};

// How far this installation came through onboarding, sent as one whole
// snapshot to "record_onboarding_progress": 600 ms after the last change, at
// once when the funnel ends or restarts; parked when the send fails.
class OnboardingTelemetry final : public QObject {
    Q_OBJECT
public:
    using DeviceIdSource = std::function<QCoro::Task<QString>()>;

    static constexpr std::chrono::milliseconds kDebounce{600};

    struct Options {
        bool enabled = !telemetrySwitchedOff();
        std::chrono::milliseconds debounce = kDebounce;
        OneShotTimers timers = eventLoopTimers();
        DwellClock dwellClock = steadyDwellClock();
        // By default the process's device id.
        DeviceIdSource deviceId;
    };

    // The six steps, in order.
    static const QStringList &steps();

    // transport outlives the recorder.
    OnboardingTelemetry(TelemetrySnapshotTransport &transport, Options options, QObject *parent = nullptr);
    ~OnboardingTelemetry() override;

    // The process's recorder, on the onboarding stream's transport.
    [[nodiscard]] static OnboardingTelemetry &instance();

    [[nodiscard]] bool isEnabled() const { return _enabled; }
    [[nodiscard]] bool isSending() const { return _sending; }
    [[nodiscard]] const QString &step() const { return _step; }
    [[nodiscard]] const QString &status() const { return _status; }
    [[nodiscard]] const std::optional<QString> &furthestSlide() const { return _furthestSlide; }
    [[nodiscard]] SlideDwellTracker &tracker() { return *_tracker; }

    void slideReached(const QString &key, int index);
    void stepReached(const QString &name);
    void completed();
    void completedExistingAccount();
    void skippedTour();
    void restarted();
    // At start-up and on reconnection: resends the parked snapshot.
    QCoro::Task<> flushPendingOnBoot();

    // The sign-up sheet's funnel.
    void authSheetShown();
    void authProviderTapped(const QString &provider);
    void authSubmitted();
    void authFailed(const QString &error);

    // The snapshot, with the time of the key being timed banked first.
    [[nodiscard]] Json _buildPayload(const QString &deviceId);
    void _mark(bool immediate = false);

private:
    void _end(const QString &status);
    void _authMark(bool changed);
    static QCoro::Task<> _flush(QPointer<OnboardingTelemetry> self);

    TelemetrySnapshotTransport &_transport;
    const bool _enabled;
    std::chrono::milliseconds _debounce;
    DeviceIdSource _deviceId;
    SlideDwellTracker *_tracker;
    std::unique_ptr<OneShotTimer> _debounceTimer;
    _AuthFunnel _auth;
    std::optional<QString> _furthestSlide;
    int _furthestSlideIndex = -1;
    QString _step = QStringLiteral("carousel");
    QString _status = QStringLiteral("in_progress");
    bool _skippedTour = false;
    bool _restart = false;
    bool _dirty = false;
    bool _sending = false;
};

} // namespace lectorio
