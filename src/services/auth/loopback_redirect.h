#pragma once

// Catches the browser's return from a provider sign-in: a small HTTP listener
// on 127.0.0.1 that waits for one request carrying `code` or `error`.

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <stdexcept>

namespace lectorio {

// A failure of the listener; `message` is shown to the user as it is.
class DesktopOAuthException : public std::runtime_error {
public:
    explicit DesktopOAuthException(const QString &message)
        : std::runtime_error(message.toStdString()), _message(message) {}
    [[nodiscard]] QString message() const { return _message; }

private:
    QString _message;
};

struct LoopbackOptions {
    static constexpr quint16 kDefaultPort = 8484;
    static constexpr std::chrono::milliseconds kDefaultWait{300'000};

    quint16 port = kDefaultPort;
    // Counted from the moment the browser opened.
    std::chrono::milliseconds wait = kDefaultWait;
};

// Opens the browser at the sign-in for the given redirect address; answers
// whether it could.
using BrowserLaunch = std::function<QCoro::Task<bool>(QUrl redirectTo)>;

// "http://127.0.0.1:<port>", no path and no trailing slash.
[[nodiscard]] QUrl loopbackRedirectAddress(quint16 port);

// The page the browser shows once it came back: the sign-in's own words for
// a `code`, a "didn't finish" page for an `error`.
[[nodiscard]] QByteArray loopbackAnswerPage(bool signedIn);

// Listens, launches, and answers the full address of the first request whose
// path is "/" and whose query has `code` or `error`. Throws
// DesktopOAuthException when the port cannot be bound, the browser does not
// open, or no such request arrives in time. The listener is closed on every
// way out.
QCoro::Task<QUrl> captureLoopbackRedirect(BrowserLaunch launch, LoopbackOptions options = {});

} // namespace lectorio
