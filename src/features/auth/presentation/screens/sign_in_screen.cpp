/*
 * Signs a user in by e-mail or through Google and decides where they go next. The buttons start
 * detached coroutines that call the AuthStore, but success is not handled there: onStoreChanged()
 * notices the new session and starts the follow-up once. That follow-up either routes the user on
 * or, for an account just made by the provider sign-in, rejects it and shows why. If the page
 * closes while the provider is still answering, a static coroutine does the same work without it.
 */
#include "features/auth/presentation/screens/sign_in_screen.h"

#include "features/auth/application/oauth_account_rejection.h"
#include "features/auth/presentation/post_sign_in_router.h"
#include "features/auth/presentation/replace_page.h"
#include "features/auth/presentation/widgets/auth_buttons.h"
#include "features/auth/presentation/widgets/auth_form_return.h"
#include "features/auth/presentation/widgets/auth_page_frame.h"
#include "features/auth/presentation/widgets/auth_text_field.h"
#include "features/auth/presentation/widgets/browser_address_note.h"
#include "features/auth/presentation/widgets/no_account_server_note.h"
#include "features/auth/presentation/widgets/sign_in_footer.h"
#include "services/onboarding/onboarding_store.h"
#include "shared/desktop/focus_on_arrival.h"
#include "services/session/supabase_config.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/state/auth_store.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "utils/async.h"
#include "utils/uri_encoding.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace lectorio {
namespace {


// Wraps the store's deletion as an action that survives the store: once the store is gone, it
// answers with a message instead of calling it. The outer lambda is not a coroutine itself but
// returns a task, so its captured pointer is read before anything suspends.
AccountDeleteAction deleteActionOf(QPointer<AuthStore> auth)
{
    return [auth]() -> QCoro::Task<std::optional<QString>> {
        if (!auth)
            return []() -> QCoro::Task<std::optional<QString>> { co_return QStringLiteral("Signed out already."); }();
        return auth->deleteAccount();
    };
}

// Same guard as for deletion, except that a missing store counts as already signed out and the
// task simply finishes.
AccountSignOutAction signOutActionOf(QPointer<AuthStore> auth)
{
    return [auth]() -> QCoro::Task<> {
        if (!auth)
            return []() -> QCoro::Task<> { co_return; }();
        return auth->signOut();
    };
}

} // namespace

bool isSignedIn(const AuthStore &auth) { return !auth.needsAccount(); }

SignInScreen::SignInScreen(AppServices &services, Router &router, std::optional<QString> notice, QWidget *parent)
    : QWidget(parent), _services(services), _router(&router)
{
    setObjectName(QStringLiteral("SignInScreen"));
    AuthStore &auth = services.authStore();
    // Taken before any sign-in can start, so that a user who arrives signed in is told apart from
    // one who signs in here.
    _wasSignedInOnEntry = isSignedIn(auth);
    _error = oauthRejectionNotice(notice);

    // Read once, so that the icon, the label and the action agree: with a page to go back to it is
    // a back arrow that pops, otherwise a close button that opens the reader.
    const bool canPop = router.canPop();
    QPointer<Router> guardedRouter(&router);
    AuthPageFrame::HeaderButton header{
        canPop ? QStringLiteral("arrow_back") : QStringLiteral("close"),
        canPop ? QStringLiteral("Back") : QStringLiteral("Close"),
        [guardedRouter, canPop] {
            if (!guardedRouter)
                return;
            if (canPop)
                guardedRouter->pop();
            else
                guardedRouter->go(QStringLiteral("/bible"));
        }};
    _frame = new AuthPageFrame(QStringLiteral("Sign In"), std::move(header), this);
    auto *layout = flushColumn(this);
    layout->addWidget(_frame);

    QVBoxLayout *column = _frame->column();
    _intro = new KitText(QStringLiteral("Use your device account first, or fall back to email and password."),
                         {.font = kitFont(15), .colour = &AppColors::textSecondary});
    column->addWidget(_intro);
    _providers = new AuthProviderSection(false, [] {}, [this] { signInWithGoogle(); });
    column->addWidget(_providers);
    column->addWidget(new BrowserAddressNote(auth));
    _fields = new AuthEmailFields;
    column->addWidget(_fields);
    _signInButton = new AuthPrimaryButton(QStringLiteral("Sign In with Email"), [this] { signIn(); });
    column->addWidget(_signInButton);
    submitOnReturn(*this, {_fields->email()->edit(), _fields->password()->edit()}, [this] { signIn(); });
    focusOnArrival(*_fields->email()->edit());
    _footer = new SignInFooter({
        .forgotPassword = [guardedRouter] { if (guardedRouter) guardedRouter->push(QStringLiteral("/forgot-password")); },
        .signUp = [this] { startSignUp(); },
        .continueAsGuest = [this] { continueAsGuest(); },
    });
    column->addWidget(_footer);
    column->addStretch(1);
    if (!SupabaseConfig::isConfigured())
        showNoServer(*column);

    connect(&auth, &AuthStore::changed, this, &SignInScreen::onStoreChanged);
    // Sets the first busy and error state, and also catches a user who was already signed in, for
    // whom no change signal need come. It uses the widgets built above, so it has to follow them.
    onStoreChanged();
}

