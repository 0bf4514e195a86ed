/*
 * Declares the sign-up page as a widget that keeps pointers to its parts, hands them out through
 * plain accessors and does its waiting in static coroutines. Those coroutines take the screen as a
 * QPointer instead of running on `this`, so the guard lives in the coroutine frame and reads null
 * once the widget has been destroyed during a wait.
 */
#pragma once

// The sign-up page: with the legal consent on, Google in the browser or the
// e-mail form; a new account goes on to the code check or straight in.

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace lectorio {

class AnimatedOpacity;
class AppServices;
class AuthErrorText;
class AuthPageFrame;
class AuthProviderSection;
class EmailPasswordSection;
class LegalConsentToggle;
class Router;

class SignUpScreen final : public QWidget {
    Q_OBJECT
public:
    SignUpScreen(AppServices &services, Router &router, QWidget *parent = nullptr);

    [[nodiscard]] AuthPageFrame *frame() const { return _frame; }
    [[nodiscard]] LegalConsentToggle *consent() const { return _consent; }
    [[nodiscard]] AnimatedOpacity *methods() const { return _methods; }
    [[nodiscard]] AuthProviderSection *providers() const { return _providers; }
    [[nodiscard]] EmailPasswordSection *form() const { return _form; }
    [[nodiscard]] AuthErrorText *error() const { return _errorText; }
    [[nodiscard]] bool accepted() const { return _accepted; }

    void _signUpWithGoogle();

private:
    void setAccepted(bool accepted);
    void onStoreChanged();
    void _showErrorIfNeeded(const std::optional<QString> &result);
    void showError(const std::optional<QString> &message);
    // The strings come by value because a coroutine copies its parameters into its frame; a
    // reference could dangle after the first suspension.
    static QCoro::Task<> _signUp(QPointer<SignUpScreen> self, QString email, QString password);
    static QCoro::Task<> _signUpWithProvider(QPointer<SignUpScreen> self);
    static QCoro::Task<> _routeAccountIn(QPointer<SignUpScreen> self, bool isNew);

    // Held as a reference, so the services must outlive the screen, while the router beside it is
    // guarded and can be tested for null.
    AppServices &_services;
    QPointer<Router> _router;
    AuthPageFrame *_frame;
    LegalConsentToggle *_consent;
    AnimatedOpacity *_methods;
    QWidget *_methodsBlock;
    AuthProviderSection *_providers;
    EmailPasswordSection *_form;
    AuthErrorText *_errorText;
    bool _accepted = false;
    bool _providerStarted = false;
    bool _routed = false;
    std::optional<QString> _error;
};

} // namespace lectorio
