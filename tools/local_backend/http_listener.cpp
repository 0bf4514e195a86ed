/*
 * Takes connections on loopback and leads each through one request: gather the head, gather the
 * body, run the handler, ask for answer room, write, close. Socket signals, timers, finished
 * background work and the answer room drive these steps. The connections and the listener meet in
 * one Shared object, which holds the open count, the byte budgets and two lists in order of
 * arrival; from these lists the listener picks who makes way when it is full. The listener also
 * stops accepting for a while when wake-ups of its socket bring no connection.
 */
#include "http_listener.h"

#include "chunked_body.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QFutureWatcher>
#include <QPointer>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QTimer>

#include <optional>
#include <utility>

namespace lectorio::local {
namespace {

constexpr int kAcceptRetryMs = 250;
// Wake-ups in a row that gave no connection before accepting pauses: a
// single one may be a client that went away before it was taken; Qt 6.4
// reports no error when accept runs out of descriptors, and the waiting
// connection then wakes the listener at once, again and again.
constexpr int kFruitlessWakesBeforePause = 2;

// The decimal digits of a Content-Length, nothing else.
std::optional<qint64> parseContentLength(const QByteArray &text)
{
    // At most 18 digits keeps the value below 10^18, which fits a qint64, so the conversion cannot
    // overflow. "+5", "12a" and an empty value all give nothing.
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    for (const char c : text)
        if (c < '0' || c > '9')
            return std::nullopt;
    return text.toLongLong();
}

} // namespace

// Reads one request from its socket, answers it and closes.
class HttpConnection final : public QObject, AnswerRoom::Holder, AnswerRoom::Waiter {
public:
    HttpConnection(QTcpSocket *socket, std::shared_ptr<HttpListener::Shared> shared)
        : QObject(socket), _socket(socket), _shared(std::move(shared))
    {
        ++_shared->open;
        // Appending keeps the longest waiting at the front. The iterators stay valid while others
        // leave the list, so a connection can take itself out without a search.
        _withoutHead = _shared->withoutHead.insert(_shared->withoutHead.end(), this);
        _unanswered = _shared->unanswered.insert(_shared->unanswered.end(), this);
        connect(socket, &QTcpSocket::readyRead, this, &HttpConnection::onReadyRead);
        // This object is a child of the socket, so the socket's deletion also runs the destructor
        // below, which returns what the connection still holds.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        _deadline.setSingleShot(true);
        connect(&_deadline, &QTimer::timeout, this, &HttpConnection::onDeadline);
        _deadline.start(_shared->limits.requestTimeoutMs);
        _bodyPace.setSingleShot(true);
        connect(&_bodyPace, &QTimer::timeout, this, &HttpConnection::checkBodyPace);
    }

    ~HttpConnection() override
    {
        // The work is told only while it is unfinished; finishDeferred() clears both members.
        if (_waiting && _pending && _pending->abandoned)
            _pending->abandoned();
        if (_waitingForRoom)
            _shared->answers.stopWaiting(this);
        releaseBudget();
        releaseAnswer();
        leaveSlot();
    }

    // Answers at once when the server is full.
    void refuse() { answer(HttpResponse::error(503, "too_many_connections", "Too many open connections")); }

    // Gives its slot to a newcomer: it has waited longest for a whole head,
    // or is the oldest of those not yet answered.
    void makeWay()
    {
        // A request that came in whole gets a 503, one still arriving a 408.
        const bool arrived = _served;
        // The slot goes before the answer is sent, so the newcomer fits although this socket is
        // still closing: with a limit of 1024 the count drops to 1023 and returns to 1024.
        leaveSlot();
        // Keeps answer() from queueing for room again; an answer that does not fit now becomes a
        // 503.
        _madeWay = true;
        if (_waitingForRoom) {
            _waitingForRoom = false;
            _shared->answers.stopWaiting(this);
        }
        answer(arrived ? HttpResponse::error(503, "busy", "The server is busy; try again")
                       : HttpResponse::error(408, "timeout", "The request did not arrive in time"));
    }

private:
    // No longer counted among the open connections (it may still be closing).
    void leaveSlot()
    {
        // makeWay() and later the destructor both come here; the flag lets the count drop once.
        if (!_inSlot)
            return;
        _inSlot = false;
        headIsOver();
        leaveUnanswered();
        --_shared->open;
        if (_shared->onClosed)
            _shared->onClosed();
    }

