#pragma once

// The sign-in page: Google in the browser, or e-mail and password. After a
// sign-in it refuses an account that its own provider sign-in has just made,
// and otherwise completes onboarding and opens the reader.

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QVBoxLayout;

namespace lectorio {

class AppServices;
class AuthEmailFields;
class AuthPageFrame;
class AuthPrimaryButton;
class AuthProviderSection;
class AuthStore;
class KitText;
class OnboardingStore;
class Router;
class SignInFooter;

class SignInScreen final : public QWidget {
    Q_OBJECT
public:
    SignInScreen(AppServices &services, Router &router, std::optional<QString> notice, QWidget *parent = nullptr);

    [[nodiscard]] AuthProviderSection *providers() const { return _providers; }
    [[nodiscard]] AuthEmailFields *fields() const { return _fields; }
    [[nodiscard]] AuthPrimaryButton *signInButton() const { return _signInButton; }
    [[nodiscard]] SignInFooter *footer() const { return _footer; }
    [[nodiscard]] AuthPageFrame *frame() const { return _frame; }
    [[nodiscard]] const std::optional<QString> &message() const { return _error; }
    [[nodiscard]] bool isRejecting() const { return _rejecting; }

    // The page's actions, as its buttons run them.
    void signIn();
    void signInWithGoogle();
    void continueAsGuest();
    void startSignUp();

    // A provider sign-in that ends after its page has gone.
    static QCoro::Task<> finishProviderSignInWithoutScreen(QPointer<Router> router, QPointer<AuthStore> auth,
                                                           QPointer<OnboardingStore> onboarding);

private:
    // In place of the sign-in forms where no account server is set up.
    void showNoServer(QVBoxLayout &column);
    void onStoreChanged();
    void showErrorIfNeeded(const std::optional<QString> &message);
    static QCoro::Task<> runSignIn(QPointer<SignInScreen> self);
    static QCoro::Task<> runProviderSignIn(QPointer<SignInScreen> self);
    static QCoro::Task<> handleSignInSuccess(QPointer<SignInScreen> self);
    static QCoro::Task<> redirectAlreadySignedIn(QPointer<SignInScreen> self);

    AppServices &_services;
    QPointer<Router> _router;
    AuthPageFrame *_frame;
    AuthProviderSection *_providers;
    AuthEmailFields *_fields;
    KitText *_intro = nullptr;
    AuthPrimaryButton *_signInButton;
    SignInFooter *_footer;
    bool _wasSignedInOnEntry = false;
    bool _attempted = false;
    // Only a provider sign-in started here may have made a new account.
    bool _providerAttempted = false;
    bool _handled = false;
    bool _rejecting = false;
    std::optional<QString> _error;
};

// True when a session exists and its user is not a guest.
[[nodiscard]] bool isSignedIn(const AuthStore &auth);

} // namespace lectorio
