#pragma once

// The HTTP/1.1 messages of the local backend.

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

namespace lectorio::local {

using Json = nlohmann::ordered_json;

struct HttpRequest {
    QByteArray method;
    QString path;      // percent-decoded
    QString rawPath;   // as sent
    QByteArray rawQuery;
    QList<QPair<QString, QString>> query; // percent-decoded, in order; "+" stays "+"
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    // The client's address, as its connection came from.
    QString peer;

    [[nodiscard]] QByteArray header(const QByteArray &lowerName) const { return headers.value(lowerName); }
    [[nodiscard]] QString queryValue(const QString &key) const;
    [[nodiscard]] bool hasQuery(const QString &key) const;
};

struct DeferredAnswer;

struct HttpResponse {
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // When not empty, sent as one chunk each, `chunkDelayMs` apart.
    QList<QByteArray> chunks;
    int chunkDelayMs = 0;
    // How a chunked answer ends: its closing chunk, the connection reset
    // without it, or nothing more while the connection stays open.
    enum class ChunksEnd { close, drop, stall };
    ChunksEnd chunksEnd = ChunksEnd::close;
    // How long the answer waits before its head is sent.
    int headDelayMs = 0;
    // When set, the answer is built once this work is done (see later()).
    std::shared_ptr<DeferredAnswer> deferred;

    void addHeader(const QByteArray &name, const QByteArray &value) { headers.append(qMakePair(name, value)); }

    [[nodiscard]] static HttpResponse json(int status, const Json &body);
    [[nodiscard]] static HttpResponse empty(int status);
    // The shape of the backend's error bodies: {"code", "message"}.
    [[nodiscard]] static HttpResponse error(int status, const QString &code, const QString &message);
    // `work` runs off the serving thread (it must not touch the server's
    // state); `finish` then builds the answer on the serving thread. When the
    // connection is gone by then, finish is not called.
    [[nodiscard]] static HttpResponse later(QFuture<void> work, std::function<HttpResponse()> finish);
};

struct DeferredAnswer {
    QFuture<void> work;
    std::function<HttpResponse()> finish;
    // Called when the client goes before the answer is ready.
    std::function<void()> abandoned;
};

// Splits "a=1&b=2" into decoded pairs.
[[nodiscard]] QList<QPair<QString, QString>> parseQuery(const QByteArray &rawQuery);
[[nodiscard]] const char *reasonPhrase(int status);

} // namespace lectorio::local