    // Whole, or answered before it was: no longer a head to wait for.
    void headIsOver()
    {
        // end() stands for "not in the list", so a second call does not erase a dead iterator.
        if (_withoutHead == _shared->withoutHead.end())
            return;
        _shared->withoutHead.erase(_withoutHead);
        _withoutHead = _shared->withoutHead.end();
    }

    // Answering, or gone: it no longer makes way.
    void leaveUnanswered()
    {
        if (_unanswered == _shared->unanswered.end())
            return;
        _shared->unanswered.erase(_unanswered);
        _unanswered = _shared->unanswered.end();
    }

    void onReadyRead()
    {
        // One request per connection: whatever follows it is dropped as it
        // comes (closing with unread data would reset the answer away).
        if (_answered || _served) {
            _socket->readAll();
            return;
        }
        if (_headEnd < 0) {
            _head.append(_socket->readAll());
            // The search covers all bytes gathered so far, because the blank line may be split
            // between two reads.
            _headEnd = _head.indexOf("\r\n\r\n");
            if (_headEnd < 0) {
                if (_head.size() > _shared->limits.maxHeadBytes)
                    answer(HttpResponse::error(413, "too_large", "Request head too large"));
                return;
            }
            // A head that comes together with its end never passes the check above, so its length
            // is tested here as well.
            if (_headEnd > _shared->limits.maxHeadBytes) {
                answer(HttpResponse::error(413, "too_large", "Request head too large"));
                return;
            }
            headIsOver();
            // On false an answer was already given, and the body is of no interest.
            if (!parseHead(_head.left(_headEnd)) || !startBody())
                return;
            QByteArray rest = _head.mid(_headEnd + 4);
            _head = QByteArray();
            // Called even when nothing is left over: a request without a body is complete now, and
            // no later read would come to serve it.
            takeBodyBytes(rest);
        } else {
            takeBodyBytes(_socket->readAll());
        }
    }

    // Decides how the body comes; false when the request was answered already.
    bool startBody()
    {
        // With both framings present, the length and the chunks could end the body at different
        // places, so the pair is refused before either is used.
        const QByteArray encoding = _request.header("transfer-encoding").toLower();
        const bool hasLength = _request.headers.contains("content-length");
        if (!encoding.isEmpty()) {
            if (hasLength) {
                answer(HttpResponse::error(400, "bad_request", "Content-Length and Transfer-Encoding together"));
                return false;
            }
            if (encoding != "chunked") {
                answer(HttpResponse::error(501, "not_implemented", "Only chunked transfer encoding is understood"));
                return false;
            }
            _chunked.emplace(_shared->limits.maxBodyBytes);
            startBodyPace();
            return true;
        }
        // A missing length means an empty body; a length that is there but unreadable is an error.
        const auto length = hasLength ? parseContentLength(_request.header("content-length")) : std::optional<qint64>(0);
        if (!length) {
            answer(HttpResponse::error(400, "bad_request", "Invalid Content-Length"));
            return false;
        }
        // Refused on the announced length, before any of the body is stored.
        if (*length > _shared->limits.maxBodyBytes) {
            answer(HttpResponse::error(413, "too_large", "Request body too large"));
            return false;
        }
        _length = *length;
        if (_length > 0)
            startBodyPace();
        return true;
    }

