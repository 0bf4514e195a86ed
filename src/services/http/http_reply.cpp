/*
 * Carries one HTTP request over a curl easy handle and presents it as a QNetworkReply. curl's
 * callbacks collect the head and the body, unpacking gzip where this class asked for it, and the
 * client later has deliverNews() emit the signals. When the reader lags, the body callback pauses
 * the transfer; readData() makes room and queues resume(). A transfer ends through complete() or
 * failWith(), which release the handle before they emit, so later calls find the reply finished
 * and do nothing.
 */
#include "services/http/http_reply.h"

#include "services/downloads/gunzip_io.h"
#include "services/http/environment_proxy.h"
#include "services/http/http_client.h"

#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <cstring>
#include <limits>

namespace lectorio {
namespace {

// A longer head than this is no answer this program reads.
constexpr qsizetype kMaxHeadBytes = 64 * 1024;
// Compressed bytes unpacked at a time: even at deflate's largest ratio the
// output of one step stays near the read-ahead.
constexpr qsizetype kInflateInput = 1024;

// Methods whose body, even an empty one, is announced.
bool carriesABody(const QByteArray &method) { return method == "POST" || method == "PUT" || method == "PATCH"; }

// The authorities a TLS configuration trusts besides the system's, with the
// system's (a bundle given to curl replaces its own), as PEM; empty when
// there are none besides.
QByteArray trustedAuthorities(const QList<QSslCertificate> &configured)
{
    // The last list and its PEM are remembered, since requests with the same TLS configuration
    // would otherwise convert the certificates again each time.
    static QList<QSslCertificate> lastConfigured;
    static QByteArray lastPem;
    if (configured == lastConfigured)
        return lastPem;
    static const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
    QByteArray extra;
    for (const QSslCertificate &certificate : configured)
        if (!system.contains(certificate))
            extra += certificate.toPem();
    QByteArray pem;
    // With nothing extra the PEM stays empty, and configureTls() then leaves curl's own
    // authorities in place.
    if (!extra.isEmpty()) {
        for (const QSslCertificate &certificate : system)
            pem += certificate.toPem();
        pem += extra;
    }
    lastConfigured = configured;
    lastPem = pem;
    return pem;
}

bool isProxyError(QNetworkReply::NetworkError code)
{
    // Qt numbers its proxy errors in one run, so a range check covers them.
    return code >= QNetworkReply::ProxyConnectionRefusedError && code <= QNetworkReply::UnknownProxyError;
}

} // namespace

HttpReply::HttpReply(HttpClient &client, const QByteArray &method, const QNetworkRequest &request,
                     const QByteArray &body, qint64 maxBytes)
    : QNetworkReply(&client), _client(&client), _maxBytes(maxBytes)
{
    setRequest(request);
    setUrl(request.url());
    // QIODevice refuses reads on a device that isn't open.
    open(QIODevice::ReadOnly);
    const QString scheme = request.url().scheme();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) {
        // The caller connects to this reply once it is returned.
        QMetaObject::invokeMethod(
            this, [this] { failWith(ProtocolUnknownError, QStringLiteral("Protocol unknown")); },
            Qt::QueuedConnection);
        return;
    }
    _easy = curl_easy_init();
    configure(method, body);
    // This limits silence, not the whole transfer: noteProgress() restarts the timer, so with
    // 30,000 ms a download may last an hour if no gap reaches 30 seconds.
    if (request.transferTimeout() > 0) {
        _idle.setSingleShot(true);
        _idle.setInterval(request.transferTimeout());
        connect(&_idle, &QTimer::timeout, this,
                [this] { failWith(OperationCanceledError, QStringLiteral("Operation canceled")); });
        _idle.start();
    }
    // Attached last, since curl may start the transfer with whatever options the handle has by
    // then.
    _client->attach(this, _easy);
}

HttpReply::~HttpReply() { release(); }

