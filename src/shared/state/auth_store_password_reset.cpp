// Password recovery by mailed code.

#include "shared/state/auth_store.h"

#include "services/backend/backend_client.h"
#include "shared/state/auth_store_failures.h"

#include <QPointer>

namespace lectorio {

// Failures come back as text, an empty result means the mail request went through.
QCoro::Task<std::optional<QString>> AuthStore::sendPasswordReset(QString email)
{
    try {
        QCoro::Task<> sending = auth().recover(email);
        co_await std::move(sending);
        co_return std::nullopt;
    } catch (...) {
        co_return authFailureMessage(std::current_exception());
    }
}

QCoro::Task<std::optional<QString>> AuthStore::resetPassword(QString email, QString code, QString newPassword)
{
    // Two requests run in a row, and the store can be destroyed during the first; the second is
    // reached through this guard.
    QPointer<AuthStore> self(this);
    try {
        // The code is trimmed because pasted text often carries spaces; the new password goes out
        // exactly as typed.
        QCoro::Task<AuthAnswer> verifying = auth().verifyOtp(email, code.trimmed(), QStringLiteral("recovery"));
        const AuthAnswer answer = co_await std::move(verifying);
        // Without a session the password is left alone: the update runs only after the code has
        // been accepted.
        if (!answer.session)
            co_return QStringLiteral("That code didn't work. Request a new one.");
        if (!self)
            co_return QStringLiteral("The reset was interrupted.");
        // The password-recovery and user-updated events bring the session in.
        QCoro::Task<BackendUser> updating = self->auth().updateUser({.password = newPassword});
        co_await std::move(updating);
        co_return std::nullopt;
    } catch (...) {
        co_return authFailureMessage(std::current_exception());
    }
}

} // namespace lectorio
