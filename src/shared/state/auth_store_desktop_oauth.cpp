// Provider sign-in in the system browser, caught by the loopback listener.

#include "shared/state/auth_store.h"

#include "platform/desktop/url_launcher.h"
#include "services/backend/backend_client.h"
#include "shared/state/auth_store_failures.h"

#include <QPointer>
#include <QUrlQuery>

namespace lectorio {
namespace {

// Wraps the plain launcher call in a coroutine so it fits the UrlOpener type.
QCoro::Task<bool> openWithSystemLauncher(QUrl url) { co_return openExternalUrl(url); }

// Shared by signInWithOAuthLoopback and the launch callback it hands to the listener. Store and
// client are guarded pointers because either may be destroyed while the browser is open.
struct ProviderLaunch {
    QPointer<AuthStore> store;
    QPointer<BackendClient> client;
    AuthStore::UrlOpener open;
    QString provider;
    std::optional<QString> loginHint;
    // Shows the address when no browser could be opened at it.
    std::function<void(QUrl)> offerUnopened;
    // The address this launch put on show, if any; the sign-in compares it later so as to withdraw
    // only its own.
    std::optional<QUrl> offered;
};

// Answers whether waiting for the redirect still makes sense: true when a browser opened, or when
// the store is still there to show the address. The launch is held by value, so it outlives the
// suspension.
QCoro::Task<bool> launchProviderSignIn(std::shared_ptr<ProviderLaunch> launch, QUrl redirectTo)
{
    if (!launch->client)
        co_return false;
    QUrl authorize = launch->client->auth().authorizeUrl(launch->provider, redirectTo);
    if (launch->loginHint && !launch->loginHint->isEmpty()) {
        QUrlQuery query(authorize);
        // Encoded beforehand because QUrlQuery leaves a plus sign as it is, and servers commonly
        // read a plus in a query as a space: a+b goes in as a%2Bb.
        query.addQueryItem(QStringLiteral("login_hint"), QString::fromLatin1(QUrl::toPercentEncoding(*launch->loginHint)));
        authorize.setQuery(query);
    }
    AuthStore::UrlOpener open = launch->open;
    QCoro::Task<bool> opening = open(authorize);
    const bool opened = co_await std::move(opening);
    // With no browser, the address is offered to open by hand, and the wait goes on for it.
    if (!opened && launch->store) {
        launch->offered = authorize;
        launch->offerUnopened(authorize);
    }
    co_return opened || launch->store;
}

// The redirect's own refusal, as the auth client reports it.
std::optional<QString> redirectRefusal(const QUrl &redirect)
{
    // The most telling key wins: error=access_denied together with error_description=Denied gives
    // Denied. A key that is present but empty still counts as a refusal.
    const QUrlQuery query(redirect);
    for (const char *key : {"error_description", "error_code", "error"})
        if (query.hasQueryItem(QLatin1String(key)))
            return query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
    return std::nullopt;
}

} // namespace

void AuthStore::offerUnopenedAddress(std::optional<QUrl> address)
{
    if (address == _unopenedSignInAddress)
        return;
    _unopenedSignInAddress = std::move(address);
    // Showing an address ends the busy state, while withdrawing one leaves the flag untouched,
    // since it may belong to another sign-in by then.
    if (_unopenedSignInAddress)
        _busy = false;
    Q_EMIT changed();
}

void AuthStore::giveUpProviderWait()
{
    // The member is emptied before stop() runs, so a sign-in resumed by the stop already sees that
    // it lost its place, and a second call finds nothing to stop.
    if (const std::shared_ptr<LoopbackStop> waiting = std::exchange(_providerWait, nullptr))
        waiting->stop();
}

QCoro::Task<std::optional<QString>> AuthStore::signInWithGoogle(std::optional<QString> loginHint,
                                                                std::optional<OAuthResumeFlow>)
{
    return signInWithProvider(QStringLiteral("google"), std::move(loginHint));
}

QCoro::Task<std::optional<QString>> AuthStore::signInWithApple(std::optional<OAuthResumeFlow>)
{
    return signInWithProvider(QStringLiteral("apple"), std::nullopt);
}

QCoro::Task<std::optional<QString>> AuthStore::signInWithProvider(QString provider, std::optional<QString> loginHint)
{
    QPointer<AuthStore> self(this);
    // The earlier wait has to be ended before the new stop is stored, or this call would stop
    // itself.
    giveUpProviderWait();
    // Besides stopping the listener, this pointer identifies the sign-in: after the wait, only the
    // one whose stop is still in _providerWait may clear the busy flag.
    const auto stop = std::make_shared<LoopbackStop>();
    _providerWait = stop;
    setBusy(true);
    QCoro::Task<std::optional<QString>> signingIn = signInWithOAuthLoopback(provider, std::move(loginHint), stop);
    std::optional<QString> result = co_await std::move(signingIn);
    // Given up for another sign-in, the busy flag is that one's.
    if (self && self->_providerWait == stop) {
        self->_providerWait.reset();
        self->setBusy(false);
    }
    co_return result;
}

// Does the browser flow without touching the busy flag or _providerWait; signInWithProvider adds
// both. Called without a stop, it cannot be given up through giveUpProviderWait.
QCoro::Task<std::optional<QString>> AuthStore::signInWithOAuthLoopback(QString provider,
                                                                       std::optional<QString> loginHint,
                                                                       std::shared_ptr<LoopbackStop> stop)
{
    QPointer<AuthStore> self(this);
    try {
        auto launch = std::make_shared<ProviderLaunch>(ProviderLaunch{
            self, QPointer<BackendClient>(&client()), _openUrl ? _openUrl : UrlOpener(openWithSystemLauncher), provider,
            std::move(loginHint), [self](QUrl address) {
                if (self)
                    self->offerUnopenedAddress(std::move(address));
            }});
        BrowserLaunch browser = [launch](QUrl redirectTo) { return launchProviderSignIn(launch, redirectTo); };
        QCoro::Task<QUrl> capturing = captureLoopbackRedirect(browser, _loopback, std::move(stop));
        // The failure is kept rather than handled at once, because the offered address has to be
        // withdrawn whether the wait succeeded or not. It is then rethrown to the outer handlers.
        std::exception_ptr waitFailure;
        QUrl redirect;
        try {
            redirect = co_await std::move(capturing);
        } catch (...) {
            waitFailure = std::current_exception();
        }
        // The address offered is withdrawn, unless a later sign-in offers its own by now.
        if (self && launch->offered && self->_unopenedSignInAddress == launch->offered)
            self->offerUnopenedAddress(std::nullopt);
        if (waitFailure)
            std::rethrow_exception(waitFailure);
        if (!self || !launch->client)
            co_return QStringLiteral("Sign-in was interrupted.");
        // Thrown so that a refusal in the redirect is turned into text by the same handler as a
        // failed code exchange.
        if (const auto refusal = redirectRefusal(redirect))
            throw BackendError(400, *refusal, QUrlQuery(redirect).queryItemValue(QStringLiteral("error_code")));
        const QString code = QUrlQuery(redirect).queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
        QCoro::Task<BackendSession> exchanging = launch->client->auth().exchangeCodeForSession(code);
        co_await std::move(exchanging);
        // The exchange has succeeded by now, so a vanished store is no failure.
        if (!self)
            co_return std::nullopt;
        // Adopting emits nothing; on the way through signInWithProvider, its setBusy(false)
        // announces the session.
        self->adoptSession(self->auth().currentSession());
        if (self->_focusWindow)
            self->_focusWindow();
        co_return std::nullopt;
    } catch (const LoopbackGivenUp &) {
        // Caught ahead of the general handler, so giving up yields the fixed marker callers can
        // compare with, not an error text.
        co_return kCanceledSignIn;
    } catch (...) {
        co_return authFailureFullText(std::current_exception());
    }
}

} // namespace lectorio
