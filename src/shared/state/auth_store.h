#pragma once

#include "services/auth/auth_result.h"
#include "services/auth/loopback_redirect.h"
#include "services/auth/oauth_sign_in_resume.h"
#include "services/backend/backend_session.h"

#include <QObject>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace lectorio {

// What a provider sign-in answers when it was given up: the user cancelled it, or began another.
inline const QString kCanceledSignIn = QStringLiteral("__sign_in_canceled__");

class BackendAuth;
class BackendClient;

// The program's one view of who is signed in: the backend's session and user,
// the display name, a busy flag while a sign-in runs, and every account
// operation the pages call. The account, browser sign-in, e-mail code,
// password-reset and display-name operations live in auth_store_*.cpp.
//
// Operations answering text or none give none on success, else the message
// to show; only signOut lets a failure through.
class AuthStore final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDeleteAccountLimit{45'000};
    static constexpr std::chrono::milliseconds kReauthenticationLimit{120'000};
    static constexpr int kNewAccountSeconds = 5;

    explicit AuthStore(QObject *parent = nullptr);

    [[nodiscard]] const std::optional<BackendSession> &session() const { return _session; }
    [[nodiscard]] const std::optional<BackendUser> &user() const { return _user; }
    [[nodiscard]] bool isBusy() const { return _busy; }
    // Never empty: an empty name is held as none.
    [[nodiscard]] const std::optional<QString> &displayName() const { return _displayName; }
    // Empty without a signed-in user.
    [[nodiscard]] QString userId() const;
    // The signed-in user's e-mail; empty without one.
    [[nodiscard]] QString email() const;
    // No session, or a guest one: the account pages offer to sign in.
    [[nodiscard]] bool needsAccount() const;
    // How many sessions this run began: each sign-in, confirmed code or password recovery, which
    // may prove an address and change the account's rights; a token refresh begins none.
    [[nodiscard]] int sessionsBegun() const { return _sessionsBegun; }
    // The provider sign-in's address while no browser could be opened at it: the user opens it by
    // hand, and the sign-in waits for it as it waits for a browser, though not busy: the other ways
    // in are the user's again, and the first of them begun gives the wait up.
    [[nodiscard]] const std::optional<QUrl> &unopenedSignInAddress() const { return _unopenedSignInAddress; }

    // Takes the client's current session and follows its auth-state events.
    // A second call does nothing.
    void initialize();

    QCoro::Task<AuthResult> signIn(QString email, QString password);
    QCoro::Task<AuthResult> signUp(QString email, QString password);
    // Ends the session through the backend client; its failure reaches the caller.
    QCoro::Task<> signOut();

    // Browser sign-in; `loginHint` goes to the provider, `resume` changes nothing on the desktop.
    QCoro::Task<std::optional<QString>> signInWithGoogle(std::optional<QString> loginHint = std::nullopt,
                                                         std::optional<OAuthResumeFlow> resume = std::nullopt);
    QCoro::Task<std::optional<QString>> signInWithApple(std::optional<OAuthResumeFlow> resume = std::nullopt);
    // The browser flow itself, through the loopback listener.
    QCoro::Task<std::optional<QString>> signInWithOAuthLoopback(QString provider,
                                                                std::optional<QString> loginHint = std::nullopt,
                                                                std::shared_ptr<LoopbackStop> stop = {});

    // Account facts and deletion.
    // The sign-in that made the session also made the account.
    [[nodiscard]] bool isNewlyCreatedUser() const;
    [[nodiscard]] QString authProvider() const;
    QCoro::Task<std::optional<QString>> deleteAccount();
    // Repeats the provider sign-in of the signed-in account; a message unless
    // the same account came back within the limit.
    QCoro::Task<std::optional<QString>> reauthenticate();

    // Sign-up confirmation codes.
    QCoro::Task<std::optional<QString>> resendEmailOtp(QString email);
    QCoro::Task<std::optional<QString>> verifyEmailOtp(QString email, QString code);

    // Password recovery by mailed code; a reset leaves the user signed in.
    QCoro::Task<std::optional<QString>> sendPasswordReset(QString email);
    QCoro::Task<std::optional<QString>> resetPassword(QString email, QString code, QString newPassword);

    // Reloads the signed-in user's display name; never fails.
    QCoro::Task<> refreshDisplayName();
    void setDisplayName(const QString &name) { applyDisplayName(name.trimmed()); }
    // Saves the name to the profile and the auth metadata, then shows it.
    // False, with nothing applied, when the profile did not take it; nothing
    // to save (an empty name, no session) is not a failure.
    QCoro::Task<bool> saveDisplayName(QString name);

    // The client it talks to (by default the process's backend client).
    void setClient(BackendClient *client) { _client = client; }
    // Opens the browser at an address; by default the system's URL launcher.
    using UrlOpener = std::function<QCoro::Task<bool>(QUrl url)>;
    void setUrlOpener(UrlOpener opener) { _openUrl = std::move(opener); }
    // Brings the window to the front after a browser sign-in.
    void setWindowFocuser(std::function<void()> focus) { _focusWindow = std::move(focus); }
    void setLoopbackOptions(LoopbackOptions options) { _loopback = options; }
    void setDeleteAccountLimit(std::chrono::milliseconds limit) { _deleteLimit = limit; }
    void setReauthenticationLimit(std::chrono::milliseconds limit) { _reauthLimit = limit; }

    using SignOutAction = std::function<QCoro::Task<>()>;
    // Tests: a session to show and what signing out does.
    void setSessionForTesting(const std::optional<BackendSession> &session);
    void setSignOutForTesting(SignOutAction action) { _signOut = std::move(action); }

Q_SIGNALS:
    void changed();

private:
    [[nodiscard]] BackendClient &client() const;
    [[nodiscard]] BackendAuth &auth() const;
    void onAuthState(const AuthState &state);
    void adoptSession(const std::optional<BackendSession> &session);
    void applyDisplayName(std::optional<QString> name);
    void setBusy(bool busy);
    void offerUnopenedAddress(std::optional<QUrl> address);
    // Ends a provider sign-in's wait for the browser, when one waits.
    void giveUpProviderWait();
    QCoro::Task<std::optional<QString>> signInWithProvider(QString provider, std::optional<QString> loginHint);

    BackendClient *_client = nullptr;
    std::optional<BackendSession> _session;
    std::optional<BackendUser> _user;
    std::optional<QString> _displayName;
    bool _busy = false;
    bool _subscribed = false;
    int _sessionsBegun = 0;
    std::optional<QUrl> _unopenedSignInAddress;
    std::shared_ptr<LoopbackStop> _providerWait;
    SignOutAction _signOut;
    UrlOpener _openUrl;
    std::function<void()> _focusWindow;
    LoopbackOptions _loopback;
    std::chrono::milliseconds _deleteLimit = kDeleteAccountLimit;
    std::chrono::milliseconds _reauthLimit = kReauthenticationLimit;
};

} // namespace lectorio