    void takeBodyBytes(const QByteArray &bytes)
    {
        // Counts what came over the connection, chunk framing included, since the pace is about
        // transfer and not about content.
        _bodyArrived += bytes.size();
        if (_chunked) {
            // The budget is charged with the growth of size(): from 1000 to 1500 reserves 500.
            // This comes before the look at the state, so a body that was just refused with a 503
            // is not served even if it is complete.
            const qsizetype before = _chunked->size();
            const ChunkedBody::State state = _chunked->feed(bytes);
            if (!reserveBudget(_chunked->size() - before))
                return;
            switch (state) {
            case ChunkedBody::State::NeedMore:
                return;
            case ChunkedBody::State::Malformed:
                answer(HttpResponse::error(400, "bad_request", "Malformed chunked body"));
                return;
            case ChunkedBody::State::TooLarge:
                answer(HttpResponse::error(413, "too_large", "Request body too large"));
                return;
            case ChunkedBody::State::Done:
                _request.body = _chunked->takeBody();
                _chunked.reset();
                serve();
                return;
            }
            return;
        }
        // Bytes past the announced length are dropped: with a length of 10, 8 held and 5 arriving,
        // 2 are taken.
        const qsizetype wanted = std::min(qsizetype(_length) - _request.body.size(), bytes.size());
        if (!reserveBudget(wanted))
            return;
        _request.body.append(bytes.constData(), wanted);
        if (_request.body.size() == _length)
            serve();
    }

    // A body that comes too slowly would hold its part of the budget, and its slot, for long.
    void startBodyPace()
    {
        _bodyClock.start();
        // The first call arms the timer. Nothing has been counted yet, so with the default limits
        // it fires after 2000 + 0 + 1 = 2001 ms.
        checkBodyPace();
    }

    // Sleeps until the average would fall too low if nothing more came, then works it out again
    // with what did come. With the defaults, 1 MiB after 1500 ms leaves 2000 + 1000 + 1 - 1500 =
    // 1501 ms.
    void checkBodyPace()
    {
        if (_served || _answered)
            return;
        const HttpLimits &limits = _shared->limits;
        const std::optional<qint64> ms =
            msUntilBelowRate(_bodyArrived, _bodyClock.elapsed(), limits.minBodyBytesPerSecond, limits.transferGraceMs);
        if (!ms)
            return;
        if (*ms == 0)
            answer(HttpResponse::error(408, "timeout", "The request body came too slowly"));
        else
            _bodyPace.start(int(std::min<qint64>(*ms, limits.requestTimeoutMs)));
    }

    // Counts bytes against the budget all connections share; answers 503 past it.
    bool reserveBudget(qint64 bytes)
    {
        // Tested before adding, so the shared count never passes the budget; reaching it exactly
        // is allowed. _reserved remembers this connection's part, so that releaseBudget() gives
        // back just that.
        if (_shared->bodyBytes + bytes > _shared->limits.bodyBudgetBytes) {
            answer(HttpResponse::error(503, "busy", "The server is receiving too much data at once"));
            return false;
        }
        _shared->bodyBytes += bytes;
        _reserved += bytes;
        return true;
    }

    void releaseBudget()
    {
        _shared->bodyBytes -= _reserved;
        _reserved = 0;
    }

    void serve()
    {
        // From here on, further input is dropped and the pace check does nothing.
        _served = true;
        _deadline.stop();
        _bodyPace.stop();
        if (_shared->clientOf)
            _client = _shared->clientOf(_request);
        respond();
    }

