#pragma once

// The proxy a request goes through, as Debian and the desktops set it in the
// environment: http_proxy for http, https_proxy for https, all_proxy for
// either (upper-case forms too), none for a host no_proxy names.

#include <QString>
#include <QUrl>

#include <functional>

namespace lectorio {

// Reads one variable; empty when unset.
using EnvironmentLookup = std::function<QString(const char *name)>;

// The proxy's address ("http://host:port", as written), or empty for a direct connection.
[[nodiscard]] QString environmentProxyFor(const QUrl &url, const EnvironmentLookup &lookup);
[[nodiscard]] QString environmentProxyFor(const QUrl &url);

// A proxy as a user may be shown it: host and port, no credentials.
[[nodiscard]] QString shownProxy(const QString &proxy);

} // namespace lectorio
