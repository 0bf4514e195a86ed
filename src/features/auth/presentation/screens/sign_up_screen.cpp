/*
 * Creates an account by e-mail or through Google once the legal terms are accepted. Consent gates
 * both methods together, by disabling their shared block and fading it. The two paths route
 * differently: an e-mail sign-up acts on its own result, while a provider sign-up waits for
 * onStoreChanged() to see the session. The flags _providerStarted and _routed keep these paths
 * apart, so that one session is not routed twice.
 */
#include "features/auth/presentation/screens/sign_up_screen.h"

#include "features/auth/presentation/post_sign_in_router.h"
#include "features/auth/presentation/replace_page.h"
#include "features/auth/presentation/screens/sign_in_screen.h"
#include "features/auth/presentation/widgets/auth_buttons.h"
#include "features/auth/presentation/widgets/auth_page_frame.h"
#include "features/auth/presentation/widgets/browser_address_note.h"
#include "features/auth/presentation/widgets/email_password_section.h"
#include "features/auth/presentation/widgets/legal_consent_toggle.h"
#include "features/auth/presentation/widgets/no_account_server_note.h"
#include "features/auth/presentation/widgets/sign_in_footer.h"
#include "services/onboarding/onboarding_store.h"
#include "services/onboarding/onboarding_telemetry.h"
#include "services/session/supabase_config.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/state/auth_store.h"
#include "shared/widgets/effects/animated_opacity.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "utils/uri_encoding.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr double kWithoutConsentOpacity = 0.4;
constexpr std::chrono::milliseconds kConsentGlide{200};

// Whether there is a page to go back to is asked once and captured, so the button keeps doing what
// its icon and label say even if the history changes later.
AuthPageFrame::HeaderButton backOrClose(Router &router)
{
    const bool canPop = router.canPop();
    QPointer<Router> guarded(&router);
    return {canPop ? QStringLiteral("arrow_back") : QStringLiteral("close"),
            canPop ? QStringLiteral("Back") : QStringLiteral("Close"), [guarded, canPop] {
                if (!guarded)
                    return;
                if (canPop)
                    guarded->pop();
                else
                    guarded->go(QStringLiteral("/bible"));
            }};
}

} // namespace

SignUpScreen::SignUpScreen(AppServices &services, Router &router, QWidget *parent)
    : QWidget(parent), _services(services), _router(&router)
{
    setObjectName(QStringLiteral("SignUpScreen"));
    AuthStore &auth = services.authStore();
    _frame = new AuthPageFrame(QStringLiteral("Sign Up"), backOrClose(router), this);
    auto *layout = flushColumn(this);
    layout->addWidget(_frame);

    QVBoxLayout *column = _frame->column();
    QPointer<Router> guardedRouter(&router);
    _consent = new LegalConsentToggle(false, [this](bool accepted) { setAccepted(accepted); },
                                      [guardedRouter](const QString &location) {
                                          if (guardedRouter)
                                              guardedRouter->push(location);
                                      });
    column->addWidget(_consent);

    // The block takes the input state and the AnimatedOpacity around it the fade, so setAccepted()
    // has to set both.
    _methodsBlock = new QWidget;
    auto *methods = flushColumn(_methodsBlock, 16);
    _providers = new AuthProviderSection(false, [] {}, [this] { _signUpWithGoogle(); });
    methods->addWidget(_providers);
    methods->addWidget(new BrowserAddressNote(auth));
    QPointer<SignUpScreen> self(this);
    _form = new EmailPasswordSection(auth.isBusy(), [self](const QString &email, const QString &password) {
        if (!self)
            return;
        // The tap is reported before the request starts, so it counts whatever the outcome.
        OnboardingTelemetry::instance().authProviderTapped(QStringLiteral("email"));
        startDetached(_signUp(self, email, password));
    });
    methods->addWidget(_form);
    _methods = new AnimatedOpacity(_methodsBlock, kWithoutConsentOpacity, kConsentGlide);
    column->addWidget(_methods);

    _errorText = new AuthErrorText;
    column->addWidget(_errorText);

    auto *footer = new QHBoxLayout;
    footer->setSpacing(4);
    footer->addStretch(1);
    footer->addWidget(new KitText(QStringLiteral("Already have an account?"),
                                  {.font = kitFont(13), .colour = &AppColors::textSecondary, .wrap = false}),
                      0, Qt::AlignVCenter);
    footer->addWidget(authTextButton(QStringLiteral("Sign In"),
                                     [guardedRouter] {
                                         if (guardedRouter)
                                             replacePage(*guardedRouter, QStringLiteral("/sign-in"));
                                     },
                                     true),
                      0, Qt::AlignVCenter);
    footer->addStretch(1);
    column->addLayout(footer);
    column->addStretch(1);

    // Puts the methods into their locked, faded state from the start; it needs the toggle, the
    // block and the wrapper to exist.
    setAccepted(false);
    // Without a server, account forms would only fail: the page says why instead.
    if (!SupabaseConfig::isConfigured()) {
        // Index 0 puts the note above the consent toggle. The link to the sign-in page is left in
        // place.
        column->insertWidget(0, new NoAccountServerNote);
        _consent->hide();
        _methods->hide();
    }
    connect(&auth, &AuthStore::changed, this, &SignUpScreen::onStoreChanged);
    onStoreChanged();
    OnboardingTelemetry::instance().authSheetShown();
}

