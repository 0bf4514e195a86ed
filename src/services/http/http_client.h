#pragma once

// The process's one HTTP client, on libcurl: every backend call, streamed
// answer, catalogue read and download goes through it. curl's multi interface
// runs in this object's thread, driven by its event loop (a socket notifier per
// socket curl watches, a timer for curl's time-outs), so no request blocks it.
// Connections stay open for the next request to the same origin; proxies come
// from the environment (environment_proxy.h).

#include "services/http/http_reply.h"

#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <curl/curl.h>

namespace lectorio {

class HttpClient final : public QObject {
    Q_OBJECT
public:
    // How far a transfer reads ahead of its reader before it is held.
    static constexpr qint64 kReadAheadBytes = 1024 * 1024;
    // How long a connection kept for reuse may stay unused.
    static constexpr long kKeptConnectionSeconds = 30;

    explicit HttpClient(QObject *parent = nullptr);
    ~HttpClient() override;

    // Starts the request; the reply is this client's child. An answer whose
    // head announces more than maxBytes (when given) fails at its head as too
    // large. Requests with an empty body send none, except for methods that
    // carry one (POST, PUT, PATCH), which say their length is 0.
    [[nodiscard]] HttpReply *send(const QByteArray &method, const QNetworkRequest &request,
                                  const QByteArray &body = {}, qint64 maxBytes = -1);
    [[nodiscard]] HttpReply *get(const QNetworkRequest &request) { return send("GET", request); }
    [[nodiscard]] HttpReply *post(const QNetworkRequest &request, const QByteArray &body)
    {
        return send("POST", request, body);
    }

Q_SIGNALS:
    // Each request as it starts: lets a test see what the program sends.
    void requestStarted(const QByteArray &method, const QUrl &url);

private:
    friend class HttpReply;
    class SocketWatch;

    void attach(HttpReply *reply, CURL *easy);
    void detach(CURL *easy);
    void noteNews(HttpReply *reply);
    // Lets curl act on a socket (or its time-outs), then settles.
    void act(curl_socket_t socket, int events);
    // Hands out what the transfers received and ends those curl finished.
    void settle();
    static int onSocket(CURL *easy, curl_socket_t socket, int what, void *self, void *watch);
    static int onTimer(CURLM *multi, long milliseconds, void *self);

    CURLM *_multi;
    QTimer _timer;
    // Replies that received something in curl's callbacks, told once curl has returned.
    QList<QPointer<HttpReply>> _news;
};

} // namespace lectorio
