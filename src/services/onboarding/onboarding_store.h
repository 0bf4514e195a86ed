#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

// Whether onboarding is complete. The router reads the flag and applies its
// redirect again whenever the store notifies.
class OnboardingStore final : public QObject {
    Q_OBJECT
public:
    // Stores the flag; throws when the store refuses.
    using FlagWriter = std::function<void(bool completed)>;
    // Starts a new onboarding funnel in telemetry.
    using FunnelRestart = std::function<void()>;

    // By default the flag goes to the process's preference store and a reset
    // restarts the process's onboarding telemetry.
    explicit OnboardingStore(QObject *parent = nullptr);
    OnboardingStore(FlagWriter writer, FunnelRestart restart, QObject *parent = nullptr);

    [[nodiscard]] bool completed() const { return _completed; }
    // Notifies only when the flag changes.
    void setCompleted(bool completed);

    // Reads "intro_completed_v1" (false when absent, and when it holds another
    // kind than a boolean: that value moves to a backup key with a warning).
    // Errors of the store reach the caller.
    QCoro::Task<> initialize();

    // When not yet complete: writes true, then sets the flag and notifies.
    // A refused write reaches the caller and leaves the flag as it was, so
    // a retry writes again.
    QCoro::Task<> markComplete();
    // Restarts the telemetry funnel, writes false, then clears the flag and
    // notifies, also when it was false already. A refused write reaches the
    // caller with the flag unchanged and no notification.
    QCoro::Task<> reset();

    // Replaces how the flag is stored (tests refuse writes with it).
    void setFlagWriter(FlagWriter writer) { _writer = std::move(writer); }

Q_SIGNALS:
    void changed();

private:
    FlagWriter _writer;
    FunnelRestart _restart;
    bool _completed = false;
};

} // namespace lectorio
