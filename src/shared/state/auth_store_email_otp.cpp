// The mailed codes that confirm a sign-up.

#include "shared/state/auth_store.h"

#include "services/backend/backend_client.h"
#include "shared/state/auth_store_failures.h"

#include <QPointer>

namespace lectorio {

// Gives back nothing on success and the text to show on failure. Nothing after the await touches
// the store, so no guard is held here.
QCoro::Task<std::optional<QString>> AuthStore::resendEmailOtp(QString email)
{
    try {
        QCoro::Task<> sending = auth().resend(email);
        co_await std::move(sending);
        co_return std::nullopt;
    } catch (...) {
        co_return authFailureMessage(std::current_exception());
    }
}

QCoro::Task<std::optional<QString>> AuthStore::verifyEmailOtp(QString email, QString code)
{
    // The store may be gone once the answer arrives; its fields are written only through this
    // guard.
    QPointer<AuthStore> self(this);
    try {
        // Comes before the request, so it takes effect even when the code is then refused.
        OAuthSignInResume::clear();
        QCoro::Task<AuthAnswer> verifying = auth().verifyOtp(email, code.trimmed(), QStringLiteral("signup"));
        const AuthAnswer answer = co_await std::move(verifying);
        // An answer without a session counts as a failure, though nothing was thrown.
        if (!answer.session)
            co_return QStringLiteral("That code didn't complete sign-in. Request a new one.");
        // The client's signed-in event notifies and records the confirmation.
        if (self) {
            self->_session = answer.session;
            self->_user = answer.user;
        }
        co_return std::nullopt;
    } catch (...) {
        co_return authFailureMessage(std::current_exception());
    }
}

} // namespace lectorio
