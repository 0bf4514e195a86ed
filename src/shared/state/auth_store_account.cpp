// Account facts, the provider re-sign-in and the deletion of the account.

#include "shared/state/auth_store.h"

#include "services/backend/backend_auth.h"
#include "services/backend/backend_client.h"
#include "services/backend/backend_error.h"
#include "services/backend/backend_http.h"
#include "services/downloads/unavailable_reason.h"
#include "shared/state/auth_store_failures.h"
#include "utils/async.h"
#include "utils/iso_date_time.h"

#include <QPointer>

namespace lectorio {
namespace {

// The function's answer body as text: a JSON string's value, an "error"
// text, or the body itself.
QString deleteFailureDetails(const BackendResponse &response)
{
    // A body that is not JSON is treated like null and falls through to the raw text.
    // {"error":"busy"} gives busy, while {"error":""} gives the whole body. An empty body gives an
    // empty string, which deleteAccount replaces with its own words.
    const Json body = response.jsonOrNone().value_or(nullptr);
    if (body.is_string())
        return json::toQString(body);
    if (body.is_object())
        if (auto error = json::optionalString(body, "error"); error && !error->isEmpty())
            return *error;
    return QString::fromUtf8(response.body).trimmed();
}

const QString kDeletionName = QStringLiteral("deleting your account");

// A server missing, not reached or refused by the proxy says so; another failure gives its own text.
QString deleteFailureText(std::exception_ptr failure)
{
    if (const std::optional<QString> unreached = serverFunctionUnavailable(failure, kDeletionName))
        return *unreached;
    return QStringLiteral("Could not delete your account: ") + authFailureMessage(failure);
}

// The guarded pointer is taken by value, so the coroutine frame owns it. A client already
// destroyed reads as null and becomes a BackendError, which deleteAccount turns into text like
// other request failures.
QCoro::Task<BackendResponse> callDeleteAccount(QPointer<BackendClient> client)
{
    if (!client)
        throw BackendError(0, QStringLiteral("The backend is gone"));
    const QUrl url = client->http().endpoint(QStringLiteral("/functions/v1/delete-account"));
    co_return co_await client->sendAuthorized("POST", url);
}

} // namespace

bool AuthStore::isNewlyCreatedUser() const
{
    if (!_user)
        return false;
    // Both times must parse; a missing or malformed one makes the account count as not new.
    const auto created = parseIso8601(_user->createdAt);
    const auto lastSignIn = parseIso8601(_user->lastSignInAt);
    if (!created || !lastSignIn)
        return false;
    // The order of the two times does not matter, and whole seconds are compared: 4900 ms apart
    // gives 4, which is below 5 and so new, while 5000 ms gives 5 and is not.
    const qint64 apartMs = std::abs(created->msecsTo(*lastSignIn));
    return apartMs / 1000 < kNewAccountSeconds;
}

QString AuthStore::authProvider() const { return _user ? _user->provider() : QString(); }

// Only an answer below status 400 counts as deleted. Every other outcome returns a message before
// the sign-out, so the session is kept.
QCoro::Task<std::optional<QString>> AuthStore::deleteAccount()
{
    QPointer<AuthStore> self(this);
    const QString prefix = QStringLiteral("Could not delete your account: ");
    std::optional<BackendResponse> response;
    try {
        QCoro::Task<BackendResponse> calling = callDeleteAccount(QPointer<BackendClient>(&client()));
        // The race yields none when the limit passes first. That says nothing about the deletion
        // itself, which the server may still finish, so the text asks the user to check rather
        // than reporting a failure.
        QCoro::Task<std::optional<BackendResponse>> racing = withTimeout(std::move(calling), _deleteLimit);
        response = co_await std::move(racing);
    } catch (...) {
        co_return deleteFailureText(std::current_exception());
    }
    if (!response)
        co_return QStringLiteral("The delete request is taking longer than expected. Check your connection, then "
                                 "reopen this screen to confirm.");
    // An error status is wrapped as an exception so that answers and thrown failures go through
    // the same check. Only when that check recognises nothing does the body's own text follow, as
    // in "Could not delete your account: busy".
    if (const std::optional<QString> unreached =
            response->status >= 400 ? serverFunctionUnavailable(std::make_exception_ptr(BackendHttp::errorFrom(*response)),
                                                                kDeletionName)
                                    : std::nullopt)
        co_return *unreached;
    if (response->status >= 400) {
        QString details = deleteFailureDetails(*response);
        if (details.isEmpty())
            details = QStringLiteral("server error");
        co_return prefix + details;
    }
    // The server has already accepted the deletion, so a store that vanished meanwhile still
    // reports success.
    if (!self)
        co_return std::nullopt;
    try {
        // Goes straight to the backend client, past the store's signOut and any action set for
        // tests.
        QCoro::Task<> signingOut = self->auth().signOut();
        co_await std::move(signingOut);
    } catch (...) {
        // The account is gone; a failed sign-out changes nothing for the user.
    }
    co_return std::nullopt;
}

// Succeeds only if the browser flow returns no message, a confirming auth event arrives and the
// account id is unchanged.
QCoro::Task<std::optional<QString>> AuthStore::reauthenticate()
{
    QPointer<AuthStore> self(this);
    // These are read before the sign-in, which replaces the user they come from. The limit is
    // copied as well, because the store may be gone by the time it is needed.
    const QString provider = authProvider();
    const QString originalId = userId();
    const QString originalEmail = email();
    const std::chrono::milliseconds limit = _reauthLimit;

    // Subscribed before the sign-in starts, so its own events count.
    auto confirmed = std::make_shared<detail::Outcome<bool>>();
    // Serves only as the connection's context: destroying it disconnects the lambda, on early
    // returns too. The outcome is shared, so the lambda never refers to this coroutine's frame.
    auto subscription = std::make_unique<QObject>();
    connect(&auth(), &BackendAuth::authStateChanged, subscription.get(), [confirmed](const AuthState &state) {
        const bool confirms = state.event == AuthChangeEvent::SignedIn ||
                              state.event == AuthChangeEvent::TokenRefreshed ||
                              state.event == AuthChangeEvent::UserUpdated;
        // The first confirming event settles the outcome; later ones are ignored, so the signal
        // fires once.
        if (!confirms || confirmed->settled)
            return;
        confirmed->value = true;
        confirmed->settled = true;
        confirmed->signal.fire();
    });

    std::optional<QString> failure;
    if (provider == QLatin1String("google")) {
        QCoro::Task<std::optional<QString>> signingIn =
            signInWithGoogle(originalEmail.isEmpty() ? std::nullopt : std::optional<QString>(originalEmail));
        failure = co_await std::move(signingIn);
    } else {
        QCoro::Task<std::optional<QString>> signingIn = signInWithApple();
        failure = co_await std::move(signingIn);
    }
    if (failure)
        co_return failure;
    // Usually the event has arrived during the sign-in and no wait is needed. The limit starts
    // only here, so time spent in the browser does not count against it.
    if (!confirmed->settled)
        co_await detail::firedOrTimedOut(&confirmed->signal, limit);
    subscription.reset();
    if (!confirmed->settled || !self)
        co_return QStringLiteral("Re-authentication timed out. Please try again.");

    // Asked of the client, so the check works even if this store follows no events. With "a"
    // before, both "b" and no session at all count as a different account; an unknown original id
    // skips the comparison.
    const std::optional<BackendSession> &now = self->auth().currentSession();
    const QString currentId = now ? now->user.id : QString();
    if (!originalId.isEmpty() && originalId != currentId)
        co_return QStringLiteral("You signed in as a different account, so nothing was changed. Sign in as ") +
            (originalEmail.isEmpty() ? QStringLiteral("the original account") : originalEmail) +
            QStringLiteral(" and try again.");
    co_return std::nullopt;
}

} // namespace lectorio
