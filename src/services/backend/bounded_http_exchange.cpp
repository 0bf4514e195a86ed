/*
 * Sends one bodiless HTTP/1.1 request over a TCP or TLS socket and presents the answer as a
 * QNetworkReply whose buffers stay near `readAhead` bytes. Bytes move from the socket to _raw,
 * through the head and framing parsers, then straight or by way of _encoded and the inflater to
 * _ready, where readData serves the caller. takeAnswer drives these steps and runs again on socket
 * signals and after reads, so a slow reader halts the intake until it makes room. At the end the
 * socket either goes to the idle connections of this thread or is aborted.
 */
#include "services/backend/bounded_http_exchange.h"

#include "services/backend/idle_connections.h"
#include "services/downloads/gunzip_io.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

namespace lectorio {
namespace {

// Longer heads and chunk-size lines than these are no HTTP this program reads.
constexpr qsizetype kMaxHeadBytes = 64 * 1024;
constexpr qsizetype kMaxChunkLineBytes = 1024;
// Compressed bytes unpacked at a time: even at deflate's largest ratio the
// output of one step stays near the read-ahead.
constexpr qsizetype kInflateInput = 1024;

// These answers end with their head, whatever Content-Length says: a HEAD answer with
// "Content-Length: 500" is followed by no bytes, and waiting for them would stall until the
// timeout.
bool carriesNoBody(const QByteArray &method, int status)
{
    return method == "HEAD" || status == 204 || status == 304;
}

// What a server may expect to be told of an empty body.
bool announcesItsBody(const QByteArray &method)
{
    return method != "GET" && method != "HEAD" && method != "DELETE" && method != "OPTIONS";
}

QNetworkAccessManager::Operation operationOf(const QByteArray &method)
{
    if (method == "GET")
        return QNetworkAccessManager::GetOperation;
    if (method == "HEAD")
        return QNetworkAccessManager::HeadOperation;
    if (method == "DELETE")
        return QNetworkAccessManager::DeleteOperation;
    return QNetworkAccessManager::CustomOperation;
}

QByteArray requestBytes(const QByteArray &method, const QNetworkRequest &request)
{
    const QUrl url = request.url();
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (url.port() != -1)
        host += ':' + QByteArray::number(url.port());
    QByteArray bytes = method + ' ' + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    for (const QByteArray &name : request.rawHeaderList())
        bytes += name + ": " + request.rawHeader(name) + "\r\n";
    if (announcesItsBody(method) && !request.hasRawHeader("Content-Length"))
        bytes += "Content-Length: 0\r\n";
    // takeHead looks at the same header to decide whether to unpack, so the two conditions must
    // stay in step: gzip is undone here only when it was offered here.
    if (!request.hasRawHeader("Accept-Encoding"))
        bytes += "Accept-Encoding: gzip\r\n";
    return bytes + "\r\n";
}

// Puts socket errors in the terms that users of a QNetworkReply test. All proxy failures fall
// together as UnknownProxyError; errors not listed become UnknownNetworkError.
QNetworkReply::NetworkError replyErrorOf(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QNetworkReply::ConnectionRefusedError;
    case QAbstractSocket::HostNotFoundError:
        return QNetworkReply::HostNotFoundError;
    case QAbstractSocket::RemoteHostClosedError:
        return QNetworkReply::RemoteHostClosedError;
    case QAbstractSocket::SocketTimeoutError:
        return QNetworkReply::TimeoutError;
    case QAbstractSocket::SslHandshakeFailedError:
        return QNetworkReply::SslHandshakeFailedError;
    case QAbstractSocket::ProxyConnectionRefusedError:
    case QAbstractSocket::ProxyConnectionClosedError:
    case QAbstractSocket::ProxyNotFoundError:
    case QAbstractSocket::ProxyConnectionTimeoutError:
    case QAbstractSocket::ProxyProtocolError:
    case QAbstractSocket::ProxyAuthenticationRequiredError:
        return QNetworkReply::UnknownProxyError;
    default:
        return QNetworkReply::UnknownNetworkError;
    }
}

class BoundedHttpExchange final : public QNetworkReply {
public:
    BoundedHttpExchange(const QByteArray &method, const QNetworkRequest &request, qint64 readAhead, QObject *parent);

