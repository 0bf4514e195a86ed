#pragma once

#include "services/backend/backend_session.h"

#include <QObject>

#include <optional>

namespace lectorio {

// The sign-in state the screens show: the current session and its user.
class AuthStore final : public QObject {
    Q_OBJECT
public:
    explicit AuthStore(QObject *parent = nullptr);

    [[nodiscard]] const std::optional<BackendSession> &session() const { return _session; }
    // Empty without a signed-in user.
    [[nodiscard]] QString userId() const;

    // Takes the backend client's current session and follows its changes.
    void initialize();

Q_SIGNALS:
    void changed();

private:
    void apply(const std::optional<BackendSession> &session);

    std::optional<BackendSession> _session;
};

} // namespace lectorio
