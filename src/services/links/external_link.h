#pragma once

// Opens an outside address in the user's browser or mail program: only
// http, https and mailto addresses that parse; anything else does nothing.

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

[[nodiscard]] bool isOpenableExternalLink(const QUrl &url);

QCoro::Task<> openExternalLink(QString address);
// The same, at once; false when the address is not openable or no program took it.
bool openExternalLinkNow(const QString &address);

// Links that come from data (publisher sites, citation sources, study
// pages): only http and https addresses with a host; true when the system
// took the address.
[[nodiscard]] bool isOpenableWebLink(const QUrl &url);
bool openWebLink(const QUrl &url);

// Tests see the addresses handed on instead of a browser opening; empty restores the system's.
void setExternalLinkOpenerForTesting(std::function<bool(const QUrl &)> opener);

} // namespace lectorio
