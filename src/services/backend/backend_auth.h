#pragma once

// Sign-in, the current session with its automatic refresh, and the stream of
// auth-state changes.

#include "services/backend/backend_session.h"

#include <QObject>
#include <QTimer>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace lectorio {

class BackendHttp;
class SessionVault;
template <typename T> class SharedTask;

class BackendAuth final : public QObject {
    Q_OBJECT
public:
    BackendAuth(const BackendHttp &http, std::shared_ptr<SessionVault> vault, QObject *parent = nullptr);
    ~BackendAuth() override;

    [[nodiscard]] const std::optional<BackendSession> &currentSession() const { return _session; }
    [[nodiscard]] std::optional<BackendUser> currentUser() const;
    // Empty without a session.
    [[nodiscard]] QString currentUserId() const;

    // Loads the stored session; an expired one is refreshed first. A session
    // that cannot be refreshed any more is dropped.
    QCoro::Task<> restoreSession();

    // None when the backend wants the address confirmed first.
    QCoro::Task<std::optional<BackendSession>> signUp(QString email, QString password);
    // The whole answer: a session (none while the address waits for its
    // code) and the user the server named; a session emits SignedIn.
    QCoro::Task<AuthAnswer> signUpAnswering(QString email, QString password);
    // Checks a mailed code of `type` "signup" or "recovery". A session it
    // yields emits SignedIn, or PasswordRecovery for a recovery code.
    QCoro::Task<AuthAnswer> verifyOtp(QString email, QString code, QString type);
    // Mails the sign-up confirmation code again.
    QCoro::Task<> resend(QString email);
    // Mails a password-recovery code.
    QCoro::Task<> recover(QString email);
    struct UserChanges {
        std::optional<QString> password;
        // Merged into the user metadata.
        std::optional<Json> data;
    };
    // Changes the signed-in user; emits UserUpdated with the server's user.
    QCoro::Task<BackendUser> updateUser(UserChanges changes);
    QCoro::Task<BackendSession> signInWithPassword(QString email, QString password);
    // Ends the session on the server and here; with no account server set up,
    // here alone. A network failure keeps it.
    QCoro::Task<> signOut();
    // Concurrent calls share one refresh. Throws BackendError; a refresh token
    // the server no longer knows signs the user out.
    QCoro::Task<BackendSession> refreshSession();
    // The server's view of the signed-in user; emits UserUpdated when it differs.
    QCoro::Task<BackendUser> fetchUser();
    // The access token, refreshed first when expired. Throws
    // BackendError::notAuthenticated() without a session.
    QCoro::Task<QString> validAccessToken();

    // PKCE: the address to open for `provider`, remembering the verifier
    // until exchangeCodeForSession.
    [[nodiscard]] QUrl authorizeUrl(const QString &provider, const QUrl &redirectTo);
    QCoro::Task<BackendSession> exchangeCodeForSession(QString authCode);

    // Refreshes shortly before the access token expires (on by default).
    void setAutoRefresh(bool enabled);

Q_SIGNALS:
    void authStateChanged(const lectorio::AuthState &state);
    // The server refused to refresh the session, which was dropped: the user did not sign out.
    void sessionEnded();

private:
    QCoro::Task<BackendSession> requestToken(QString grantType, Json body);
    QCoro::Task<BackendSession> runRefresh();
    QCoro::Task<> adopt(BackendSession session, AuthChangeEvent event);
    QCoro::Task<> dropSession();
    void scheduleRefresh();
    void onRefreshTimer();

    const BackendHttp &_http;
    std::shared_ptr<SessionVault> _vault;
    std::optional<BackendSession> _session;
    std::shared_ptr<SharedTask<BackendSession>> _refreshing;
    QString _pkceVerifier;
    QTimer _refreshTimer;
    bool _autoRefresh = true;
};

} // namespace lectorio