    void abort() override;
    // QIODevice may already have moved bytes from readData into its own buffer, so both stores are
    // counted.
    [[nodiscard]] qint64 bytesAvailable() const override { return QNetworkReply::bytesAvailable() + readyBytes(); }
    [[nodiscard]] bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;

private:
    // Moves forward only, except that retryOnANewConnection goes back to `connecting`.
    enum class Stage { connecting, head, body, done };
    // What marks the end of the body: a byte count, the chunk of size zero, or the server closing
    // the connection.
    enum class Framing { length, chunked, close };
    // `dataEnd` is the line break after a chunk's data; `trailer` covers the lines after the
    // zero-size chunk up to an empty one.
    enum class ChunkPart { size, data, dataEnd, trailer };

    [[nodiscard]] qint64 readyBytes() const { return _ready.size() - _readyFrom; }
    void connectNew();
    void attach(QAbstractSocket *socket);
    void retryOnANewConnection();
    void send();
    void takeAnswer();
    bool takeHead();
    bool takeBody();
    bool takeChunks();
    void endOfBody();
    bool inflateSome();
    void hand(qint64 count);
    void append(const QByteArray &plain);
    [[nodiscard]] bool canKeepTheConnection() const;
    void socketFailed(QAbstractSocket::SocketError error);
    void fail(NetworkError code, const QString &text);
    void finish();

    const QByteArray _method;
    const QNetworkRequest _request;
    // Built once, so a retry sends the same bytes again.
    const QByteArray _bytes;
    const qint64 _readAhead;
    QAbstractSocket *_socket = nullptr;
    // Taken from the idle ones: the server may have closed it as the request went out.
    bool _reused = false;
    // Set with the first bytes of an answer. From then on a failed kept connection is no longer
    // retried, since part of the answer has been taken in.
    bool _heardBack = false;
    // The framing's end of the body, reached before the compressed rest is unpacked.
    bool _framed = false;
    // HTTP/1.1 keeps a connection open unless told otherwise; 1.0 only when told.
    bool _persistent = false;
    // Created in takeHead for a gzip answer. While it is null, body bytes go straight to _ready.
    std::unique_ptr<GzipInflater> _inflater;
    // Body bytes freed of their framing but still compressed; takes up to _readAhead bytes of its
    // own, beside those in _ready.
    QByteArray _encoded;
    QTimer _idle;
    Stage _stage = Stage::connecting;
    Framing _framing = Framing::close;
    ChunkPart _chunk = ChunkPart::size;
    // Taken off the socket, not yet decoded; then the body for the reader,
    // read up to _readyFrom.
    QByteArray _raw;
    QByteArray _ready;
    qsizetype _readyFrom = 0;
    // Still to come of the body (by length) or of the current chunk.
    qint64 _left = 0;
    // Keeps a run of small reads from queuing more than one takeAnswer.
    bool _wakeQueued = false;
};

BoundedHttpExchange::BoundedHttpExchange(const QByteArray &method, const QNetworkRequest &request, qint64 readAhead,
                                         QObject *parent)
    : QNetworkReply(parent), _method(method), _request(request), _bytes(requestBytes(method, request)),
      _readAhead(readAhead)
{
    setRequest(request);
    setUrl(request.url());
    setOperation(operationOf(method));
    // QIODevice refuses reads on a device that is not open.
    open(QIODevice::ReadOnly);

    const QUrl url = request.url();
    if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")) {
        // Queued, because a failure signalled inside the constructor would come before the caller
        // could connect to it.
        QMetaObject::invokeMethod(
            this, [this] { fail(ProtocolUnknownError, QStringLiteral("Protocol unknown")); }, Qt::QueuedConnection);
        return;
    }
    // The timer starts anew whenever bytes are written, received or read, so it limits silence and
    // not the length of the whole exchange. Zero leaves the exchange without a limit.
    if (request.transferTimeout() > 0) {
        _idle.setSingleShot(true);
        _idle.setInterval(request.transferTimeout());
        connect(&_idle, &QTimer::timeout, this,
                [this] { fail(OperationCanceledError, QStringLiteral("Operation canceled")); });
        _idle.start();
    }
    // A kept socket is already connected and won't signal `connected` or `encrypted`, so send has
    // to be called for it.
    if (QAbstractSocket *socket = IdleConnections::ofThisThread().take(request)) {
        _reused = true;
        attach(socket);
        // The caller connects to this reply once it is returned.
        QMetaObject::invokeMethod(this, &BoundedHttpExchange::send, Qt::QueuedConnection);
        return;
    }
    connectNew();
}