void SignUpScreen::setAccepted(bool accepted)
{
    _accepted = accepted;
    // Writes the value back to the toggle, so that it and _accepted agree whether the call came
    // from the toggle or from the constructor.
    _consent->setValue(accepted);
    // Without consent the methods take no pointer or key input: clicks pass
    // through the block and its fields cannot take the focus.
    _methodsBlock->setAttribute(Qt::WA_TransparentForMouseEvents, !accepted);
    _methodsBlock->setEnabled(accepted);
    _methods->setOpacity(accepted ? 1.0 : kWithoutConsentOpacity);
}

void SignUpScreen::onStoreChanged()
{
    AuthStore &auth = _services.authStore();
    _providers->setBusy(auth.isBusy());
    _form->setBusy(auth.isBusy());
    _errorText->setMessage(_error);
    // Only a provider sign-up is routed from here. Without the _providerStarted test, the session
    // of an e-mail sign-up would be routed here and again by _signUp().
    if (!_routed && _providerStarted && isSignedIn(auth)) {
        _routed = true;
        QPointer<SignUpScreen> self(this);
        // Routing is deferred out of the store's change signal. Whether the account is new is
        // asked when the deferred call runs, not when it is queued.
        deferCall(this, [self] {
            if (self)
                startDetached(_routeAccountIn(self, self->_services.authStore().isNewlyCreatedUser()));
        });
    }
}

void SignUpScreen::showError(const std::optional<QString> &message)
{
    _error = message;
    onStoreChanged();
}

void SignUpScreen::_showErrorIfNeeded(const std::optional<QString> &result)
{
    // A cancelled sign-in counts as no error, so it also removes a message left by an earlier try.
    showError((!result || *result == kCanceledSignIn) ? std::nullopt : result);
}

void SignUpScreen::_signUpWithGoogle()
{
    // Consent is tested again here, so the rule holds even if the call does not come through the
    // disabled block.
    if (!_accepted || _services.authStore().isBusy())
        return;
    OnboardingTelemetry::instance().authProviderTapped(QStringLiteral("google"));
    startDetached(_signUpWithProvider(this));
}

QCoro::Task<> SignUpScreen::_signUp(QPointer<SignUpScreen> self, QString email, QString password)
{
    // A provider sign-in waiting for its address ends here: this sign-up routes its own session.
    self->_providerStarted = false;
    // The page's members are not touched again until self has been checked after the wait; the
    // address and password live on as the coroutine's own parameters.
    QPointer<AuthStore> auth(&self->_services.authStore());
    OnboardingTelemetry::instance().authSubmitted();
    QCoro::Task<AuthResult> signingUp = auth->signUp(email, password);
    const AuthResult result = co_await std::move(signingUp);
    // Reported before the check on self, so a failure is counted even if the user has left the
    // page.
    if (result.error)
        OnboardingTelemetry::instance().authFailed(QStringLiteral("signup"));
    if (!self)
        co_return;
    if (result.error) {
        // An error is looked at first, then a pending verification. What is left is a finished
        // sign-up with a session to route.
        self->showError(result.error);
    } else if (result.needsEmailVerification) {
        if (self->_router)
            self->_router->push(QStringLiteral("/verify-email?flow=signup&email=") + encodeUriComponent(email));
    } else {
        // The account was made just now, so it is passed as new without asking the store.
        QCoro::Task<> routing = _routeAccountIn(self, true);
        co_await std::move(routing);
    }
}

QCoro::Task<> SignUpScreen::_signUpWithProvider(QPointer<SignUpScreen> self)
{
    self->_providerStarted = true;
    QPointer<AuthStore> auth(&self->_services.authStore());
    OnboardingTelemetry::instance().authSubmitted();
    QCoro::Task<std::optional<QString>> signingIn = auth->signInWithGoogle(std::nullopt, OAuthResumeFlow::signUp);
    const std::optional<QString> result = co_await std::move(signingIn);
    // A cancelled sign-in is reported under its own reason, although the page shows no message for
    // it.
    if (result)
        OnboardingTelemetry::instance().authFailed(*result == kCanceledSignIn ? QStringLiteral("cancelled")
                                                                               : QStringLiteral("provider"));
    // On success this clears the error and, through onStoreChanged(), also routes the session if
    // no earlier change signal has done so.
    if (self)
        self->_showErrorIfNeeded(result);
}

QCoro::Task<> SignUpScreen::_routeAccountIn(QPointer<SignUpScreen> self, bool isNew)
{
    // Callers check self first. Router and store are copied out because the navigation may remove
    // this page while the routing is still under way.
    QPointer<Router> router = self->_router;
    QPointer<OnboardingStore> onboarding(&self->_services.onboardingStore());
    // New accounts take a route of their own; an existing account that came in through the
    // provider is routed as after an ordinary sign-in, not refused.
    QCoro::Task<> routing = isNew ? PostSignInRouter::routeNewAccountWithRouter(router, onboarding)
                                  : PostSignInRouter::routeWithRouter(router, onboarding);
    co_await std::move(routing);
}

} // namespace lectorio