    // Runs the handler; again when an answer that waited for room is admitted.
    void respond()
    {
        HttpResponse response;
        try {
            response = _shared->handler(_request);
        } catch (const std::exception &error) {
            qWarning("[local-backend] handler failed: %s", error.what());
            response = HttpResponse::error(500, "internal", "Internal error");
        }
        // Only the body is let go; the rest of the request stays for another run through admit().
        // That run sees an empty body, so the handler of a GET that may wait for room must not
        // depend on one.
        _request.body = QByteArray();
        releaseBudget();
        if (response.deferred) {
            _waiting = true;
            // Kept for the destructor, which may have to report the work as abandoned. The lambda
            // below holds its own reference, because finishDeferred() resets this one while it
            // still uses the object.
            _pending = response.deferred;
            // As a child of the connection the watcher goes with it, so no result reaches a
            // deleted object. The signal is connected before setFuture(), so work that is already
            // finished is not missed.
            auto *watcher = new QFutureWatcher<void>(this);
            connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher, deferred = response.deferred] {
                watcher->deleteLater();
                finishDeferred(*deferred);
            });
            watcher->setFuture(response.deferred->work);
            _deadline.start(_shared->limits.requestTimeoutMs);
            return;
        }
        log(response);
        answer(response);
    }

    void finishDeferred(const DeferredAnswer &deferred)
    {
        _waiting = false;
        _pending.reset();
        HttpResponse response;
        try {
            // If the deadline or makeWay() has answered in the meantime, the result made here is
            // dropped by answer().
            response = deferred.finish();
        } catch (const std::exception &error) {
            qWarning("[local-backend] handler failed: %s", error.what());
            response = HttpResponse::error(500, "internal", "Internal error");
        }
        log(response);
        answer(response);
    }

    void log(const HttpResponse &response) const
    {
        // Written before answer() decides on room, so it shows the handler's status even when a
        // 503 goes out instead, and a request that waited for room appears once per run.
        qInfo().noquote() << "[local-backend]" << _request.method << _request.rawPath << "->" << response.status;
    }

    void onDeadline()
    {
        // One timer serves several phases, so the flags tell which of them ran out.
        if (_waitingForRoom) {
            _waitingForRoom = false;
            _shared->answers.stopWaiting(this);
            answer(busyWithAnswers());
            return;
        }
        // Has to come before the test of _waiting, which stays set when a 503 went out ahead of
        // unfinished work. Otherwise the second timeout would only call answer() again, which does
        // nothing, and the socket would stay open.
        if (_answered) {
            // The client does not take its answer; let it go.
            _socket->abort();
            return;
        }
        if (_waiting) {
            answer(HttpResponse::error(503, "busy", "The server took too long"));
            return;
        }
        answer(HttpResponse::error(408, "timeout", "The request did not arrive in time"));
    }

    bool parseHead(const QByteArray &head)
    {
        // Trimming each line also removes the \r that splitting at \n leaves behind.
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
        // Two spaces in a row give an empty extra part, so such a request line is refused.
        if (start.size() != 3 || !start[2].startsWith("HTTP/1.")) {
            answer(HttpResponse::error(400, "bad_request", "Malformed request"));
            return false;
        }
        _request.method = start[0];
        _request.peer = _socket->peerAddress().toString();
        const QByteArray target = start[1];
        // The query is cut off before percent-decoding, so an escaped question mark stays in the
        // path: "/a%3Fb?x=1" gives the path "/a?b" and the query "x=1".
        const qsizetype question = target.indexOf('?');
        const QByteArray rawPath = question < 0 ? target : target.left(question);
        _request.rawPath = QString::fromUtf8(rawPath);
        _request.path = QString::fromUtf8(QByteArray::fromPercentEncoding(rawPath));
        _request.rawQuery = question < 0 ? QByteArray() : target.mid(question + 1);
        _request.query = parseQuery(_request.rawQuery);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            // A line without a colon, or with nothing before it, is passed over without an error.
            if (colon <= 0)
                continue;
            // Lower case here is what lets the lookups by "content-length" and "transfer-encoding"
            // match any spelling.
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            // Two different lengths would let the body be read two ways.
            if (name == "content-length" && _request.headers.contains(name) && _request.headers.value(name) != value) {
                answer(HttpResponse::error(400, "bad_request", "Conflicting Content-Length"));
                return false;
            }
            _request.headers.insert(name, value);
        }
        return true;
    }

    void answer(const HttpResponse &given)
    {
        // Timers, finished work and makeWay() can all try to answer the same request; the first to
        // get past the room check wins.
        if (_answered)
            return;
        if (given.headDelayMs > 0) {
            HttpResponse delayed = given;
            delayed.headDelayMs = 0;
            // The copy has no delay left, so the second call goes through. The timer is bound to
            // this object and does nothing once the connection is gone.
            QTimer::singleShot(given.headDelayMs, this, [this, delayed] { answer(delayed); });
            return;
        }
        headIsOver();
        // A HEAD answer has the head of the GET and no body.
        const bool hasBody = _request.method != "HEAD";
        const qint64 size = hasBody ? given.body.size() : 0;
        // The turn given by admit() counts for this one question and is cleared with it.
        const AnswerRoom::Fit fit = _shared->answers.fit(size, _client, std::exchange(_hasTurn, false));
        // Being admitted means running the handler again, which for a POST could repeat its
        // effects; other methods go on to the 503 below.
        if (fit == AnswerRoom::Fit::wait && _request.method == "GET" && !_madeWay) {
            // Only what its handler gives again: the answer itself is not kept while it waits.
            _waitingForRoom = true;
            _deadline.start(_shared->limits.requestTimeoutMs);
            _shared->answers.wait(this, size);
            return;
        }
        _answered = true;
        leaveUnanswered();
        _deadline.start(_shared->limits.requestTimeoutMs);
        const HttpResponse response = fit == AnswerRoom::Fit::now ? given : busyWithAnswers();
        // Measured anew, because the 503 may have taken the place of the given answer.
        _answerReserved = hasBody ? response.body.size() : 0;
        if (_answerReserved > 0)
            _shared->answers.hold(this, _answerReserved, _client);
        _answerClock.start();
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
        for (const auto &[name, value] : response.headers)
            head += name + ": " + value + "\r\n";
        head += "Connection: close\r\n";
        if (response.chunks.isEmpty()) {
            // For HEAD this still tells the size the GET would have, although no body follows.
            head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n\r\n";
            _socket->write(head);
            if (hasBody)
                _output = response.body;
            connect(_socket, &QTcpSocket::bytesWritten, this, &HttpConnection::writeMore);
            writeMore();
            return;
        }
        head += "Transfer-Encoding: chunked\r\n\r\n";
        _socket->write(head);
        _socket->flush();
        // Chunked answers do not pass through writeMore(), so nothing renews the deadline set
        // above: all chunks and their delays have to fit in requestTimeoutMs.
        _chunks = response.chunks;
        _delay = response.chunkDelayMs;
        _chunksEnd = response.chunksEnd;
        sendNextChunk();
    }

    static HttpResponse busyWithAnswers()
    {
        return HttpResponse::error(503, "busy", "The server holds too many unread answers");
    }

    void admit() override
    {
        // Both flags are set before respond(), which can lead straight back into answer(): that
        // needs the turn and may start another wait.
        _waitingForRoom = false;
        _hasTurn = true;
        respond();
    }

    std::optional<qint64> msUntilBehind() const override
    {
        const HttpLimits &limits = _shared->limits;
        // Bytes still queued in the socket do not count as read. With the defaults, a client that
        // has taken 8 MiB after 3000 ms has 2000 + 2000 + 1 - 3000 = 1001 ms left.
        return msUntilBelowRate(_written - _socket->bytesToWrite(), _answerClock.elapsed(),
                                limits.minReadBytesPerSecond, limits.transferGraceMs);
    }

    // The room it gives back is taken again at once: its bytes go with it.
    void letGo() override
    {
        releaseAnswer();
        _output = QByteArray();
        // abort() throws away what the socket has queued, where an orderly close would first try
        // to send it.
        _socket->abort();
    }

    void releaseAnswer()
    {
        if (_answerReserved > 0)
            _shared->answers.giveBack(this);
        _answerReserved = 0;
    }

    // Queues the answer a window at a time as the client takes it. A client
    // that takes a window within the deadline keeps its connection; one that
    // stops, or trickles slower, is let go at the deadline.
    void writeMore()
    {
        const qint64 window = _shared->limits.outputWindowBytes;
        // The head is queued in the socket too but not counted in _written, so this starts a
        // little below zero: a 200-byte head and one unsent window give -200.
        const qint64 taken = _written - _socket->bytesToWrite();
        if (taken - _takenAtDeadline >= window) {
            _takenAtDeadline = taken;
            _deadline.start(_shared->limits.requestTimeoutMs);
        }
        // A piece is added only while less than a window is queued, so the socket holds less than
        // two windows (512 KiB by default) however large the answer is.
        while (_written < _output.size() && _socket->bytesToWrite() < window) {
            const qsizetype piece = qsizetype(std::min<qint64>(window, _output.size() - _written));
            _socket->write(_output.constData() + _written, piece);
            _written += piece;
        }
        // bytesWritten keeps coming while the last bytes drain; _closing stops those calls from
        // closing again and renewing the deadline.
        if (_written < _output.size() || _closing)
            return;
        _closing = true;
        _output = QByteArray();
        releaseAnswer();
        // disconnectFromHost() sends what is queued before it closes, and this gives the client a
        // last full period to take it.
        _deadline.start(_shared->limits.requestTimeoutMs);
        _socket->disconnectFromHost();
    }

    void sendNextChunk()
    {
        if (_chunks.isEmpty()) {
            // A drop leaves out the final zero chunk, so the client can tell that the body was cut
            // short. With neither of these two values the connection stays open until the client
            // leaves or the deadline aborts it.
            if (_chunksEnd == HttpResponse::ChunksEnd::drop) {
                _socket->abort();
            } else if (_chunksEnd == HttpResponse::ChunksEnd::close) {
                _socket->write("0\r\n\r\n");
                _socket->disconnectFromHost();
            }
            return;
        }
        const QByteArray chunk = _chunks.takeFirst();
        // A chunk of size zero would end the body, so an empty one only adds its delay. Sizes are
        // hexadecimal: 26 bytes are announced as "1a".
        if (!chunk.isEmpty())
            _socket->write(QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n");
        _socket->flush();
        QTimer::singleShot(_delay, this, &HttpConnection::sendNextChunk);
    }

    QTcpSocket *_socket;
    std::shared_ptr<HttpListener::Shared> _shared;
    bool _inSlot = true;
    std::list<HttpConnection *>::iterator _withoutHead;
    std::list<HttpConnection *>::iterator _unanswered;
    // Limits in turn the arrival of the request, deferred work, the wait for room and the client's
    // reading; each phase starts it anew.
    QTimer _deadline;
    QTimer _bodyPace;
    QElapsedTimer _bodyClock;
    qint64 _bodyArrived = 0;
    QByteArray _head;
    // -1 until the blank line is found; from then on, reads belong to the body.
    qsizetype _headEnd = -1;
    HttpRequest _request;
    qint64 _length = 0;
    std::optional<ChunkedBody> _chunked;
    qint64 _reserved = 0;
    QList<QByteArray> _chunks;
    int _delay = 0;
    HttpResponse::ChunksEnd _chunksEnd = HttpResponse::ChunksEnd::close;
    QByteArray _output;
    qsizetype _written = 0;
    qint64 _answerReserved = 0;
    QElapsedTimer _answerClock;
    // The value of taken when writeMore() last renewed the deadline; a further whole window renews
    // it again.
    qint64 _takenAtDeadline = 0;
    QString _client;
    std::shared_ptr<DeferredAnswer> _pending;
    bool _closing = false;
    // _served means the request is whole and went to the handler, _answered that a response is on
    // its way out. _waiting and _waitingForRoom mark the pauses that can lie between them.
    bool _served = false;
    bool _answered = false;
    bool _waiting = false;
    bool _waitingForRoom = false;
    bool _hasTurn = false;
    bool _madeWay = false;
};

