#pragma once

// Catches the browser's return from a provider sign-in: a small HTTP listener
// on 127.0.0.1 that waits for one request carrying `code` or `error`.

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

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

// Gives a capture's wait up: the listener closes at once, and the capture throws
// LoopbackGivenUp. Does nothing once the wait is over.
class LoopbackStop {
public:
    void stop()
    {
        if (_stop)
            std::exchange(_stop, {})();
    }

private:
    friend QCoro::Task<QUrl> captureLoopbackRedirect(BrowserLaunch, LoopbackOptions, std::shared_ptr<LoopbackStop>);
    std::function<void()> _stop;
};

// What a capture given up by its LoopbackStop throws.
class LoopbackGivenUp : public DesktopOAuthException {
public:
    LoopbackGivenUp() : DesktopOAuthException(QStringLiteral("Sign-in in the browser was given up.")) {}
};

// "http://127.0.0.1:<port>", no path and no trailing slash.
[[nodiscard]] QUrl loopbackRedirectAddress(quint16 port);

// The page the browser shows once it came back: the sign-in's own words for
// a `code`, a "didn't finish" page for an `error`.
[[nodiscard]] QByteArray loopbackAnswerPage(bool signedIn);

// Listens, launches, and answers the full address of the first request whose
// path is "/" and whose query has `code` or `error`. Throws
// DesktopOAuthException when the port cannot be bound, the browser does not
// open, or no such request arrives in time; LoopbackGivenUp when `stop` gave
// it up. The listener is closed on every way out.
QCoro::Task<QUrl> captureLoopbackRedirect(BrowserLaunch launch, LoopbackOptions options = {},
                                          std::shared_ptr<LoopbackStop> stop = {});

} // namespace lectorio
