/*
 * Posts a JSON body to a named backend function and passes its answer on as it arrives. start runs
 * send detached, which obtains the token, starts the request and connects the reply to onHead,
 * onReadyRead and onFinished. An event stream goes out as raw chunks and decoded data lines, while
 * another body is gathered in _body. Success ends in onFinished, failure and cancelling in fail;
 * both set _done before emitting finished(), so it comes once. Three timers limit the wait for the
 * head, the silence between content and the whole call.
 */
#include "services/backend/function_stream.h"

#include "services/backend/backend_client.h"
#include "services/http/http_reply.h"
#include "utils/async.h"
#include "utils/uri_encoding.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>

#include <algorithm>

namespace lectorio {
namespace {

BackendError streamTimedOut()
{
    return BackendError(0, QStringLiteral("The backend did not answer in time"), QStringLiteral("timeout"));
}

BackendError streamTooLarge()
{
    return BackendError(0, QStringLiteral("The backend's answer was larger than this program reads"),
                        QStringLiteral("too_large"));
}

// A line that only says the server is still there: no content, so it does not
// hold off the idle limit.
bool isKeepAlive(const QString &payload)
{
    constexpr qsizetype kLongestKeepAlive = 64;
    if (payload.trimmed().isEmpty())
        return true;
    // The cheap tests come first, so ordinary lines are not parsed as JSON here. {"type":"ping"}
    // counts as a keep-alive, {"text":"ping"} does not.
    if (payload.size() > kLongestKeepAlive || !payload.contains(QLatin1String("ping")))
        return false;
    const std::optional<Json> event = json::parseOrNone(payload);
    if (!event || !event->is_object())
        return false;
    const auto type = event->find("type");
    return type != event->end() && type->is_string() && type->get_ref<const std::string &>() == "ping";
}

} // namespace

FunctionStream::FunctionStream(BackendClient &client, QString name, Json body, QObject *parent)
    : QObject(parent), _client(&client), _name(std::move(name)), _request(std::move(body))
{
    for (QTimer *timer : {&_headTimer, &_idleTimer, &_totalTimer}) {
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this] { fail(streamTimedOut()); });
    }
}

FunctionStream::~FunctionStream() { dropReply(); }

bool FunctionStream::isEventStream() const { return _contentType.contains("text/event-stream"); }

// An event stream with status 500 is normally gathered like a plain body, so that onFinished can
// build the error from it; _streamsAtAnyStatus passes it on line by line instead.
bool FunctionStream::readsAsStream() const { return isEventStream() && (_status < 400 || _streamsAtAnyStatus); }

void FunctionStream::start()
{
    if (_started)
        return;
    _started = true;
    startDetached(send(QPointer<FunctionStream>(this)));
}

void FunctionStream::cancel() { fail(BackendError(0, QStringLiteral("The call was cancelled"), QStringLiteral("cancelled"))); }

// A static coroutine with a QPointer, because the stream may be deleted while the token is
// awaited. A member coroutine would then go on with a dangling `this`.
QCoro::Task<> FunctionStream::send(QPointer<FunctionStream> self)
{
    if (!self->_client) {
        self->fail(BackendError(0, QStringLiteral("The backend client is gone")));
        co_return;
    }
    QString token;
    if (self->_bearer) {
        token = *self->_bearer;
    } else {
        try {
            token = co_await self->_client->bearer();
        } catch (const BackendError &error) {
            if (self)
                self->fail(error);
            co_return;
        }
    }
    // During the wait the stream or the client may have gone, or cancel may have set _done; in
    // each case no request may start.
    if (!self || !self->_client || self->_done)
        co_return;
    const BackendHttp &http = self->_client->http();
    if (!http.hasServer()) {
        self->fail(BackendHttp::noServer());
        co_return;
    }
    const QUrl url = http.endpoint(QStringLiteral("/functions/v1/") + encodeUnreserved(self->_name));
    HttpHeaders headers = BackendHttp::jsonHeaders();
    headers.append(qMakePair(QByteArray("Accept"), QByteArray("text/event-stream")));
    QNetworkRequest request = http.request(url, token, headers);
    // The head and idle limits below take the place of the transfer limit.
    request.setTransferTimeout(0);
    request.setAttribute(HttpReply::kStreamsAtAnyStatus, self->_streamsAtAnyStatus);
    self->_reply = http.start("POST", request, json::dumpUtf8(self->_request), kMaxAnswerBytes);
    connect(self->_reply, &QNetworkReply::metaDataChanged, self, &FunctionStream::onHead);
    connect(self->_reply, &QNetworkReply::readyRead, self, &FunctionStream::onReadyRead);
    connect(self->_reply, &QNetworkReply::finished, self, &FunctionStream::onFinished);
    // The network client takes its replies with it when it goes.
    connect(self->_reply, &QObject::destroyed, self, [self] {
        self->fail(BackendError(0, QStringLiteral("The backend could not be reached"), QStringLiteral("network")));
    });
    // The limits count from the sending of the request, so the wait for the token is not part of
    // them.
    self->_headTimer.start(self->_limits.head);
    self->_totalTimer.start(self->_limits.total);
}

void FunctionStream::onHead()
{
    // Reached from metaDataChanged and from every readyRead; a status other than 0 shows that the
    // head has been dealt with, so responseStarted is emitted once.
    if (!_reply || _done || _status != 0)
        return;
    const int status = _reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == 0)
        return;
    _status = status;
    _contentType = _reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    _headTimer.stop();
    // An answer that says it is too long is refused before its body is read.
    if (_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > kMaxAnswerBytes) {
        fail(streamTooLarge());
        return;
    }
    _idleTimer.start(_limits.idle);
    Q_EMIT responseStarted(_status, _contentType);
}