HttpListener::HttpListener(Handler handler, HttpLimits limits, QObject *parent)
    : QTcpServer(parent), _shared(std::make_shared<Shared>(std::move(handler), limits))
{
    connect(this, &QTcpServer::newConnection, this, &HttpListener::onNewConnection);
    connect(this, &QTcpServer::acceptError, this, &HttpListener::onAcceptError);
    // Shared can outlive the listener, hence the guarded pointer. A slot can be given up inside a
    // destructor or in the middle of onNewConnection(), so resuming is left to the event loop.
    _shared->onClosed = [self = QPointer<HttpListener>(this)] {
        if (self)
            QTimer::singleShot(0, self, &HttpListener::resumeIfPaused);
    };
}

// Accepted sockets are children of the server and go in the base destructor, after this body;
// their connections then find no callback to run.
HttpListener::~HttpListener() { _shared->onClosed = nullptr; }

void HttpListener::onAcceptError(QAbstractSocket::SocketError error)
{
    if (error == QAbstractSocket::SocketResourceError)
        pauseForDescriptors();
}

void HttpListener::pauseForDescriptors()
{
    if (_paused)
        return;
    qWarning("[local-backend] no descriptor free for a new connection; accepting again once one closes");
    _paused = true;
    pauseAccepting();
    // Descriptors may come free elsewhere in the process too.
    QTimer::singleShot(kAcceptRetryMs, this, &HttpListener::resumeIfPaused);
}