void HttpReply::configure(const QByteArray &method, const QByteArray &body)
{
    const QNetworkRequest request = this->request();
    // curl copies string options such as this one, so the temporary may go at the end of the
    // statement.
    curl_easy_setopt(_easy, CURLOPT_URL, request.url().toEncoded().constData());
    curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
    // curl writes into this member for as long as the handle lives, so release() must clean up the
    // handle before the reply is gone.
    curl_easy_setopt(_easy, CURLOPT_ERRORBUFFER, _curlError);
    // Pausing holds an HTTP/1.1 answer back on the network as this client knows it to.
    curl_easy_setopt(_easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(_easy, CURLOPT_MAXAGE_CONN, HttpClient::kKeptConnectionSeconds);
    // What one read takes off the socket, handed to the reader at once: in
    // pieces of curl's default 16 KB a reader that works over all it has read
    // (a stream's partial answer) would go through it many times more often.
    curl_easy_setopt(_easy, CURLOPT_BUFFERSIZE, long(HttpClient::kReadAheadBytes));
    curl_easy_setopt(_easy, CURLOPT_HEADERFUNCTION, &HttpReply::onHeader);
    curl_easy_setopt(_easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &HttpReply::onBody);
    curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this);
    // curl skips the progress callback unless this is switched off, and uploads would then not
    // restart the idle timer.
    curl_easy_setopt(_easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(_easy, CURLOPT_XFERINFOFUNCTION, &HttpReply::onProgress);
    curl_easy_setopt(_easy, CURLOPT_XFERINFODATA, this);
    // This stops an answer whose announced length is too great. append() counts what really
    // arrives, for answers that announce none.
    if (_maxBytes >= 0)
        curl_easy_setopt(_easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(_maxBytes));

    // The proxy is chosen here, no_proxy included, so that an error can name it.
    const QString proxy = environmentProxyFor(request.url());
    _proxyShown = proxy.isEmpty() ? QString() : shownProxy(proxy);
    // A SOCKS proxy tunnels every request; an HTTP proxy forwards plain http.
    _forwarded = !proxy.isEmpty() && request.url().scheme() == QLatin1String("http") &&
                 !proxy.startsWith(QLatin1String("socks"), Qt::CaseInsensitive);
    // Set even when empty, which tells curl to use no proxy. Left unset, curl would read the
    // environment itself and could choose differently.
    curl_easy_setopt(_easy, CURLOPT_PROXY, proxy.toUtf8().constData());
    curl_easy_setopt(_easy, CURLOPT_NOPROXY, "");
    curl_easy_setopt(_easy, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);

    // Unpacked here (see the header) only when this client asked for it; a
    // caller's own encoding is the caller's to read.
    if (!request.hasRawHeader("Accept-Encoding")) {
        curl_easy_setopt(_easy, CURLOPT_ACCEPT_ENCODING, "gzip");
        // curl asks for gzip but passes the bytes on still packed, so that inflateSome() can limit
        // how much is unpacked at once.
        curl_easy_setopt(_easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    }
    for (const QByteArray &name : request.rawHeaderList()) {
        const QByteArray value = request.rawHeader(name);
        // curl takes "Name:" with no value as an order to leave the header out; "Name;" sends it
        // empty.
        _headers = curl_slist_append(_headers, (value.isEmpty() ? name + ';' : name + ": " + value).constData());
    }
    // The body goes at once, without waiting for the server's go-ahead.
    _headers = curl_slist_append(_headers, "Expect:");
    // curl keeps the pointer and doesn't copy the list, so release() frees it only after the
    // handle.
    curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, _headers);

    // Without this option curl would wait for the body that the head of a HEAD answer may
    // announce.
    if (method == "HEAD") {
        curl_easy_setopt(_easy, CURLOPT_NOBODY, 1L);
    } else if (!body.isEmpty() || carriesABody(method)) {
        // The size must come before the copy. Otherwise curl measures the body as a C string and
        // cuts it at its first zero byte.
        curl_easy_setopt(_easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        curl_easy_setopt(_easy, CURLOPT_COPYPOSTFIELDS, body.constData());
        // Setting post fields makes the request a POST, so PUT, PATCH and others only replace the
        // method's name.
        if (method != "POST")
            curl_easy_setopt(_easy, CURLOPT_CUSTOMREQUEST, method.constData());
    } else if (method != "GET") {
        curl_easy_setopt(_easy, CURLOPT_CUSTOMREQUEST, method.constData());
    }
    configureTls();
}

void HttpReply::configureTls()
{
    const QByteArray authorities = trustedAuthorities(request().sslConfiguration().caCertificates());
    if (authorities.isEmpty())
        return;
    // curl must copy the blob, because the byte array behind it ends with this method.
    curl_blob blob{const_cast<char *>(authorities.constData()), size_t(authorities.size()), CURL_BLOB_COPY};
    curl_easy_setopt(_easy, CURLOPT_CAINFO_BLOB, &blob);
}

// A size of 0, Qt's value for no limit, falls back to the default of 1 MiB here, so the buffer is
// bounded either way.
qint64 HttpReply::readAhead() const { return _readAhead > 0 ? _readAhead : HttpClient::kReadAheadBytes; }

void HttpReply::setReadBufferSize(qint64 size)
{
    QNetworkReply::setReadBufferSize(size);
    _readAhead = size;
}

size_t HttpReply::onHeader(char *data, size_t size, size_t count, void *self)
{
    return static_cast<HttpReply *>(self)->takeHeaderLine(QByteArray(data, qsizetype(size * count)));
}

size_t HttpReply::takeHeaderLine(QByteArray line)
{
    // The length is taken before trimming, because curl ends the transfer when the callback
    // returns another count than it was given.
    const size_t taken = size_t(line.size());
    noteProgress();
    // A status line starts a new head and drops the one before, as when a 200 follows a 100.
    // "HTTP/1.1 404 Not Found" gives status 404 and the reason "Not Found".
    if (line.startsWith("HTTP/")) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        _status = parts.value(1).toInt();
        _reason = parts.mid(2).join(' ');
        _head.clear();
        _headBytes = taken;
        return taken;
    }
    // The status line counts towards the limit too, and a new status line restarts the count.
    if ((_headBytes += taken) > kMaxHeadBytes) {
        _failure = {ProtocolFailure, QStringLiteral("The answer's head is too long")};
        return 0;
    }
    line = line.trimmed();
    // An interim answer's head (100 Continue): the real one follows.
    if (_status < 200)
        return taken;
    // An empty line ends the head; until then lines are only gathered. One without a name before
    // its colon is passed over.
    if (!line.isEmpty()) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            _head.push_back({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        return taken;
    }
    // A proxy that asks for credentials answers a plain request itself.
    if (_status == 407 && !_proxyShown.isEmpty()) {
        _failure = {ProxyAuthenticationRequiredError,
                    QStringLiteral("The proxy %1 asks for a user name and password").arg(_proxyShown)};
        return 0;
    }
    // Repeated headers are joined in order of arrival: "a" and then "b" under one name become "a,
    // b".
    for (const auto &[name, value] : _head)
        setRawHeader(name, hasRawHeader(name) ? rawHeader(name) + ", " + value : value);
    _gzipped = !request().hasRawHeader("Accept-Encoding") && rawHeader("Content-Encoding").trimmed().toLower() == "gzip";
    // A status outside 200 to 299 marks a refusal, whose body append() keeps only up to
    // kRefusalBytes. An event stream is exempt when the request asked to stream at any status.
    _refusal = _status / 100 != 2 && !(request().attribute(kStreamsAtAnyStatus).toBool() &&
                                       rawHeader("Content-Type").contains("text/event-stream"));
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, _status);
    setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, QString::fromLatin1(_reason));
    _headDone = true;
    // No signal is emitted here, because a handler could delete the reply while curl is still
    // inside its callback.
    _client->noteNews(this);
    return taken;
}

