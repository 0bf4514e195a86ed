/*
 * Keeps one session in memory, mirrors it to a vault and obtains new ones over HTTP. Sign-ins and
 * refreshes end in adopt, which sets the session, arms the timer, announces the change and stores
 * it; dropSession undoes this. updateUser and fetchUser take their token from validAccessToken,
 * which refreshes an expired session first. While a coroutine waits, this object may be destroyed
 * or another account may sign in, so a QPointer, and where needed the user id or refresh token, is
 * checked before the session is touched. authorizeUrl must precede exchangeCodeForSession, since
 * it makes the verifier.
 */
#include "services/backend/backend_auth.h"

#include "services/backend/backend_error.h"
#include "services/backend/backend_http.h"
#include "services/backend/pkce.h"
#include "services/backend/session_vault.h"
#include "utils/async.h"
#include "utils/uri_encoding.h"

#include <QDateTime>
#include <QNetworkRequest>
#include <QUrlQuery>

namespace lectorio {
namespace {

// Used both to judge a restored session and to time the next refresh, so a session accepted on
// restore is not already due.
constexpr int kRefreshMarginSeconds = 60;
constexpr int kRetryAfterNetworkFailureMs = 30'000;

HttpHeaders jsonHeaders() { return BackendHttp::jsonHeaders(); }

// Bodies are built outside the coroutines: g++ 12 rejects string literals in
// braced lists inside them.
Json credentials(const QString &email, const QString &password) { return Json{{"email", email}, {"password", password}}; }
Json refreshBody(const QString &refreshToken) { return Json{{"refresh_token", refreshToken}}; }
Json otpBody(const QString &email, const QString &code, const QString &type)
{
    return Json{{"email", email}, {"token", code}, {"type", type}};
}
Json resendBody(const QString &email) { return Json{{"email", email}, {"type", "signup"}}; }
Json emailBody(const QString &email) { return Json{{"email", email}}; }
Json userChangesBody(const BackendAuth::UserChanges &changes)
{
    // Starts as an empty object, so unset fields are left out of the request and no changes at all
    // send {}.
    Json body = Json::object();
    if (changes.password)
        body["password"] = *changes.password;
    if (changes.data)
        body["data"] = *changes.data;
    return body;
}

// The user of an answer about the signed-in user; an unreadable one is the
// answer's error.
BackendUser userFrom(const BackendResponse &response)
{
    BackendHttp::ensureOk(response);
    try {
        return BackendUser::fromJson(response.json());
    } catch (const JsonError &error) {
        throw BackendError(response.status, QString::fromUtf8(error.what()));
    }
}

// A session answer, or a bare user (the address waits for its code).
AuthAnswer authAnswerFrom(const BackendResponse &response)
{
    const Json body = response.json();
    AuthAnswer answer;
    try {
        // The token is tested first: an answer holding both a token and a user would otherwise
        // lose its session. One that fits no branch gives an answer with neither.
        if (body.is_object() && body.contains("access_token")) {
            answer.session = BackendSession::fromTokenResponse(body);
            answer.user = answer.session->user;
        } else if (body.is_object() && body.contains("user") && body["user"].is_object()) {
            answer.user = BackendUser::fromJson(body["user"]);
        } else if (body.is_object() && body.contains("id")) {
            answer.user = BackendUser::fromJson(body);
        }
    } catch (const JsonError &error) {
        // Callers then have one error type to handle for refused and unreadable answers alike.
        throw BackendError(response.status, QString::fromUtf8(error.what()));
    }
    return answer;
}

Json pkceBody(const QString &code, const QString &verifier) { return Json{{"auth_code", code}, {"code_verifier", verifier}}; }

// The refresh token is gone or refused: the session cannot come back.
bool isSessionRevoked(const BackendError &error) { return error.status() >= 400 && error.status() < 500; }

} // namespace

BackendAuth::BackendAuth(const BackendHttp &http, std::shared_ptr<SessionVault> vault, QObject *parent)
    : QObject(parent), _http(http), _vault(std::move(vault))
{
    // Lets AuthState travel through queued signal connections.
    qRegisterMetaType<lectorio::AuthState>();
    // Each refresh arms the next one through adopt, or a retry after a failure, so the timer need
    // not repeat.
    _refreshTimer.setSingleShot(true);
    connect(&_refreshTimer, &QTimer::timeout, this, &BackendAuth::onRefreshTimer);
}

BackendAuth::~BackendAuth() = default;

std::optional<BackendUser> BackendAuth::currentUser() const
{
    if (!_session)
        return std::nullopt;
    return _session->user;
}

QString BackendAuth::currentUserId() const { return _session ? _session->user.id : QString(); }

QCoro::Task<> BackendAuth::restoreSession()
{
    QPointer<BackendAuth> self(this);
    // A copy keeps the vault alive if this object is destroyed during the wait.
    const auto vault = _vault;
    std::optional<QByteArray> stored = co_await vault->load();
    if (!self || !stored)
        co_return;
    std::optional<BackendSession> session;
    try {
        session = BackendSession::fromStoredJson(*stored);
    } catch (const JsonError &) {
        qWarning() << "[Auth] The stored session is unreadable; signed out.";
    }
    if (!session) {
        // Removes the unreadable data so that the next start does not meet it again.
        co_await vault->clear();
        co_return;
    }
    _session = session;
    // A session with enough life left is announced without any request. Otherwise the refresh
    // comes first, and adopt announces it as TokenRefreshed.
    if (!session->isExpired(kRefreshMarginSeconds)) {
        scheduleRefresh();
        Q_EMIT authStateChanged(AuthState{AuthChangeEvent::SignedIn, _session});
        co_return;
    }
    try {
        co_await refreshSession();
    } catch (const BackendError &error) {
        // Offline: keep the session; the next request or the timer refreshes it.
        if (self && self->_session && !isSessionRevoked(error)) {
            // With auto refresh on, an overdue session gives a delay of 0, so the timer tries
            // again at once and then every 30 seconds while the network fails. After a refusal
            // nothing is done here, as runRefresh has already dropped the session.
            self->scheduleRefresh();
            Q_EMIT self->authStateChanged(AuthState{AuthChangeEvent::SignedIn, self->_session});
        }
    }
}

// An empty result means the sign-up was accepted but brought no session yet.
QCoro::Task<std::optional<BackendSession>> BackendAuth::signUp(QString email, QString password)
{
    const AuthAnswer answer = co_await signUpAnswering(email, password);
    co_return answer.session;
}

QCoro::Task<AuthAnswer> BackendAuth::signUpAnswering(QString email, QString password)
{
    QPointer<BackendAuth> self(this);
    const BackendResponse response =
        co_await _http.send("POST", _http.request(_http.endpoint(QStringLiteral("/auth/v1/signup")), {}, jsonHeaders()),
                            json::dumpUtf8(credentials(email, password)));
    BackendHttp::ensureOk(response);
    AuthAnswer answer = authAnswerFrom(response);
    // Without a session the current state stays as it is, and the caller learns from the answer
    // that a code is due.
    if (self && answer.session)
        co_await self->adopt(*answer.session, AuthChangeEvent::SignedIn);
    co_return answer;
}

QCoro::Task<AuthAnswer> BackendAuth::verifyOtp(QString email, QString code, QString type)
{
    QPointer<BackendAuth> self(this);
    const BackendResponse response =
        co_await _http.send("POST", _http.request(_http.endpoint(QStringLiteral("/auth/v1/verify")), {}, jsonHeaders()),
                            json::dumpUtf8(otpBody(email, code, type)));
    BackendHttp::ensureOk(response);
    AuthAnswer answer = authAnswerFrom(response);
    // Both events adopt the session; the recovery one lets listeners tell a password reset from an
    // ordinary sign-in.
    const AuthChangeEvent event =
        type == QLatin1String("recovery") ? AuthChangeEvent::PasswordRecovery : AuthChangeEvent::SignedIn;
    if (self && answer.session)
        co_await self->adopt(*answer.session, event);
    co_return answer;
}

QCoro::Task<> BackendAuth::resend(QString email)
{
    const BackendResponse response =
        co_await _http.send("POST", _http.request(_http.endpoint(QStringLiteral("/auth/v1/resend")), {}, jsonHeaders()),
                            json::dumpUtf8(resendBody(email)));
    BackendHttp::ensureOk(response);
}

QCoro::Task<> BackendAuth::recover(QString email)
{
    const BackendResponse response =
        co_await _http.send("POST", _http.request(_http.endpoint(QStringLiteral("/auth/v1/recover")), {}, jsonHeaders()),
                            json::dumpUtf8(emailBody(email)));
    BackendHttp::ensureOk(response);
}

QCoro::Task<BackendUser> BackendAuth::updateUser(UserChanges changes)
{
    QPointer<BackendAuth> self(this);
    const QString token = co_await validAccessToken();
    const BackendResponse response =
        co_await _http.send("PUT", _http.request(_http.endpoint(QStringLiteral("/auth/v1/user")), token, jsonHeaders()),
                            json::dumpUtf8(userChangesBody(changes)));
    const BackendUser user = userFrom(response);
    // Another account may have signed in during the request, and its session must not receive this
    // user.
    if (self && self->_session && self->_session->user.id == user.id) {
        // Copied from the session as it is now, not as it was before the request, so tokens
        // refreshed in the meantime are kept.
        BackendSession updated = *self->_session;
        updated.user = user;
        co_await self->adopt(updated, AuthChangeEvent::UserUpdated);
    }
    co_return user;
}

QCoro::Task<BackendSession> BackendAuth::signInWithPassword(QString email, QString password)
{
    QPointer<BackendAuth> self(this);
    BackendSession session = co_await requestToken(QStringLiteral("password"), credentials(email, password));
    if (self)
        co_await self->adopt(session, AuthChangeEvent::SignedIn);
    co_return session;
}

// Only fetches: the callers adopt the result, each with its own event.
QCoro::Task<BackendSession> BackendAuth::requestToken(QString grantType, Json body)
{
    const QUrl url = _http.endpoint(QStringLiteral("/auth/v1/token"), QStringLiteral("grant_type=") + encodeUnreserved(grantType));
    const BackendResponse response = co_await _http.send("POST", _http.request(url, {}, jsonHeaders()), json::dumpUtf8(body));
    BackendHttp::ensureOk(response);
    try {
        co_return BackendSession::fromTokenResponse(response.json());
    } catch (const JsonError &error) {
        // Keeps the answer's own status. A 200 that does not parse is thus outside 400 to 499, and
        // runRefresh does not sign the user out over it.
        throw BackendError(response.status, QString::fromUtf8(error.what()));
    }
}

QCoro::Task<> BackendAuth::signOut()
{
    QPointer<BackendAuth> self(this);
    // Without an account server there is nobody to tell: the session ends on this device.
    if (_session && _http.hasServer()) {
        const QString token = _session->accessToken;
        const BackendResponse response = co_await _http.send(
            "POST", _http.request(_http.endpoint(QStringLiteral("/auth/v1/logout")), token, jsonHeaders()));
        // 401/403/404: the server has already forgotten the session.
        if (response.status >= 400 && response.status != 401 && response.status != 403 && response.status != 404)
            throw BackendHttp::errorFrom(response);
    }
    if (self)
        co_await self->dropSession();
}

QCoro::Task<BackendSession> BackendAuth::refreshSession()
{
    if (!_session)
        throw BackendError::notAuthenticated();
    // Callers that overlap join the refresh under way instead of sending the same refresh token
    // twice. A settled task is replaced, so an old result or failure is not handed out again.
    if (!_refreshing || _refreshing->isSettled())
        _refreshing = std::make_shared<SharedTask<BackendSession>>(runRefresh());
    // Keeps the shared task alive even if the member is replaced while this caller waits.
    const auto refreshing = _refreshing;
    co_return co_await refreshing->get();
}

QCoro::Task<BackendSession> BackendAuth::runRefresh()
{
    QPointer<BackendAuth> self(this);
    // Copied before the first wait, both for the request and as the mark by which stillCurrent
    // recognises the session.
    const QString refreshToken = _session->refreshToken;
    // A sign-in or sign-out while the refresh was out replaced the session: the answer no longer
    // speaks for the current one, which it must neither overwrite nor sign out.
    const auto stillCurrent = [&self, &refreshToken] {
        return self && self->_session && self->_session->refreshToken == refreshToken;
    };
    try {
        BackendSession session = co_await requestToken(QStringLiteral("refresh_token"), refreshBody(refreshToken));
        if (stillCurrent())
            co_await self->adopt(session, AuthChangeEvent::TokenRefreshed);
        // Callers get the new session even when it was not adopted.
        co_return session;
    } catch (const BackendError &error) {
        if (stillCurrent() && isSessionRevoked(error)) {
            qWarning() << "[Auth] The session could not be refreshed; signed out.";
            // A catch block cannot await, so the drop is detached. It runs at once up to its first
            // wait, so the session is already gone when sessionEnded is emitted.
            startDetached(self->dropSession());
            Q_EMIT self->sessionEnded();
        }
        throw;
    }
}

QCoro::Task<BackendUser> BackendAuth::fetchUser()
{
    QPointer<BackendAuth> self(this);
    const QString token = co_await validAccessToken();
    const BackendResponse response =
        co_await _http.send("GET", _http.request(_http.endpoint(QStringLiteral("/auth/v1/user")), token));
    const BackendUser user = userFrom(response);
    // Only a changed e-mail address rewrites the session; other differences reach the caller
    // alone.
    if (self && self->_session && self->_session->user.id == user.id && self->_session->user.email != user.email) {
        BackendSession updated = *self->_session;
        updated.user = user;
        co_await self->adopt(updated, AuthChangeEvent::UserUpdated);
    }
    co_return user;
}

QCoro::Task<QString> BackendAuth::validAccessToken()
{
    if (!_session)
        throw BackendError::notAuthenticated();
    if (!_session->isExpired())
        co_return QString(_session->accessToken); // a copy: g++ 12 moves from members in co_return
    // Goes through the shared refresh, so several requests meeting an expired token cause one
    // refresh.
    const BackendSession refreshed = co_await refreshSession();
    co_return refreshed.accessToken;
}

QUrl BackendAuth::authorizeUrl(const QString &provider, const QUrl &redirectTo)
{
    const PkcePair pair = Pkce::generate();
    // Replaces the verifier of an earlier address, so only the code from the latest one can be
    // exchanged.
    _pkceVerifier = pair.verifier;
    // All values go in with one arg() call. Chained calls could take a percent sequence inside an
    // encoded value for a place marker.
    const QString query = QStringLiteral("provider=%1&redirect_to=%2&code_challenge=%3&code_challenge_method=%4")
                              .arg(encodeUnreserved(provider), encodeUnreserved(redirectTo.toString(QUrl::FullyEncoded)),
                                   encodeUnreserved(pair.challenge), QString::fromLatin1(Pkce::kMethod));
    return _http.endpoint(QStringLiteral("/auth/v1/authorize"), query);
}

QCoro::Task<BackendSession> BackendAuth::exchangeCodeForSession(QString authCode)
{
    if (_pkceVerifier.isEmpty())
        throw BackendError(400, QStringLiteral("No sign-in is waiting for a code"), QStringLiteral("no_code_verifier"));
    QPointer<BackendAuth> self(this);
    // Taken out before the request, so each verifier serves one attempt. After a failure the
    // sign-in must start again from authorizeUrl.
    const QString verifier = std::exchange(_pkceVerifier, QString());
    BackendSession session =
        co_await requestToken(QStringLiteral("pkce"), pkceBody(authCode, verifier));
    if (self)
        co_await self->adopt(session, AuthChangeEvent::SignedIn);
    co_return session;
}

// Turning it off stops only the timer; validAccessToken still refreshes an expired session on
// demand.
void BackendAuth::setAutoRefresh(bool enabled)
{
    _autoRefresh = enabled;
    if (enabled)
        scheduleRefresh();
    else
        _refreshTimer.stop();
}

QCoro::Task<> BackendAuth::adopt(BackendSession session, AuthChangeEvent event)
{
    QPointer<BackendAuth> self(this);
    _session = session;
    // The timer and the signal come before the vault, so listeners need not wait for storage and a
    // failed write does not undo the sign-in.
    scheduleRefresh();
    Q_EMIT authStateChanged(AuthState{event, session});
    const auto vault = _vault;
    try {
        co_await vault->store(session.toStoredJson());
    } catch (...) {
        qWarning() << "[Auth] The session could not be stored; it lasts for this run only.";
    }
}

QCoro::Task<> BackendAuth::dropSession()
{
    // Dropping when already signed out announces nothing, yet the vault is still cleared.
    const bool hadSession = _session.has_value();
    _session.reset();
    _refreshTimer.stop();
    // A browser sign-in still under way ends too: its code is then refused with no_code_verifier.
    _pkceVerifier.clear();
    if (hadSession)
        Q_EMIT authStateChanged(AuthState{AuthChangeEvent::SignedOut, std::nullopt});
    const auto vault = _vault;
    try {
        co_await vault->clear();
    } catch (...) {
        qWarning() << "[Auth] The stored session could not be removed.";
    }
}

void BackendAuth::scheduleRefresh()
{
    if (!_autoRefresh || !_session) {
        _refreshTimer.stop();
        return;
    }
    // A token expiring in 3600 seconds is due in 3540, which starts the timer with 3540000 ms. An
    // overdue one is raised to 0 and fires at once. The cap of one day, 86400000 ms, keeps the
    // product within an int.
    const qint64 dueIn = _session->expiresAt - kRefreshMarginSeconds - QDateTime::currentSecsSinceEpoch();
    _refreshTimer.start(int(std::clamp<qint64>(dueIn, 0, 24 * 3600) * 1000));
}

namespace {

QCoro::Task<> refreshInBackground(QPointer<BackendAuth> auth, QTimer *retry)
{
    try {
        if (auth)
            co_await auth->refreshSession();
    } catch (const BackendError &error) {
        // The timer is a member of the auth object, so the pointer may be used only once that
        // object is known to be alive. A refused or ended session is not retried.
        if (auth && auth->currentSession() && !isSessionRevoked(error))
            retry->start(kRetryAfterNetworkFailureMs);
    }
}

} // namespace

void BackendAuth::onRefreshTimer()
{
    // A timer slot cannot await, so the refresh runs detached and handles its own backend errors.
    if (_session)
        startDetached(refreshInBackground(QPointer<BackendAuth>(this), &_refreshTimer));
}

} // namespace lectorio