void HttpListener::resumeIfPaused()
{
    if (!_paused)
        return;
    // Starts the count afresh, so wake-ups from before the pause do not weigh on the next ones.
    // The retry timer and a closing connection may both come here; the later one finds nothing to
    // do.
    _paused = false;
    _fruitlessWakes = 0;
    _acceptedAtWake.reset();
    resumeAccepting();
}

bool HttpListener::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::SockAct)
        return QTcpServer::eventFilter(watched, event);
    // Runs before the accept of the same wake-up, so it judges what the previous one brought. With
    // 7 taken so far, the first wake-up notes 7, the second still finds 7 and counts 1, the third
    // counts 2 and pauses.
    if (_acceptedAtWake)
        _fruitlessWakes = _accepted == *_acceptedAtWake ? _fruitlessWakes + 1 : 0;
    _acceptedAtWake = _accepted;
    if (_fruitlessWakes < kFruitlessWakesBeforePause)
        return false;
    pauseForDescriptors();
    // Swallows the wake-up, so no accept is tried for it.
    return true;
}

bool HttpListener::listenOnLoopback(quint16 port)
{
    if (!listen(QHostAddress::LocalHost, port))
        return false;
    // The listening socket's notifier lives inside the server's socket engine.
    for (QSocketNotifier *notifier : findChildren<QSocketNotifier *>())
        if (notifier->type() == QSocketNotifier::Read && notifier->socket() == socketDescriptor())
            notifier->installEventFilter(this);
    _acceptedAtWake.reset();
    _fruitlessWakes = 0;
    return true;
}