void FunctionStream::onReadyRead()
{
    if (!_reply || _done)
        return;
    // Makes sure that responseStarted comes before any content, even if the data is signalled
    // first. It may fail, or a slot may cancel, hence the second test of _done.
    onHead();
    if (_done)
        return;
    // What has arrived, and never more than one byte past the limit: the rest
    // of a flood the network layer holds is not copied again.
    const QByteArray chunk = _reply->read(std::min(_reply->bytesAvailable(), kMaxAnswerBytes - _received + 1));
    if (chunk.isEmpty())
        return;
    _received += chunk.size();
    // The extra byte tells a full answer from one too long: with a limit of 100 and 90 received,
    // up to 11 bytes are read, so 100 passes and 101 fails.
    if (_received > kMaxAnswerBytes) {
        fail(streamTooLarge());
        return;
    }
    if (!readsAsStream()) {
        // For a plain body any bytes count as progress. In a stream only lines with content do,
        // and emitLines restarts the timer for those.
        _idleTimer.start(_limits.idle);
        _body.append(chunk);
        return;
    }
    Q_EMIT chunkReceived(chunk);
    emitLines(_lines.feed(chunk));
    if (_lines.overflowed())
        fail(streamTooLarge());
}

void FunctionStream::emitLines(const QList<QByteArray> &payloads)
{
    for (const QByteArray &payload : payloads) {
        // A slot on dataLine or chunkReceived may have cancelled the call, and no further line may
        // follow then.
        if (_done)
            return;
        // Each payload is decoded by itself: a character cut off at its end is an error and is not
        // carried over into the next one.
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder(payload);
        if (decoder.hasError()) {
            fail(BackendError(0, QStringLiteral("The event stream is not valid UTF-8"), QStringLiteral("invalid_utf8")));
            return;
        }
        if (!isKeepAlive(text))
            _idleTimer.start(_limits.idle);
        Q_EMIT dataLine(text);
    }
}

void FunctionStream::onFinished()
{
    if (_done || !_reply)
        return;
    // Takes bytes that arrived with the end and had no readyRead of their own, before the reply is
    // let go.
    onReadyRead();
    if (_done)
        return;
    QPointer<HttpReply> reply = _reply;
    // deleteLater leaves the reply usable until control returns to the event loop, so the lines
    // below can still query it. Its `destroyed` signal then calls fail, which does nothing because
    // _done is set by that time.
    _reply = nullptr;
    reply->deleteLater();
    _headTimer.stop();
    _idleTimer.stop();
    _totalTimer.stop();
    if (_status == 0) {
        _status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        _contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    }
    // Tested before the network errors, so an answer stopped for its size is not reported as a
    // lost connection.
    if (reply->isTooLarge()) {
        fail(streamTooLarge());
        return;
    }
    // Without a status there was no answer at all, and the error tells a time limit from an
    // unreachable backend.
    if (_status == 0) {
        _networkError = reply->error();
        const bool timedOut = reply->error() == QNetworkReply::OperationCanceledError ||
                              reply->error() == QNetworkReply::TimeoutError;
        qWarning().noquote() << "[Backend] POST" << BackendHttp::loggable(reply->url()) << "failed:"
                             << (timedOut ? "time limit reached" : "no answer");
        if (reply->isProxyFailure())
            fail(BackendError(0, reply->errorString(), QStringLiteral("network")));
        else
            fail(timedOut ? streamTimedOut() : BackendError(0, QStringLiteral("The backend could not be reached")));
        return;
    }
    // Comes before the test for a broken connection, so the error the server sent is reported even
    // if its body was cut short.
    if (_status >= 400 && !readsAsStream()) {
        fail(BackendHttp::errorFrom(BackendResponse{_status, _body, {}, reply->forwardingProxy()}));
        return;
    }
    // A body cut off by the network is no complete answer.
    if (reply->error() != QNetworkReply::NoError) {
        _networkError = reply->error();
        qWarning().noquote() << "[Backend] POST" << BackendHttp::loggable(reply->url())
                             << "lost its connection mid-answer:" << int(reply->error());
        fail(BackendError(0, QStringLiteral("The connection to the backend was lost"), QStringLiteral("network")));
        return;
    }
    // Lines still held back are passed on before finished(). A slot may cancel here or the text
    // may be invalid, so _done is tested again.
    if (readsAsStream())
        emitLines(_lines.finish());
    if (_done)
        return;
    _done = true;
    Q_EMIT finished();
}

void FunctionStream::dropReply()
{
    _headTimer.stop();
    _idleTimer.stop();
    _totalTimer.stop();
    if (!_reply)
        return;
    QPointer<HttpReply> reply = _reply;
    // Cleared and disconnected before the abort, which emits finished() and would otherwise lead
    // into onFinished. The disconnect also covers the `destroyed` handler, which matters when the
    // destructor calls this.
    _reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void FunctionStream::fail(BackendError error)
{
    if (_done)
        return;
    dropReply();
    // Error and _done are set before the signal, so its slots see the final state and a call to
    // cancel from one of them has no effect.
    _error = std::move(error);
    _done = true;
    Q_EMIT finished();
}

} // namespace lectorio
