#pragma once

#include "services/backend/backend_session.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <functional>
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
    // The signed-in user's e-mail; empty without one.
    [[nodiscard]] QString email() const;
    // No session, or a guest one: the account pages offer to sign in.
    [[nodiscard]] bool needsAccount() const { return !_session || _session->user.isAnonymous; }

    // Ends the session through the backend client; its failure reaches the caller.
    QCoro::Task<> signOut();

    using SignOutAction = std::function<QCoro::Task<>()>;
    // Tests: a session to show and what signing out does.
    void setSessionForTesting(const std::optional<BackendSession> &session) { apply(session); }
    void setSignOutForTesting(SignOutAction action) { _signOut = std::move(action); }

    // Takes the backend client's current session and follows its changes.
    void initialize();

Q_SIGNALS:
    void changed();

private:
    void apply(const std::optional<BackendSession> &session);

    std::optional<BackendSession> _session;
    SignOutAction _signOut;
};

} // namespace lectorio