void SignInScreen::showNoServer(QVBoxLayout &column)
{
    // Placed at the position of the intro, which is then hidden with the forms. The footer stays,
    // so continuing as a guest is still possible.
    column.insertWidget(column.indexOf(_intro), new NoAccountServerNote);
    for (QWidget *form : {static_cast<QWidget *>(_intro), static_cast<QWidget *>(_providers),
                          static_cast<QWidget *>(_fields), static_cast<QWidget *>(_signInButton),
                          static_cast<QWidget *>(_footer->forgotPassword())})
        form->hide();
    _footer->hideSignUp();
}

void SignInScreen::onStoreChanged()
{
    AuthStore &auth = _services.authStore();
    // _handled lets one follow-up through for a session, however often the store reports changes.
    // It is set before the call is deferred, so a change arriving in between cannot queue a second
    // one.
    if (!_handled) {
        QPointer<SignInScreen> self(this);
        if (_wasSignedInOnEntry) {
            _handled = true;
            deferCall(this, [self] {
                if (self)
                    startDetached(redirectAlreadySignedIn(self));
            });
        } else if (_attempted && isSignedIn(auth)) {
            _handled = true;
            deferCall(this, [self] {
                if (self)
                    startDetached(handleSignInSuccess(self));
            });
        }
    }
    // A rejection in progress keeps the provider button busy even while the store itself reports
    // that it is idle.
    _providers->setBusy(auth.isBusy() || _rejecting);
    _signInButton->setBusy(auth.isBusy());
    _footer->setMessage(_error);
}

void SignInScreen::showErrorIfNeeded(const std::optional<QString> &message)
{
    // No message and a cancelled sign-in both clear the text, since cancelling is the user's own
    // choice; any other message is shown as it is.
    _error = (!message || *message == kCanceledSignIn) ? std::nullopt : message;
    onStoreChanged();
}

void SignInScreen::signIn()
{
    if (_services.authStore().isBusy())
        return;
    // An empty form is not worth a round trip to the backend.
    if (_fields->email()->text().trimmed().isEmpty() || _fields->password()->text().isEmpty()) {
        showErrorIfNeeded(QStringLiteral("Enter your email and password to sign in."));
        return;
    }
    startDetached(runSignIn(this));
}

void SignInScreen::signInWithGoogle()
{
    if (_services.authStore().isBusy() || _rejecting)
        return;
    startDetached(runProviderSignIn(this));
}

QCoro::Task<> SignInScreen::runSignIn(QPointer<SignInScreen> self)
{
    // Set before the store is called, because the store may announce the session before the result
    // gets back here, and onStoreChanged() ignores sessions without an attempt.
    self->_attempted = true;
    // A provider sign-in waiting for its address ends here: the session to come is the e-mail's.
    self->_providerAttempted = false;
    const QString email = self->_fields->email()->text().trimmed();
    const QString password = self->_fields->password()->text();
    QPointer<AuthStore> auth(&self->_services.authStore());
    QCoro::Task<AuthResult> signingIn = auth->signIn(email, password);
    const AuthResult result = co_await std::move(signingIn);
    if (!self)
        co_return;
    if (result.needsEmailVerification) {
        // This page stays below the verification page. Without an attempt on record it will not
        // route a session that appears while the user is there.
        self->_attempted = false;
        if (self->_router)
            self->_router->push(QStringLiteral("/verify-email?flow=signin&email=") + encodeUriComponent(email));
        co_return;
    }
    self->showErrorIfNeeded(result.error);
}