void BoundedHttpExchange::connectNew()
{
    const QUrl url = _request.url();
    const bool encrypted = url.scheme() == QLatin1String("https");
    if (encrypted) {
        auto *socket = new QSslSocket(this);
        socket->setSslConfiguration(_request.sslConfiguration());
        if (!_request.peerVerifyName().isEmpty())
            socket->setPeerVerifyName(_request.peerVerifyName());
        // Waits for `encrypted` and not `connected`, so send runs once the TLS handshake is
        // complete.
        connect(socket, &QSslSocket::encrypted, this, &BoundedHttpExchange::send);
        // Attached before connecting, so an error during the connection attempt reaches
        // socketFailed.
        attach(socket);
        socket->connectToHostEncrypted(url.host(), quint16(url.port(443)));
    } else {
        auto *socket = new QTcpSocket(this);
        connect(socket, &QAbstractSocket::connected, this, &BoundedHttpExchange::send);
        attach(socket);
        socket->connectToHost(url.host(), quint16(url.port(80)));
    }
}

void BoundedHttpExchange::attach(QAbstractSocket *socket)
{
    _socket = socket;
    // Makes the reply the owner, also of a socket that came from the idle ones, so it goes when
    // the reply goes.
    socket->setParent(this);
    // The socket itself stops reading once this much waits in it.
    socket->setReadBufferSize(_readAhead);
    connect(socket, &QAbstractSocket::readyRead, this, &BoundedHttpExchange::takeAnswer);
    connect(socket, &QAbstractSocket::disconnected, this, &BoundedHttpExchange::takeAnswer);
    connect(socket, &QAbstractSocket::bytesWritten, this, [this] {
        if (_idle.isActive())
            _idle.start();
    });
    connect(socket, &QAbstractSocket::errorOccurred, this, &BoundedHttpExchange::socketFailed);
}

void BoundedHttpExchange::retryOnANewConnection()
{
    // Cleared first: both callers test _reused, so there is at most one retry.
    _reused = false;
    _stage = Stage::connecting;
    // Disconnected before the abort, or the old socket's signals would be taken for those of the
    // new connection.
    _socket->disconnect(this);
    _socket->abort();
    // This can run inside a slot called by that very socket, so it must not be deleted at once.
    _socket->deleteLater();
    _socket = nullptr;
    connectNew();
}

void BoundedHttpExchange::abort()
{
    if (isFinished())
        return;
    // The device is closed before the failure is signalled, so slots run by it can read nothing
    // more.
    QNetworkReply::close();
    fail(OperationCanceledError, QStringLiteral("Operation canceled"));
}

qint64 BoundedHttpExchange::readData(char *data, qint64 maxSize)
{
    const qint64 count = std::min(maxSize, readyBytes());
    // 0 tells the reader that more may come, -1 that the body is over. The end is reported only
    // after _ready has been emptied.
    if (count <= 0)
        return _stage == Stage::done && isFinished() ? -1 : 0;
    std::memcpy(data, _ready.constData() + _readyFrom, size_t(count));
    // Only the offset moves; append later cuts the bytes already read.
    _readyFrom += count;
    if (_idle.isActive())
        _idle.start();
    // The reader made room: take more of the answer, after this read returns.
    if (!_wakeQueued && _stage != Stage::done) {
        _wakeQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                _wakeQueued = false;
                takeAnswer();
            },
            Qt::QueuedConnection);
    }
    return count;
}

void BoundedHttpExchange::send()
{
    // A queued call can arrive after an abort or a failure, and then nothing may be written.
    if (_stage != Stage::connecting || isFinished())
        return;
    _stage = Stage::head;
    _socket->write(_bytes);
    // A kept socket may have closed before this ran, when takeAnswer still ignored its signals.
    // Calling it now finds the socket unconnected and starts the retry.
    takeAnswer();
}

