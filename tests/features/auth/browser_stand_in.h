#pragma once

// Plays the system browser over HTTP: opens the sign-in address, fills the
// provider's form with an e-mail address and then with the code mailed to it,
// follows the 303 to the loopback listener, and keeps what each step answered.

#include "shared/state/auth_store.h"

#include <QByteArray>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace lectorio::local {
class LocalBackend;
}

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

// The last code mailed to an address, as its holder reads it.
using Mailbox = std::function<QString(const QString &email)>;
[[nodiscard]] Mailbox mailboxOf(local::LocalBackend &server);

// An opener for AuthStore::setUrlOpener that signs in as `email`, reading the
// provider's code from `mailbox`.
[[nodiscard]] AuthStore::UrlOpener providerBrowser(QString email, Mailbox mailbox,
                                                   std::shared_ptr<BrowserVisit> visit = {});

// A port nothing listens on right now.
[[nodiscard]] quint16 freeLoopbackPort();

} // namespace lectorio::test
