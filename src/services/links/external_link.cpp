/*
 * Checks an address by scheme and content, then passes it to a replacement opener when one is set,
 * or else to the system. Text addresses may also be mailto, while openWebLink takes a parsed URL
 * and admits web schemes alone.
 */
#include "services/links/external_link.h"

#include "platform/desktop/url_launcher.h"

namespace lectorio {

namespace {

std::function<bool(const QUrl &)> &externalLinkOpener()
{
    static std::function<bool(const QUrl &)> opener;
    return opener;
}

} // namespace

bool isOpenableExternalLink(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    // A mailto address names its recipient in the path and has no host, so the host test below
    // would refuse it.
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

bool isOpenableWebLink(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

namespace {

bool handExternalLinkOn(const QUrl &url)
{
    // An empty function tests false, so clearing the replacement brings the system's opener back.
    if (const auto &opener = externalLinkOpener())
        return opener(url);
    return openExternalUrl(url);
}

} // namespace

bool openExternalLinkNow(const QString &address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    return isOpenableExternalLink(url) && handExternalLinkOn(url);
}

QCoro::Task<> openExternalLink(QString address)
{
    (void)openExternalLinkNow(address);
    co_return;
}

bool openWebLink(const QUrl &url) { return isOpenableWebLink(url) && handExternalLinkOn(url); }

void setExternalLinkOpenerForTesting(std::function<bool(const QUrl &)> opener) { externalLinkOpener() = std::move(opener); }

} // namespace lectorio
