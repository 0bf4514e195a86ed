/*
 * Keeps the signed-in session, its user and the display name in step with the backend client. Two
 * routes write the session: the account coroutines store what their own request answered, and
 * onAuthState stores what an auth event carries, which needs initialize to have run. Storing is
 * silent, so the writer emits changed afterwards, often through setBusy. The store may be
 * destroyed while a coroutine waits, so the coroutines hold a QPointer to it and test that pointer
 * before touching members again.
 */
#include "shared/state/auth_store.h"

#include "services/backend/backend_client.h"
#include "services/backend/backend_error.h"
#include "services/session/offline_grace_service.h"
#include "services/session/supabase_service.h"
#include "shared/state/auth_store_failures.h"
#include "utils/async.h"

#include <QPointer>

namespace lectorio {

AuthStore::AuthStore(QObject *parent) : QObject(parent) {}

// The client is looked up on each call, so setClient takes effect from the next request. The event
// subscription does not move with it: initialize connects once, to the client in place at that
// moment.
BackendClient &AuthStore::client() const { return _client ? *_client : SupabaseService::instance().client(); }

BackendAuth &AuthStore::auth() const { return client().auth(); }

QString AuthStore::userId() const { return _user ? _user->id : QString(); }

QString AuthStore::email() const { return _user ? _user->email : QString(); }

// A sign-up waiting for confirmation leaves a user without a session, and that still counts as
// needing an account.
bool AuthStore::needsAccount() const { return !_session || (_user && _user->isAnonymous); }

void AuthStore::setSessionForTesting(const std::optional<BackendSession> &session)
{
    adoptSession(session);
    Q_EMIT changed();
}

// Session and user are replaced together so they cannot name different accounts; none clears both.
// No signal goes out, so callers must emit changed themselves.
void AuthStore::adoptSession(const std::optional<BackendSession> &session)
{
    _session = session;
    _user = session ? std::optional<BackendUser>(session->user) : std::nullopt;
}

// Emits even when the flag keeps its value: signIn and signUp store their session silently and
// rely on the closing setBusy(false) to announce it.
void AuthStore::setBusy(bool busy)
{
    _busy = busy;
    Q_EMIT changed();
}

void AuthStore::initialize()
{
    // A second subscription would double every event.
    if (_subscribed)
        return;
    _subscribed = true;
    BackendAuth &backend = auth();
    adoptSession(backend.currentSession());
    if (_user)
        startDetached(refreshDisplayName());
    connect(&backend, &BackendAuth::authStateChanged, this, &AuthStore::onAuthState);
}

void AuthStore::onAuthState(const AuthState &state)
{
    // Read before adoptSession overwrites the user; afterwards the old id could no longer be
    // compared.
    const QString previousId = userId();
    // Counted before changed is emitted, so a slot reading sessionsBegun() already sees the new
    // number.
    if (state.event == AuthChangeEvent::SignedIn || state.event == AuthChangeEvent::PasswordRecovery)
        ++_sessionsBegun;
    adoptSession(state.session);
    Q_EMIT changed();
    const QString id = userId();
    const bool confirmsServer = state.event == AuthChangeEvent::SignedIn ||
                                state.event == AuthChangeEvent::TokenRefreshed ||
                                state.event == AuthChangeEvent::UserUpdated;
    if (!id.isEmpty() && confirmsServer)
        startDetached(OfflineGraceService::instance().recordServerAuth(id));
    // With user "a" before: no user now clears the name, user "b" reloads it, and "a" again
    // reloads it only while no name is held.
    if (id.isEmpty() && !previousId.isEmpty())
        applyDisplayName(std::nullopt);
    else if (!id.isEmpty() && (id != previousId || !_displayName))
        startDetached(refreshDisplayName());
}

QCoro::Task<AuthResult> AuthStore::signIn(QString email, QString password)
{
    QPointer<AuthStore> self(this);
    // Must come before the busy flag is set. It empties _providerWait, so the abandoned
    // signInWithProvider no longer finds its own stop there and leaves this sign-in's flag alone.
    giveUpProviderWait();
    setBusy(true);
    AuthResult result;
    try {
        OAuthSignInResume::clear();
        QCoro::Task<BackendSession> signingIn = auth().signInWithPassword(email, password);
        const BackendSession session = co_await std::move(signingIn);
        // Stored from the answer itself, so the session is held even when initialize never
        // subscribed to events.
        if (self)
            self->adoptSession(session);
        result = AuthResult::success();
    } catch (const BackendError &error) {
        if (isAuthFailure(error) && error.code() == QLatin1String("email_not_confirmed"))
            result = AuthResult::confirmFirst();
        else
            result = AuthResult::failure(error.message());
    } catch (const std::exception &error) {
        result = AuthResult::failure(QString::fromUtf8(error.what()));
    }
    if (self)
        self->setBusy(false);
    co_return result;
}

QCoro::Task<AuthResult> AuthStore::signUp(QString email, QString password)
{
    QPointer<AuthStore> self(this);
    giveUpProviderWait();
    setBusy(true);
    AuthResult result;
    try {
        OAuthSignInResume::clear();
        QCoro::Task<AuthAnswer> signingUp = auth().signUpAnswering(email, password);
        const AuthAnswer answer = co_await std::move(signingUp);
        // Supabase can answer a sign-up for a registered address with a user that has no
        // identities instead of an error. No session and an empty list therefore means taken; no
        // session and one identity means the address awaits confirmation.
        const bool noIdentities = answer.user && (!answer.user->identities || answer.user->identities->empty());
        if (!answer.session && answer.user && noIdentities) {
            result = AuthResult::taken(); // session and user stay as they were
        } else {
            if (self) {
                // Set one by one because adoptSession would drop a user that came without a
                // session.
                self->_session = answer.session;
                self->_user = answer.user;
            }
            result = answer.session ? AuthResult::success() : AuthResult::confirmFirst();
        }
    } catch (const BackendError &error) {
        result = isAuthFailure(error) && isEmailTakenError(error) ? AuthResult::taken() : AuthResult::failure(error.message());
    } catch (const std::exception &error) {
        result = AuthResult::failure(QString::fromUtf8(error.what()));
    }
    if (self)
        self->setBusy(false);
    co_return result;
}

QCoro::Task<> AuthStore::signOut()
{
    QPointer<AuthStore> self(this);
    if (_signOut) {
        // The local copy keeps the callable alive while its coroutine is suspended, even if
        // _signOut is replaced or the store is destroyed meanwhile.
        SignOutAction action = _signOut;
        QCoro::Task<> signingOut = action();
        co_await std::move(signingOut);
    } else {
        QCoro::Task<> signingOut = auth().signOut();
        co_await std::move(signingOut);
    }
    if (!self)
        co_return;
    // Reached only when signing out did not throw. The name is reset directly, not through
    // applyDisplayName, so one changed signal covers all three fields.
    self->_session.reset();
    self->_user.reset();
    self->_displayName.reset();
    Q_EMIT self->changed();
}

void AuthStore::applyDisplayName(std::optional<QString> name)
{
    // An empty name becomes none before the comparison, so applying "" while no name is held emits
    // nothing.
    if (name && name->isEmpty())
        name.reset();
    if (name == _displayName)
        return;
    _displayName = std::move(name);
    Q_EMIT changed();
}

QCoro::Task<> AuthStore::refreshDisplayName()
{
    QPointer<AuthStore> self(this);
    const QString id = userId();
    if (id.isEmpty()) {
        applyDisplayName(std::nullopt);
        co_return;
    }
    if (!_client && !SupabaseService::instance().isInitialized())
        co_return;
    try {
        QCoro::Task<Json> reading =
            client().from(QStringLiteral("user_profiles")).select(QStringLiteral("display_name")).eq(QStringLiteral("user_id"), id).limit(1).execute();
        const Json rows = co_await std::move(reading);
        // The account may have changed during the read; a name fetched for the earlier user must
        // not be shown for the new one.
        if (!self || self->userId() != id)
            co_return;
        // Stays none when there is no row or the value is null, which clears the name shown. Text
        // is trimmed, so a value of blanks ends up as none too.
        std::optional<QString> name;
        if (rows.is_array() && !rows.empty() && rows[0].is_object()) {
            const Json value = rows[0].value("display_name", Json());
            if (!value.is_null() && !value.is_string())
                co_return; // not text: keep what is shown
            if (value.is_string())
                name = QString::fromStdString(value.get<std::string>()).trimmed();
        }
        self->applyDisplayName(name);
    } catch (...) {
        // A failed read keeps the name shown.
    }
}

} // namespace lectorio
