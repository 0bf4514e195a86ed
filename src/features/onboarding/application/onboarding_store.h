#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

namespace lectorio {

// Whether onboarding is complete. The router reads the flag and applies its
// redirect again whenever the store notifies.
class OnboardingStore final : public QObject {
    Q_OBJECT
public:
    explicit OnboardingStore(QObject *parent = nullptr);

    [[nodiscard]] bool completed() const { return _completed; }
    // Notifies only when the flag changes.
    void setCompleted(bool completed);

    // Reads "intro_completed_v1" (false when absent, and when it holds another
    // kind than a boolean: that value moves to a backup key with a warning).
    // Errors of the store reach the caller.
    QCoro::Task<> initialize();

Q_SIGNALS:
    void changed();

private:
    bool _completed = false;
};

} // namespace lectorio
