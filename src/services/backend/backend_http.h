#pragma once

// One request to the backend with its key headers and time limit.

#include "services/backend/backend_config.h"
#include "services/backend/backend_error.h"
#include "utils/json.h"

#include <QByteArray>
#include <QList>
#include <QPair>

#include <qcoro/qcorotask.h>

class QNetworkRequest;

namespace lectorio {

class HttpClient;
class HttpReply;

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct BackendResponse {
    int status = 0;
    QByteArray body;
    HttpHeaders headers;
    // The proxy that forwarded the request over plain http, and so may have
    // answered in the backend's place; empty otherwise.
    QString proxy;
    // The most values json() parses (BackendConfig::maxAnswerValues).
    qint64 maxValues = kMaxAnswerValues;

    [[nodiscard]] QByteArray header(const QByteArray &name) const;
    // The body as JSON; an empty body is null. Throws BackendError when the
    // body is not JSON, and (code "too_large") when it holds more than maxValues values.
    [[nodiscard]] Json json() const;
    // As json(), none instead of either error, for readers that skip what they cannot read.
    [[nodiscard]] std::optional<Json> jsonOrNone() const;
};

class BackendHttp final {
public:
    // The largest answer read whole: a page of rows or a stored object (the
    // largest, a study pack, included) stays far below.
    static constexpr qint64 kMaxAnswerBytes = 64LL * 1024 * 1024;
    BackendHttp(HttpClient &network, BackendConfig config);

    [[nodiscard]] const BackendConfig &config() const { return _config; }
    [[nodiscard]] HttpClient &network() const { return *_network; }
    // False for a build with no backend address: nothing is sent then.
    [[nodiscard]] bool hasServer() const;
    // What a request fails with when there is no server to send it to.
    [[nodiscard]] static BackendError noServer();

    // base address + path; `query` is already percent-encoded.
    [[nodiscard]] QUrl endpoint(const QString &path, const QString &query = {}) const;
    // apikey, "Authorization: Bearer " + bearer (the publishable key when
    // empty), the extra headers and the time limit.
    [[nodiscard]] QNetworkRequest request(const QUrl &url, const QString &bearer,
                                          const HttpHeaders &extra = {}) const;

    // Sends and reads the whole answer, within the configured deadline. With
    // no server it throws noServer() and sends nothing. A network failure, a
    // time-out or an answer past kMaxAnswerBytes throws BackendError with
    // status 0 (code "timeout" for either time limit, "too_large" for the
    // answer, the proxy's own words when a proxy failed); HTTP errors come
    // back as responses, a refusal's body no more than its message.
    QCoro::Task<BackendResponse> send(QByteArray method, QNetworkRequest request, QByteArray body = {}) const;
    // Starts a request whose answer the caller reads as it arrives, the
    // network holding it while HttpClient::kReadAheadBytes wait unread; one
    // whose head announces more than maxBytes fails there as too large.
    [[nodiscard]] HttpReply *start(const QByteArray &method, const QNetworkRequest &request, const QByteArray &body,
                                   qint64 maxBytes) const;

    // "Content-Type: application/json".
    [[nodiscard]] static HttpHeaders jsonHeaders();

    // The error of a response of status 400 or more, with the server's
    // message; without one, through a proxy, the proxy is named as refusing.
    [[nodiscard]] static BackendError errorFrom(const BackendResponse &response);
    // Throws errorFrom(response) for a status of 400 or more.
    static void ensureOk(const BackendResponse &response);
    // The URL as it may appear in a log: no query, no user info.
    [[nodiscard]] static QString loggable(const QUrl &url);

private:
    HttpClient *_network;
    BackendConfig _config;
};

} // namespace lectorio
