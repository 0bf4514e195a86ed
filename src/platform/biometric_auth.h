#pragma once

// The platform's local authentication (biometrics or the device credential).
// This desktop build has none: both operations answer false, so a caller
// that asks isAvailable first lets the user through.

#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

class BiometricAuth final {
public:
    BiometricAuth() = delete;

    [[nodiscard]] static QCoro::Task<bool> isAvailable();
    // True when the user was confirmed; the reason is shown in the prompt.
    [[nodiscard]] static QCoro::Task<bool> authenticate(QString reason);
};

} // namespace lectorio
