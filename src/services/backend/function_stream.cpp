#include "services/backend/function_stream.h"

#include "services/backend/backend_client.h"
#include "utils/async.h"
#include "utils/uri_encoding.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace lectorio {

FunctionStream::FunctionStream(BackendClient &client, QString name, Json body, QObject *parent)
    : QObject(parent), _client(&client), _name(std::move(name)), _request(std::move(body))
{
}

FunctionStream::~FunctionStream()
{
    if (_reply) {
        _reply->disconnect(this);
        _reply->abort();
        _reply->deleteLater();
    }
}

bool FunctionStream::isEventStream() const { return _contentType.contains("text/event-stream"); }

void FunctionStream::start()
{
    if (_started)
        return;
    _started = true;
    startDetached(send(QPointer<FunctionStream>(this)));
}

QCoro::Task<> FunctionStream::send(QPointer<FunctionStream> self)
{
    if (!self->_client) {
        self->fail(BackendError(0, QStringLiteral("The backend client is gone")));
        co_return;
    }
    QString token;
    try {
        token = co_await self->_client->bearer();
    } catch (const BackendError &error) {
        if (self)
            self->fail(error);
        co_return;
    }
    if (!self || !self->_client)
        co_return;
    const BackendHttp &http = self->_client->http();
    const QUrl url = http.endpoint(QStringLiteral("/functions/v1/") + encodeUnreserved(self->_name));
    HttpHeaders headers = BackendHttp::jsonHeaders();
    headers.append(qMakePair(QByteArray("Accept"), QByteArray("text/event-stream")));
    QNetworkRequest request = http.request(url, token, headers);
    self->_reply = http.start("POST", request, json::dumpUtf8(self->_request));
    connect(self->_reply, &QNetworkReply::readyRead, self, &FunctionStream::onReadyRead);
    connect(self->_reply, &QNetworkReply::finished, self, &FunctionStream::onFinished);
}

void FunctionStream::onReadyRead()
{
    if (!_reply || _done)
        return;
    if (_status == 0) {
        _status = _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        _contentType = _reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        Q_EMIT responseStarted(_status, _contentType);
    }
    const QByteArray chunk = _reply->readAll();
    if (chunk.isEmpty())
        return;
    if (_status >= 400 || !isEventStream()) {
        _body.append(chunk);
        return;
    }
    Q_EMIT chunkReceived(chunk);
    for (const QByteArray &payload : _lines.feed(chunk))
        Q_EMIT dataLine(payload);
}

void FunctionStream::onFinished()
{
    if (_done || !_reply)
        return;
    onReadyRead();
    QPointer<QNetworkReply> reply = _reply;
    _reply = nullptr;
    reply->deleteLater();
    if (_status == 0) {
        _status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        _contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    }
    if (_status == 0) {
        const bool timedOut = reply->error() == QNetworkReply::OperationCanceledError ||
                              reply->error() == QNetworkReply::TimeoutError;
        qWarning().noquote() << "[Backend] POST" << BackendHttp::loggable(reply->url()) << "failed:"
                             << (timedOut ? "time limit reached" : "no answer");
        fail(BackendError(0, timedOut ? QStringLiteral("The backend did not answer in time")
                                      : QStringLiteral("The backend could not be reached")));
        return;
    }
    if (_status >= 400) {
        fail(BackendHttp::errorFrom(BackendResponse{_status, _body, {}}));
        return;
    }
    if (isEventStream()) {
        for (const QByteArray &payload : _lines.finish())
            Q_EMIT dataLine(payload);
    }
    _done = true;
    Q_EMIT finished();
}

void FunctionStream::fail(BackendError error)
{
    if (_done)
        return;
    _error = std::move(error);
    _done = true;
    Q_EMIT finished();
}

} // namespace lectorio
