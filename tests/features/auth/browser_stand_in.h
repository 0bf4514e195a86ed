#pragma once

// Plays the system browser over HTTP: opens the sign-in address, fills the
// provider's form with an e-mail address, follows the 303 to the loopback
// listener, and keeps what each step answered.

#include "shared/state/auth_store.h"

#include <QByteArray>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>

namespace lectorio::test {

struct FetchedPage {
    int status = 0;
    QByteArray contentType;
    QByteArray body;
    QByteArray location;
};

// One GET (or a form POST when `form` is set), redirects not followed.
QCoro::Task<FetchedPage> fetchPage(QUrl url, QByteArray form = {});

struct BrowserVisit {
    QUrl authorizeUrl;
    FetchedPage loopbackAnswer;
    int opened = 0;
};

// An opener for AuthStore::setUrlOpener that signs in as `email`.
[[nodiscard]] AuthStore::UrlOpener providerBrowser(QString email, std::shared_ptr<BrowserVisit> visit = {});

// A port nothing listens on right now.
[[nodiscard]] quint16 freeLoopbackPort();

} // namespace lectorio::test
