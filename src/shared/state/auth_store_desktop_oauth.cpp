// Provider sign-in in the system browser, caught by the loopback listener.

#include "shared/state/auth_store.h"

#include "platform/desktop/url_launcher.h"
#include "services/backend/backend_client.h"
#include "shared/state/auth_store_failures.h"

#include <QPointer>
#include <QUrlQuery>

namespace lectorio {
namespace {

QCoro::Task<bool> openWithSystemLauncher(QUrl url) { co_return openExternalUrl(url); }

struct ProviderLaunch {
    QPointer<AuthStore> store;
    QPointer<BackendClient> client;
    AuthStore::UrlOpener open;
    QString provider;
    std::optional<QString> loginHint;
};

QCoro::Task<bool> launchProviderSignIn(std::shared_ptr<ProviderLaunch> launch, QUrl redirectTo)
{
    if (!launch->client)
        co_return false;
    QUrl authorize = launch->client->auth().authorizeUrl(launch->provider, redirectTo);
    if (launch->loginHint && !launch->loginHint->isEmpty()) {
        QUrlQuery query(authorize);
        query.addQueryItem(QStringLiteral("login_hint"), QString::fromLatin1(QUrl::toPercentEncoding(*launch->loginHint)));
        authorize.setQuery(query);
    }
    AuthStore::UrlOpener open = launch->open;
    QCoro::Task<bool> opening = open(authorize);
    co_return co_await std::move(opening);
}

// The redirect's own refusal, as the auth client reports it.
std::optional<QString> redirectRefusal(const QUrl &redirect)
{
    const QUrlQuery query(redirect);
    for (const char *key : {"error_description", "error_code", "error"})
        if (query.hasQueryItem(QLatin1String(key)))
            return query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
    return std::nullopt;
}

} // namespace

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
    setBusy(true);
    QCoro::Task<std::optional<QString>> signingIn = signInWithOAuthLoopback(provider, std::move(loginHint));
    std::optional<QString> result = co_await std::move(signingIn);
    if (self)
        self->setBusy(false);
    co_return result;
}

QCoro::Task<std::optional<QString>> AuthStore::signInWithOAuthLoopback(QString provider,
                                                                       std::optional<QString> loginHint)
{
    QPointer<AuthStore> self(this);
    try {
        auto launch = std::make_shared<ProviderLaunch>(
            ProviderLaunch{self, QPointer<BackendClient>(&client()), _openUrl ? _openUrl : UrlOpener(openWithSystemLauncher),
                           provider, std::move(loginHint)});
        BrowserLaunch browser = [launch](QUrl redirectTo) { return launchProviderSignIn(launch, redirectTo); };
        QCoro::Task<QUrl> capturing = captureLoopbackRedirect(browser, _loopback);
        const QUrl redirect = co_await std::move(capturing);
        if (!self || !launch->client)
            co_return QStringLiteral("Sign-in was interrupted.");
        if (const auto refusal = redirectRefusal(redirect))
            throw BackendError(400, *refusal, QUrlQuery(redirect).queryItemValue(QStringLiteral("error_code")));
        const QString code = QUrlQuery(redirect).queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
        QCoro::Task<BackendSession> exchanging = launch->client->auth().exchangeCodeForSession(code);
        co_await std::move(exchanging);
        if (!self)
            co_return std::nullopt;
        self->adoptSession(self->auth().currentSession());
        if (self->_focusWindow)
            self->_focusWindow();
        co_return std::nullopt;
    } catch (...) {
        co_return authFailureFullText(std::current_exception());
    }
}

} // namespace lectorio