QCoro::Task<> SignInScreen::runProviderSignIn(QPointer<SignInScreen> self)
{
    self->_attempted = true;
    self->_providerAttempted = true;
    // Copied out of the page now, since the browser round trip may outlast it and the sign-in must
    // then be finished with these alone.
    QPointer<Router> router = self->_router;
    QPointer<AuthStore> auth(&self->_services.authStore());
    QPointer<OnboardingStore> onboarding(&self->_services.onboardingStore());
    QCoro::Task<std::optional<QString>> signingIn = auth->signInWithGoogle(std::nullopt, OAuthResumeFlow::signIn);
    const std::optional<QString> answer = co_await std::move(signingIn);
    // No answer means success. With the page open, showErrorIfNeeded() leads on to the follow-up;
    // with it closed, success is finished here and an error is dropped.
    if (!answer && !self) {
        QCoro::Task<> finishing = finishProviderSignInWithoutScreen(router, auth, onboarding);
        co_await std::move(finishing);
        co_return;
    }
    if (self)
        self->showErrorIfNeeded(answer);
}

QCoro::Task<> SignInScreen::handleSignInSuccess(QPointer<SignInScreen> self)
{
    QPointer<AuthStore> auth(&self->_services.authStore());
    QPointer<OnboardingStore> onboarding(&self->_services.onboardingStore());
    QPointer<Router> router = self->_router;
    // A new account is refused only after a provider attempt. An e-mail sign-in clears
    // _providerAttempted, so it goes straight on to routing.
    if (self->_providerAttempted && auth->isNewlyCreatedUser()) {
        self->_rejecting = true;
        self->onStoreChanged();
        std::optional<QString> message;
        // An exception becomes the message, so that the code below still runs and _rejecting does
        // not stay set, which would keep the provider button busy.
        try {
            AccountDeleteAction deleting = deleteActionOf(auth);
            AccountSignOutAction signingOut = signOutActionOf(auth);
            QCoro::Task<OAuthAccountRejection> rejecting = rejectOAuthCreatedAccount(deleting, signingOut);
            const OAuthAccountRejection outcome = co_await std::move(rejecting);
            message = oauthRejectionText(outcome);
        } catch (...) {
            message = describeException(std::current_exception());
        }
        if (!self)
            co_return;
        // All flags are reset before onStoreChanged() runs. If the session outlived the rejection,
        // a leftover attempt would start another follow-up at once; clearing _handled lets the
        // next real attempt through.
        self->_rejecting = false;
        self->_handled = false;
        self->_providerAttempted = false;
        self->_attempted = false;
        self->_error = message;
        self->onStoreChanged();
        co_return;
    }
    QCoro::Task<> routing = PostSignInRouter::routeWithRouter(router, onboarding);
    co_await std::move(routing);
}

QCoro::Task<> SignInScreen::finishProviderSignInWithoutScreen(QPointer<Router> router, QPointer<AuthStore> auth,
                                                              QPointer<OnboardingStore> onboarding)
{
    // The session may have ended, or belong to a guest, by the time the page's absence is noticed;
    // then there is nothing to finish.
    if (!auth || !isSignedIn(*auth))
        co_return;
    if (auth->isNewlyCreatedUser()) {
        AccountDeleteAction deleting = deleteActionOf(auth);
        AccountSignOutAction signingOut = signOutActionOf(auth);
        QCoro::Task<OAuthAccountRejection> rejecting = rejectOAuthCreatedAccount(deleting, signingOut);
        const OAuthAccountRejection outcome = co_await std::move(rejecting);
        // With no page to show the message on, the outcome travels by name in the location of a
        // new sign-in page.
        if (router)
            router->go(QStringLiteral("/sign-in?notice=") + oauthAccountRejectionName(outcome));
        co_return;
    }
    QCoro::Task<> routing = PostSignInRouter::routeWithRouter(router, onboarding);
    co_await std::move(routing);
}

QCoro::Task<> SignInScreen::redirectAlreadySignedIn(QPointer<SignInScreen> self)
{
    QCoro::Task<> routing =
        PostSignInRouter::routeWithRouter(self->_router, QPointer<OnboardingStore>(&self->_services.onboardingStore()));
    co_await std::move(routing);
}

void SignInScreen::continueAsGuest()
{
    if (!_router)
        return;
    // A finished onboarding leads to the reader. An unfinished one goes back to the page that
    // opened this one, or to the welcome page when there is none.
    if (_services.onboardingStore().completed())
        _router->go(QStringLiteral("/bible"));
    else if (_router->canPop())
        _router->pop();
    else
        _router->go(QStringLiteral("/welcome"));
}

void SignInScreen::startSignUp()
{
    if (_router)
        replacePage(*_router, QStringLiteral("/sign-up"));
}

} // namespace lectorio