void BoundedHttpExchange::takeAnswer()
{
    if (_stage == Stage::connecting || isFinished())
        return;
    const qint64 readyBefore = readyBytes();
    bool moved = true;
    // Each pass tries every step once, because progress in one can make room or supply input for
    // another. The loop ends when a whole pass moves nothing.
    while (moved && _stage != Stage::done) {
        moved = false;
        // Reading stops when either buffer is full. With a read-ahead of 100, 30 bytes in _raw and
        // 500 on the socket, 70 are taken; the rest stays there, and once the socket's own buffer
        // fills too, TCP slows the server down.
        if (readyBytes() < _readAhead && _raw.size() < _readAhead && _socket->bytesAvailable() > 0) {
            _raw += _socket->read(std::min(_readAhead - _raw.size(), _socket->bytesAvailable()));
            _heardBack = true;
            if (_idle.isActive())
                _idle.start();
            moved = true;
        }
        if (_stage == Stage::head)
            moved = takeHead() || moved;
        if (_stage == Stage::body && !_framed)
            moved = takeBody() || moved;
        if (_stage == Stage::body && _inflater)
            moved = inflateSome() || moved;
        if (isFinished())
            return;
        // The framing can end while compressed bytes still wait for room in _ready, so the body is
        // complete only once _encoded is empty too.
        if (_stage == Stage::body && _framed && _encoded.isEmpty()) {
            if (_inflater) {
                try {
                    _inflater->finish();
                } catch (const GzipFormatError &) {
                    return fail(ProtocolFailure, QStringLiteral("The answer's compressed body is malformed"));
                }
            }
            _stage = Stage::done;
        }
    }
    if (isFinished())
        return;
    // A closed socket matters only if more bytes are needed. With the body framed or _ready full,
    // the reader is what holds things up, and its next read brings control back here.
    if (_stage != Stage::done && !_framed && _socket->state() == QAbstractSocket::UnconnectedState &&
        _socket->bytesAvailable() == 0 && readyBytes() < _readAhead) {
        // Nothing more will come and the decoding waits for more.
        if (_stage == Stage::head && _reused && !_heardBack)
            return retryOnANewConnection();
        if (_stage == Stage::body && _framing == Framing::close && _raw.isEmpty()) {
            // Without a length or chunks, closing the connection is the regular end of the body.
            // The second call finds _framed set, so it goes on to unpack or finish and does not
            // return to this branch.
            endOfBody();
            return takeAnswer();
        }
        return fail(RemoteHostClosedError, QStringLiteral("Connection closed"));
    }
    // Slots on readyRead may abort the exchange, so the end is tested once more below.
    if (readyBytes() > readyBefore)
        emit readyRead();
    if (_stage == Stage::done && !isFinished())
        finish();
}