size_t HttpReply::onBody(char *data, size_t size, size_t count, void *self)
{
    return static_cast<HttpReply *>(self)->takeBody(data, qint64(size * count));
}

size_t HttpReply::takeBody(const char *data, qint64 length)
{
    // Held on the network until the reader has caught up.
    if (readyBytes() >= readAhead() || !_encoded.isEmpty()) {
        // curl keeps a refused piece and offers it again after the pause, so nothing of it may be
        // stored here.
        _paused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    noteProgress();
    _client->noteNews(this);
    if (!_gzipped) {
        append(QByteArrayView(data, length));
        // A count short of the piece makes curl end the transfer with a write error; complete()
        // then finds the real cause in the members.
        return readsNoMore() ? 0 : size_t(length);
    }
    // The inflater itself gets no limit, since append() applies the bounds to the unpacked bytes.
    if (!_inflater)
        _inflater = std::make_unique<GzipInflater>(std::numeric_limits<qint64>::max(),
                                                   [this](const QByteArray &plain) { append(plain); });
    // The whole piece is taken over before unpacking. Whatever inflateSome() leaves stays in
    // _encoded, and curl is still told that all of it was accepted.
    _encoded.append(data, length);
    return inflateSome() ? size_t(length) : 0;
}

void HttpReply::append(QByteArrayView plain)
{
    if (_refusalCut)
        return;
    // A refusal is cut to its first kRefusalBytes and keeps them as its message. This comes before
    // the size bound, which would drop the whole piece.
    if (_refusal && _received + plain.size() > kRefusalBytes) {
        plain = plain.first(kRefusalBytes - _received);
        _refusalCut = true;
    }
    // Exactly _maxBytes is allowed: with a bound of 100 and 90 received, 10 more bytes pass and 11
    // set _tooLarge.
    if (_maxBytes >= 0 && _received + plain.size() > _maxBytes) {
        _tooLarge = true;
        return;
    }
    // Read bytes are removed once they make up half the buffer. With 1,000 bytes and 500 read, 500
    // are moved; removing them at each small read would shift the rest every time.
    if (_readyFrom > 0 && _readyFrom >= _ready.size() / 2) {
        _ready.remove(0, _readyFrom);
        _readyFrom = 0;
    }
    _ready.append(plain);
    _received += plain.size();
}

bool HttpReply::inflateSome()
{
    // Room is checked between steps of at most 1 KiB of input, so the buffer can pass the
    // read-ahead by no more than one step's output.
    while (!_encoded.isEmpty() && readyBytes() < readAhead() && !readsNoMore()) {
        const qsizetype count = std::min(_encoded.size(), kInflateInput);
        try {
            _inflater->feed(_encoded.left(count));
        } catch (const GzipFormatError &) {
            _failure = {ProtocolFailure, QStringLiteral("The answer's compressed body is malformed")};
            return false;
        }
        _encoded.remove(0, count);
    }
    return !readsNoMore();
}

int HttpReply::onProgress(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded)
{
    auto *reply = static_cast<HttpReply *>(self);
    // curl also calls this when nothing has moved. Only a changed upload count is progress;
    // otherwise a stalled request would never time out.
    if (uploaded != reply->_uploaded) {
        reply->_uploaded = uploaded;
        reply->noteProgress();
    }
    return 0;
}

void HttpReply::noteProgress()
{
    // A timer that was never started, or that release() has stopped, must stay stopped.
    if (_idle.isActive())
        _idle.start();
}

qint64 HttpReply::readData(char *data, qint64 maxSize)
{
    const qint64 count = std::min(maxSize, readyBytes());
    // QIODevice takes -1 as the end and 0 as nothing yet, so the end is reported only once the
    // reply has finished and the buffer is empty.
    if (count <= 0)
        return isFinished() ? -1 : 0;
    std::memcpy(data, _ready.constData() + _readyFrom, size_t(count));
    _readyFrom += count;
    noteProgress();
    // The reader made room: the transfer goes on, after this read returns.
    if ((_paused || !_encoded.isEmpty()) && !_resumeQueued && readyBytes() < readAhead()) {
        // The flag lets many small reads share one queued resume().
        _resumeQueued = true;
        QMetaObject::invokeMethod(this, &HttpReply::resume, Qt::QueuedConnection);
    }
    return count;
}

void HttpReply::resume()
{
    // Cleared first, so that a read made by a handler during this call can queue the next one.
    _resumeQueued = false;
    if (isFinished())
        return;
    if (!_encoded.isEmpty()) {
        const QPointer<HttpReply> self(this);
        const bool sound = inflateSome();
        if (sound) {
            deliverNews();
            // A handler of the signals just emitted may have deleted or aborted the reply, so
            // members are touched only after this check.
            if (!self || isFinished())
                return;
        }
        // Two cases end here: a malformed body, whose _failure outranks the code passed on, and a
        // transfer curl had already ended whose last packed bytes are now unpacked.
        if (!sound || (_endedWith && _encoded.isEmpty()))
            return complete(_endedWith.value_or(CURLE_OK));
    }
    if (!_easy || !_paused || !_encoded.isEmpty())
        return;
    // Cleared before curl is called, because curl may deliver the held piece within that call and
    // takeBody() may pause again.
    _paused = false;
    // What curl held back comes out here; a write refused now (past the bound)
    // ends the transfer outside curl's loop, where it would never be reported.
    const CURLcode result = curl_easy_pause(_easy, CURLPAUSE_CONT);
    if (result != CURLE_OK)
        complete(result);
    _client->settle();
}

void HttpReply::deliverNews()
{
    // Cleared before the signals, so that news arriving during a handler is listed again.
    _hasNews = false;
    const QPointer<HttpReply> self(this);
    // The head is announced once and ahead of the first readyRead, so a reader can know the status
    // before it sees the body.
    if (_headDone && !_headAnnounced) {
        _headAnnounced = true;
        Q_EMIT metaDataChanged();
    }
    if (self && !isFinished() && readyBytes() > 0)
        Q_EMIT readyRead();
}

void HttpReply::complete(CURLcode result)
{
    // This can run twice for one transfer: first when curl ends it with packed bytes left, then
    // from resume() when they are used up.
    if (isFinished())
        return;
    if (_easy) {
        // The proxy's status and the error text are fetched before release(), which destroys the
        // handle they come from.
        curl_easy_getinfo(_easy, CURLINFO_HTTP_CONNECTCODE, &_connectStatus);
        _curlText = QString::fromUtf8(_curlError).trimmed();
        release();
    }
    // A refusal cut at its message ends there, whatever curl made of the cut.
    if (_refusalCut) {
        result = CURLE_OK;
        _encoded.clear();
    }
    // The rest of a compressed answer is unpacked as the reader makes room.
    if (result == CURLE_OK && !_failure && !_tooLarge && !_encoded.isEmpty()) {
        // The reply stays unfinished although curl is done, and resume() comes back with this
        // code. Finishing now would lose the bytes still packed.
        _endedWith = result;
        return;
    }
    if (result == CURLE_OK && _inflater && !_failure && !_tooLarge && !_refusalCut) {
        try {
            // An answer may end cleanly for curl while its gzip stream is incomplete; this is
            // where that shows.
            _inflater->finish();
        } catch (const GzipFormatError &) {
            _failure = {ProtocolFailure, QStringLiteral("The answer's compressed body is cut short")};
        }
    }
    // Causes found in this class go first, since curl's result after a refused write is only a
    // consequence of them.
    if (_failure) {
        setError(_failure->first, _failure->second);
    } else if (_tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        _tooLarge = true;
        setError(UnknownContentError, QStringLiteral("The answer is larger than %1 bytes").arg(_maxBytes));
    } else if (result != CURLE_OK) {
        const auto [code, text] = errorOf(result, _connectStatus, _curlText);
        setError(code, text);
    }
    // Marked finished before the signals, so an abort() from a handler does nothing and readData()
    // can report the end.
    setFinished(true);
    const QPointer<HttpReply> self(this);
    if (error() != NoError)
        Q_EMIT errorOccurred(error());
    if (self)
        Q_EMIT readChannelFinished();
    if (self)
        Q_EMIT finished();
}

std::pair<QNetworkReply::NetworkError, QString> HttpReply::errorOf(CURLcode result, long connectStatus,
                                                                   const QString &curlText) const
{
    const QString said = curlText.isEmpty() ? QString::fromUtf8(curl_easy_strerror(result)) : curlText;
    if (!_proxyShown.isEmpty()) {
        // The status of the proxy's answer to CONNECT stays 0 when no tunnel was asked for, so
        // neither check applies then. A 407 is singled out because the user can act on it; a 403
        // falls to the next check.
        if (connectStatus == 407)
            return {ProxyAuthenticationRequiredError,
                    QStringLiteral("The proxy %1 asks for a user name and password").arg(_proxyShown)};
        if (connectStatus >= 300)
            return {ProxyConnectionRefusedError,
                    QStringLiteral("The proxy %1 refused the connection (HTTP %2)").arg(_proxyShown).arg(connectStatus)};
        // Through a proxy, the only connection made is to the proxy.
        if (result == CURLE_COULDNT_CONNECT)
            return {ProxyConnectionRefusedError, QStringLiteral("The proxy %1 could not be reached").arg(_proxyShown)};
        if (result == CURLE_COULDNT_RESOLVE_PROXY)
            return {ProxyNotFoundError, QStringLiteral("The proxy %1 was not found").arg(_proxyShown)};
        if (result == CURLE_PROXY)
            return {ProxyConnectionClosedError, QStringLiteral("The proxy %1 failed: %2").arg(_proxyShown, said)};
    }
    switch (result) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return {HostNotFoundError, said};
    case CURLE_COULDNT_CONNECT:
        return {ConnectionRefusedError, said};
    case CURLE_OPERATION_TIMEDOUT:
        return {TimeoutError, said};
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
        return {SslHandshakeFailedError, said};
    // These mean that the connection broke after it was made, unlike the failures to connect
    // above.
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
        return {RemoteHostClosedError, said};
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_HTTP3:
        return {ProtocolFailure, said};
    default:
        return {UnknownNetworkError, said};
    }
}

bool HttpReply::isProxyFailure() const { return isProxyError(error()); }

void HttpReply::abort()
{
    if (isFinished())
        return;
    failWith(OperationCanceledError, QStringLiteral("Operation canceled"));
}

void HttpReply::failWith(NetworkError code, const QString &text)
{
    if (isFinished())
        return;
    // The transfer is taken off curl before the signals, so no callback can reach the reply once
    // it has failed.
    release();
    setError(code, text);
    setFinished(true);
    // The guard is needed because an errorOccurred handler may delete the reply.
    const QPointer<HttpReply> self(this);
    Q_EMIT errorOccurred(code);
    if (self)
        Q_EMIT finished();
}

void HttpReply::release()
{
    // Safe to repeat: a second call finds null pointers and a stopped timer. It must not run
    // inside a curl callback, since curl forbids removing a handle there.
    _idle.stop();
    if (_easy) {
        // The order matters: off the multi handle first, then cleanup, and last the header list
        // that the easy handle points to.
        _client->detach(_easy);
        curl_easy_cleanup(std::exchange(_easy, nullptr));
    }
    curl_slist_free_all(std::exchange(_headers, nullptr));
}

} // namespace lectorio
