/*
 * Picks the proxy for a URL from environment variables and makes a proxy address fit to show. The
 * scheme's own variable is read first, then the general one, and the result is dropped when a
 * no_proxy entry matches the URL's host and port. Variables come in through a lookup function, so
 * the rules can run without the real environment.
 */
#include "services/http/environment_proxy.h"

#include <QHostAddress>
#include <QStringList>

namespace lectorio {
namespace {

QString firstSet(const EnvironmentLookup &lookup, std::initializer_list<const char *> names)
{
    for (const char *name : names) {
        // A value of nothing but spaces counts as unset, and the next name is tried.
        const QString value = lookup(name).trimmed();
        if (!value.isEmpty())
            return value;
    }
    return {};
}

// One no_proxy entry: "*", a host or domain ("example.org" and ".example.org"
// both take its subdomains), an address or an address range ("10.0.0.0/8"),
// any of them with ":port".
bool entryMatches(QString entry, const QString &host, int port)
{
    if (entry == QLatin1String("*"))
        return true;
    const qsizetype colon = entry.lastIndexOf(QLatin1Char(':'));
    // Only an entry with exactly one colon is split, so a bare IPv6 address such as "::1" keeps
    // its last group. "example.org:8080" gives port 8080 and doesn't match a request to port 443.
    if (colon > 0 && !entry.endsWith(QLatin1Char(']')) && entry.count(QLatin1Char(':')) == 1) {
        bool numeric = false;
        const int entryPort = entry.mid(colon + 1).toInt(&numeric);
        if (numeric && entryPort != port)
            return false;
        if (numeric)
            entry.truncate(colon);
    }
    if (entry.startsWith(QLatin1Char('[')) && entry.endsWith(QLatin1Char(']')))
        entry = entry.mid(1, entry.size() - 2);
    const QHostAddress address(host);
    // A numeric host is compared as an address, not as text. Names are not resolved, so a range
    // never matches a host given by name.
    if (!address.isNull()) {
        if (entry.contains(QLatin1Char('/')))
            return address.isInSubnet(QHostAddress::parseSubnet(entry));
        return QHostAddress(entry) == address;
    }
    while (entry.startsWith(QLatin1Char('.')))
        entry.remove(0, 1);
    if (entry.isEmpty())
        return false;
    return host == entry || host.endsWith(QLatin1Char('.') + entry);
}

bool bypassed(const QUrl &url, const QString &noProxy)
{
    const QString host = url.host().toLower();
    // A URL without a port gets its scheme's default, so an entry "example.org:443" matches a
    // plain https URL.
    const int port = url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
    for (const QString &entry : noProxy.toLower().split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (entryMatches(entry.trimmed(), host, port))
            return true;
    return false;
}

} // namespace

QString environmentProxyFor(const QUrl &url, const EnvironmentLookup &lookup)
{
    const QString scheme = url.scheme().toLower();
    QString proxy = scheme == QLatin1String("https") ? firstSet(lookup, {"https_proxy", "HTTPS_PROXY"})
                    : scheme == QLatin1String("http") ? firstSet(lookup, {"http_proxy", "HTTP_PROXY"})
                                                      : QString();
    if (proxy.isEmpty())
        proxy = firstSet(lookup, {"all_proxy", "ALL_PROXY"});
    if (proxy.isEmpty() || bypassed(url, firstSet(lookup, {"no_proxy", "NO_PROXY"})))
        return {};
    return proxy;
}

QString environmentProxyFor(const QUrl &url)
{
    return environmentProxyFor(url, [](const char *name) { return qEnvironmentVariable(name); });
}

QString shownProxy(const QString &proxy)
{
    // Without a scheme, "proxy:3128" could be read as a scheme and a path, so one is put in front.
    const QUrl url = QUrl::fromUserInput(proxy.contains(QLatin1String("://")) ? proxy : QStringLiteral("http://") + proxy);
    // Text that can't be parsed still loses what stands before its last "@", where credentials
    // would be.
    if (!url.isValid() || url.host().isEmpty())
        return proxy.section(QLatin1Char('@'), -1);
    // QUrl gives an IPv6 host without brackets; they are put back so that the port stays distinct.
    const QString host = url.host().contains(QLatin1Char(':')) ? QLatin1Char('[') + url.host() + QLatin1Char(']') : url.host();
    return url.port() == -1 ? host : host + QLatin1Char(':') + QString::number(url.port());
}

} // namespace lectorio
