/*
 * Runs an HTTP listener on the local machine for the length of one browser sign-in.
 * captureLoopbackRedirect listens, launches the browser and sleeps on a signal, while the socket
 * handlers answer requests and put the first fitting address into the shared LoopbackWait. A
 * LoopbackStop wakes the same signal after marking the wait as given up. This state has no lock,
 * so the handlers, the stop and the coroutine must run on one thread.
 */
#include "services/auth/loopback_redirect.h"

#include "utils/async.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

#include <memory>

namespace lectorio {
namespace {

// A browser's request head is small; anything longer is not one we wait for.
constexpr qsizetype kMaxLoopbackRequestHead = 16 * 1024;

// Filled in by QString::arg, so other text here must not contain a percent sign followed by a
// digit.
const char *const kLoopbackPageTemplate =
    "<!doctype html><html><head><meta charset=utf-8><title>Lectorio</title><style>"
    "body{font-family:-apple-system,system-ui,sans-serif;background:#1b1b1f;color:#e7e4dd;display:flex;"
    "align-items:center;justify-content:center;height:100vh;margin:0;text-align:center}"
    ".c{max-width:24rem;padding:2rem}h1{font-weight:600;font-size:1.25rem;margin:0 0 .5rem}"
    "p{opacity:.7;margin:.9rem 0 0;}</style></head><body><div class=\"c\"><h1>%1</h1>"
    "<p>You can close this tab and return to Lectorio.</p></div></body></html>";

// Owned by the capture alone; handlers and the stop hold weak references. The redirect is set at
// most once.
struct LoopbackWait {
    QTcpServer server;
    std::optional<QUrl> redirect;
    bool givenUp = false;
    detail::Signal done;
};

// The request target of a GET that ends the wait, else empty.
QByteArray loopbackResultTarget(const QByteArray &head)
{
    // "GET /?code=abc HTTP/1.1" splits into exactly three parts, the second being the target.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    if (requestLine.size() != 3 || requestLine[0] != "GET")
        return {};
    const QByteArray target = requestLine[1];
    const qsizetype mark = target.indexOf('?');
    // The path must be exactly "/": "/favicon.ico" has no query and "/callback?code=abc" has
    // another path, so neither ends the wait.
    if (mark < 0 || target.left(mark) != "/")
        return {};
    const QUrlQuery query(QString::fromLatin1(target.mid(mark + 1)));
    if (!query.hasQueryItem(QStringLiteral("code")) && !query.hasQueryItem(QStringLiteral("error")))
        return {};
    return target;
}

void answerLoopbackRequest(QTcpSocket *socket, const std::weak_ptr<LoopbackWait> &weakWait)
{
    // Peeking leaves the bytes buffered, so each readyRead sees the head from its start. The extra
    // byte tells a full buffer from an overlong one: 16384 bytes without a blank line still wait,
    // 16385 are answered with a 404.
    const QByteArray head = socket->peek(kMaxLoopbackRequestHead + 1);
    const bool complete = head.contains("\r\n\r\n");
    if (!complete && head.size() <= kMaxLoopbackRequestHead)
        return; // wait for the rest of the head
    // Without this, more incoming data would have the same request answered twice.
    socket->disconnect();
    const QByteArray target = complete ? loopbackResultTarget(head) : QByteArray();
    QByteArray body;
    QByteArray status = "404 Not Found";
    if (!target.isEmpty()) {
        status = "200 OK";
        // A return carrying only an error also gets a 200 and ends the wait; just the page
        // differs.
        const bool signedIn = QUrlQuery(QString::fromLatin1(target.mid(target.indexOf('?') + 1)))
                                  .hasQueryItem(QStringLiteral("code"));
        body = loopbackAnswerPage(signedIn);
    }
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
    // The disconnect() above also dropped the clean-up connection, so it is made again.
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    const auto wait = weakWait.lock();
    // The browser has its answer by now. A 404, a finished capture or a second redirect changes
    // nothing more.
    if (target.isEmpty() || !wait || wait->redirect)
        return;
    wait->redirect = QUrl(loopbackRedirectAddress(wait->server.serverPort()).toString() + QString::fromLatin1(target));
    wait->done.fire();
}

void acceptLoopbackConnections(const std::shared_ptr<LoopbackWait> &wait)
{
    // The server lives inside the wait, so a strong reference in its own handler would form a
    // cycle and never be freed.
    std::weak_ptr<LoopbackWait> weak = wait;
    QTcpServer *server = &wait->server;
    QObject::connect(server, &QTcpServer::newConnection, server, [server, weak] {
        // One newConnection signal may stand for several pending connections.
        while (QTcpSocket *socket = server->nextPendingConnection()) {
            // Parented to nothing: closing the server must not free a socket mid-answer.
            socket->setParent(nullptr);
            QPointer<QTcpSocket> guarded(socket);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [guarded, weak] {
                if (guarded)
                    answerLoopbackRequest(guarded, weak);
            });
            // With no parent, this is what frees a socket that closes before sending a whole head.
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

} // namespace

QUrl loopbackRedirectAddress(quint16 port) { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)); }

QByteArray loopbackAnswerPage(bool signedIn)
{
    const QString heading = signedIn ? QStringLiteral("You're signed in") : QStringLiteral("Sign-in didn't finish");
    return QString::fromLatin1(kLoopbackPageTemplate).arg(heading).toUtf8();
}

QCoro::Task<QUrl> captureLoopbackRedirect(BrowserLaunch launch, LoopbackOptions options,
                                          std::shared_ptr<LoopbackStop> stop)
{
    auto wait = std::make_shared<LoopbackWait>();
    // Listening comes before the launch, so the browser cannot return to a closed port.
    if (!wait->server.listen(QHostAddress::LocalHost, options.port))
        throw DesktopOAuthException(QStringLiteral(
            "Could not start the local sign-in listener on port 8484. Close whatever is using that port and retry."));
    acceptLoopbackConnections(wait);
    if (stop)
        stop->_stop = [weak = std::weak_ptr<LoopbackWait>(wait)] {
            const auto given = weak.lock();
            // A redirect that has already arrived wins over a late stop.
            if (!given || given->redirect)
                return;
            // Closed at once, so that the next sign-in may listen on the port.
            given->givenUp = true;
            given->server.close();
            given->done.fire();
        };
    std::exception_ptr failure;
    try {
        // The port is read back from the server because a requested port of 0 lets the system
        // choose one.
        QCoro::Task<bool> launching = launch(loopbackRedirectAddress(wait->server.serverPort()));
        const bool opened = co_await std::move(launching);
        if (!opened)
            throw DesktopOAuthException(QStringLiteral("Unable to open the browser for sign-in."));
        // The redirect or a stop can arrive while the launch is still awaited; there is then
        // nothing left to wait for.
        if (!wait->redirect && !wait->givenUp) {
            QCoro::Task<> waiting = detail::firedOrTimedOut(&wait->done, options.wait);
            co_await std::move(waiting);
        }
        // Tested before the redirect, because a socket accepted before the stop can still deliver
        // one.
        if (wait->givenUp)
            throw LoopbackGivenUp();
        if (!wait->redirect)
            throw DesktopOAuthException(QStringLiteral("Timed out waiting for sign-in to complete in the browser."));
    } catch (...) {
        // Held back so that success and failure pass through the same clean-up below.
        failure = std::current_exception();
    }
    if (stop)
        stop->_stop = {};
    wait->server.disconnect();
    wait->server.close();
    if (failure)
        std::rethrow_exception(failure);
    co_return *wait->redirect;
}

} // namespace lectorio
