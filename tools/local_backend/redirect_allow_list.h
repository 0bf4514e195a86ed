#pragma once

// Where the authorize endpoint may send a sign-in code. Each entry is an
// address prefix: a scheme alone ("lectorio://") allows any address of that
// scheme; with a host, the host must match, the port too when one is given,
// and the path must start with the entry's path.

#include <QStringList>
#include <QUrl>

namespace lectorio::local {

// The program's own deep-link scheme and this machine's loopback addresses.
[[nodiscard]] QStringList defaultRedirectAllowList();

[[nodiscard]] bool isAllowedRedirect(const QUrl &url, const QStringList &allowList);

} // namespace lectorio::local