int HttpListener::openConnections() const
{
    return _shared->open;
}

int HttpListener::connectionsWithoutHead() const { return int(_shared->withoutHead.size()); }

qint64 HttpListener::bodyBytesHeld() const
{
    return _shared->bodyBytes;
}

qint64 HttpListener::answerBytesHeld() const
{
    return _shared->answers.bytesHeld();
}

int HttpListener::answersWaiting() const
{
    return _shared->answers.waiting();
}

void HttpListener::onNewConnection()
{
    // One signal may stand for several waiting connections, and the room is judged anew for each.
    while (QTcpSocket *socket = nextPendingConnection()) {
        ++_accepted;
        bool full = _shared->open >= _shared->limits.maxConnections;
        // Those without a whole head go first, as no handler has started for them. The newcomer is
        // created only afterwards, so it cannot be picked itself.
        if (full && !_shared->withoutHead.empty()) {
            _shared->withoutHead.front()->makeWay();
            full = false;
        } else if (full && !_shared->unanswered.empty()) {
            _shared->unanswered.front()->makeWay();
            full = false;
        }
        auto *connection = new HttpConnection(socket, _shared);
        // Reached only when every counted connection is already answering. The refused one counts
        // above the limit until it is gone.
        if (full)
            connection->refuse();
    }
}

} // namespace lectorio::local