// Returns true when it took a head off _raw, also an interim one such as 103, after which the
// stage is unchanged and the loop looks for the next. False means that more bytes are needed or
// the exchange has failed.
bool BoundedHttpExchange::takeHead()
{
    const qsizetype end = _raw.indexOf("\r\n\r\n");
    if (end < 0 || end > kMaxHeadBytes) {
        if (_raw.size() > kMaxHeadBytes)
            fail(ProtocolFailure, QStringLiteral("The answer's head is too long"));
        return false;
    }
    const QList<QByteArray> lines = _raw.left(end).split('\n');
    // The four bytes are the empty line's "\r\n\r\n"; what follows is already body, or another
    // head.
    _raw.remove(0, end + 4);
    const QList<QByteArray> status = lines.first().trimmed().split(' ');
    bool numeric = false;
    // "HTTP/1.1 404 Not Found" gives the code 404 and, further down, the reason "Not Found".
    const int code = status.size() >= 2 ? status.at(1).toInt(&numeric) : 0;
    if (!status.first().startsWith("HTTP/1.") || !numeric || code < 100 || code > 999) {
        fail(ProtocolFailure, QStringLiteral("The answer is not HTTP"));
        return false;
    }
    // An interim answer: the real one follows.
    if (code < 200)
        return true;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines.at(i).indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = lines.at(i).left(colon).trimmed();
        const QByteArray value = lines.at(i).mid(colon + 1).trimmed();
        // Repeated headers are joined into one: "Vary: Accept" and "Vary: Origin" become "Accept,
        // Origin".
        setRawHeader(name, hasRawHeader(name) ? rawHeader(name) + ", " + value : value);
    }
    const QByteArray connection = rawHeader("Connection").toLower();
    _persistent = status.first() == "HTTP/1.1" ? !connection.contains("close") : connection.contains("keep-alive");
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, code);
    setAttribute(QNetworkRequest::HttpReasonPhraseAttribute,
                 QString::fromLatin1(lines.first().trimmed().split(' ').mid(2).join(' ')));
    bool lengthKnown = false;
    const qint64 length = rawHeader("Content-Length").toLongLong(&lengthKnown);
    const bool chunked = rawHeader("Transfer-Encoding").toLower().contains("chunked");
    // Chunks win over a length when both are given. A missing, unreadable or negative length
    // leaves only the closing of the connection as the end.
    _framing = chunked ? Framing::chunked : lengthKnown && length >= 0 ? Framing::length : Framing::close;
    _left = _framing == Framing::length ? length : 0;
    // With nothing to wait for, the exchange is done here; a body of length 0 would otherwise
    // never reach the count that ends it in takeBody.
    _stage = carriesNoBody(_method, code) || (_framing == Framing::length && _left == 0) ? Stage::done : Stage::body;
    // Unpacked only when this exchange asked for it; a caller's own encoding is the caller's to read.
    if (_stage == Stage::body && !_request.hasRawHeader("Accept-Encoding") &&
        rawHeader("Content-Encoding").trimmed().toLower() == "gzip")
        _inflater = std::make_unique<GzipInflater>(std::numeric_limits<qint64>::max(),
                                                   [this](const QByteArray &plain) { append(plain); });
    // Emitted after the framing is settled. A slot may abort here, which sets the stage to `done`
    // and so keeps takeAnswer from its later steps.
    emit metaDataChanged();
    return true;
}

bool BoundedHttpExchange::takeBody()
{
    if (_framing == Framing::chunked)
        return takeChunks();
    // The room is measured in the buffer the bytes go to next. With a read-ahead of 100, 40 bytes
    // ready, 80 in _raw and 500 still to come, plain bytes have room for 60, so 60 move.
    const qint64 room = _readAhead - (_inflater ? _encoded.size() : readyBytes());
    const qint64 count =
        std::min<qint64>(room, _framing == Framing::length ? std::min<qint64>(_left, _raw.size()) : _raw.size());
    if (count <= 0)
        return false;
    hand(count);
    // A body that ends by closing never ends here; takeAnswer sees to it when the socket is
    // unconnected and _raw is empty.
    if (_framing == Framing::length && (_left -= count) == 0)
        endOfBody();
    return true;
}

// Walks "5\r\nhello\r\n0\r\n\r\n" as size 5, data "hello", the empty line of dataEnd, size 0, then
// the empty line that closes the trailer. State is kept in _chunk and _left, so the input may
// break off anywhere and go on in a later call.
bool BoundedHttpExchange::takeChunks()
{
    bool moved = false;
    while (_stage == Stage::body && !_framed) {
        if (_chunk == ChunkPart::data) {
            const qint64 count =
                std::min({_left, qint64(_raw.size()), _readAhead - (_inflater ? _encoded.size() : readyBytes())});
            if (count <= 0)
                break;
            hand(count);
            moved = true;
            if ((_left -= count) == 0)
                _chunk = ChunkPart::dataEnd;
            continue;
        }
        const qsizetype lineEnd = _raw.indexOf('\n');
        // A line is read only when it is whole. The limit keeps a server that never ends it from
        // being waited for without bound.
        if (lineEnd < 0 || lineEnd > kMaxChunkLineBytes) {
            if (_raw.size() > kMaxChunkLineBytes)
                fail(ProtocolFailure, QStringLiteral("The answer's chunks are malformed"));
            break;
        }
        const QByteArray line = _raw.left(lineEnd).trimmed();
        _raw.remove(0, lineEnd + 1);
        moved = true;
        if (_chunk == ChunkPart::size) {
            bool ok = false;
            // Sizes are hexadecimal and anything after ';' is an extension to be ignored: "1a;x=1"
            // gives 26.
            _left = line.split(';').first().trimmed().toLongLong(&ok, 16);
            if (!ok || _left < 0) {
                fail(ProtocolFailure, QStringLiteral("The answer's chunks are malformed"));
                break;
            }
            _chunk = _left == 0 ? ChunkPart::trailer : ChunkPart::data;
        } else if (_chunk == ChunkPart::dataEnd) {
            // Text here means that the chunk was longer than its stated size, so the rest could
            // not be read reliably.
            if (!line.isEmpty()) {
                fail(ProtocolFailure, QStringLiteral("The answer's chunks are malformed"));
                break;
            }
            _chunk = ChunkPart::size;
        } else if (line.isEmpty()) {
            endOfBody();
        }
    }
    return moved;
}

// Marks only that no more input is needed. takeAnswer moves the stage to `done` after the inflater
// has worked through _encoded.
void BoundedHttpExchange::endOfBody()
{
    _framed = true;
}

bool BoundedHttpExchange::inflateSome()
{
    bool moved = false;
    // Room is tested before each step, not within it, so _ready can pass _readAhead by the output
    // of one step.
    while (!_encoded.isEmpty() && readyBytes() < _readAhead) {
        const qsizetype count = std::min(_encoded.size(), kInflateInput);
        try {
            _inflater->feed(_encoded.left(count));
        } catch (const GzipFormatError &) {
            fail(ProtocolFailure, QStringLiteral("The answer's compressed body is malformed"));
            return false;
        }
        _encoded.remove(0, count);
        moved = true;
    }
    return moved;
}

// Moves `count` framed body bytes from the front of _raw on: to the reader's,
// or to be unpacked first.
void BoundedHttpExchange::hand(qint64 count)
{
    if (_inflater)
        _encoded.append(_raw.constData(), count);
    else
        append(QByteArray::fromRawData(_raw.constData(), count));
    _raw.remove(0, count);
}

void BoundedHttpExchange::append(const QByteArray &plain)
{
    // The read front is cut only once it is at least half of the buffer, so bytes aren't moved for
    // each small read: of 100 bytes, 50 read are cut off, 30 read stay.
    if (_readyFrom > 0 && _readyFrom >= _ready.size() / 2) {
        _ready.remove(0, _readyFrom);
        _readyFrom = 0;
    }
    _ready.append(plain);
}

// Bytes left over in _raw or the socket would be taken for the start of the next answer, and
// unsent ones for part of the next request, so both must be gone. A body that ended by closing
// leaves no connection to keep.
bool BoundedHttpExchange::canKeepTheConnection() const
{
    return _persistent && _framing != Framing::close && _raw.isEmpty() &&
           _socket->state() == QAbstractSocket::ConnectedState && _socket->bytesAvailable() == 0 &&
           _socket->bytesToWrite() == 0;
}

void BoundedHttpExchange::socketFailed(QAbstractSocket::SocketError error)
{
    // A closed connection may still hold the rest of the answer.
    if (error == QAbstractSocket::RemoteHostClosedError)
        return takeAnswer();
    if (isFinished())
        return;
    // The same single retry as in takeAnswer, for a kept connection that breaks with another error
    // than a plain close.
    if (_reused && !_heardBack)
        return retryOnANewConnection();
    fail(replyErrorOf(error), _socket->errorString());
}

void BoundedHttpExchange::fail(NetworkError code, const QString &text)
{
    // Once the reply has finished, a later failure leaves its result as it is.
    if (isFinished())
        return;
    _stage = Stage::done;
    _idle.stop();
    if (_socket)
        _socket->abort();
    setError(code, text);
    setFinished(true);
    emit errorOccurred(code);
    emit finished();
}

void BoundedHttpExchange::finish()
{
    _idle.stop();
    if (canKeepTheConnection()) {
        // From here the socket belongs to the idle connections: this reply must no longer hear its
        // signals, and _socket becomes null so that it can't be used by mistake.
        _socket->disconnect(this);
        IdleConnections::ofThisThread().keep(_request, std::exchange(_socket, nullptr));
    } else {
        _socket->abort();
    }
    // Body bytes may still wait in _ready. They stay readable after finished(), until readData
    // reports the end.
    setFinished(true);
    emit readChannelFinished();
    emit finished();
}

} // namespace

QNetworkReply *startBoundedHttpExchange(const QByteArray &method, const QNetworkRequest &request, qint64 readAhead,
                                        QObject *parent)
{
    return new BoundedHttpExchange(method, request, readAhead, parent);
}

} // namespace lectorio
