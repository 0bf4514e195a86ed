#pragma once

// One transfer of the process's HTTP client (http_client.h), read as Qt's
// replies are read: the head as attributes and raw headers, the body through
// read(), finished() at the end, error() for a failure, abort(), and the
// request's transfer timeout (no progress for that long ends it as
// OperationCanceledError). HTTP error statuses are answers, not errors;
// redirects are not followed. The transfer is held while readBufferSize()
// bytes (1 MB unless set) wait for the reader. A gzip answer this client
// asked for is unpacked here, 1 KB of it at a time as the reader makes room:
// curl would unpack a whole read at once (up to 16 MB from one 16 KB read)
// and passes a body cut short inside its gzip stream as complete. A refusal
// (a final status outside 200-299) is read for its message only: past
// kRefusalBytes the transfer ends, its connection closed, and the reply
// finishes with what it has, as if the body ended there.

#include <QNetworkReply>
#include <QTimer>

#include <curl/curl.h>

#include <memory>
#include <optional>
#include <utility>

namespace lectorio {

class GzipInflater;
class HttpClient;

class HttpReply final : public QNetworkReply {
    Q_OBJECT
public:
    // Far above any message a server refuses with.
    static constexpr qint64 kRefusalBytes = 8 * 1024;
    // A request attribute: true reads a refusal that is an event stream to the
    // request's bound, for a caller that reads a stream whatever its status.
    static constexpr auto kStreamsAtAnyStatus = QNetworkRequest::Attribute(QNetworkRequest::User + 1);

    ~HttpReply() override;

    void abort() override;
    [[nodiscard]] qint64 bytesAvailable() const override { return QNetworkReply::bytesAvailable() + readyBytes(); }
    [[nodiscard]] bool isSequential() const override { return true; }
    void setReadBufferSize(qint64 size) override;

    // The head announced more than the request's bound, or the body passed
    // it: the reply failed without the rest.
    [[nodiscard]] bool isTooLarge() const { return _tooLarge; }
    [[nodiscard]] qint64 maxBytes() const { return _maxBytes; }
    // The proxy the request went through, as shown to a user, or empty.
    [[nodiscard]] const QString &proxy() const { return _proxyShown; }
    // The proxy that forwarded a plain-http request, and so may have answered
    // it itself, as shown to a user; empty without one or through a tunnel.
    [[nodiscard]] QString forwardingProxy() const { return _forwarded ? _proxyShown : QString(); }
    // The proxy refused, could not be reached or asked for credentials:
    // errorString() says so and names it.
    [[nodiscard]] bool isProxyFailure() const;

protected:
    qint64 readData(char *data, qint64 maxSize) override;

private:
    friend class HttpClient;
    HttpReply(HttpClient &client, const QByteArray &method, const QNetworkRequest &request, const QByteArray &body,
              qint64 maxBytes);

    [[nodiscard]] qint64 readyBytes() const { return _ready.size() - _readyFrom; }
    [[nodiscard]] qint64 readAhead() const;
    void configure(const QByteArray &method, const QByteArray &body);
    void configureTls();
    static size_t onHeader(char *data, size_t size, size_t count, void *self);
    static size_t onBody(char *data, size_t size, size_t count, void *self);
    static int onProgress(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded);
    size_t takeHeaderLine(QByteArray line);
    size_t takeBody(const char *data, qint64 length);
    void append(QByteArrayView plain);
    // The body is past the request's bound or the refusal's message: no more is read.
    [[nodiscard]] bool readsNoMore() const { return _tooLarge || _refusalCut; }
    // Unpacks held compressed bytes while the reader has room; false once they proved malformed or too large.
    bool inflateSome();
    void resume();
    void noteProgress();
    // Called by the client outside curl's callbacks.
    void deliverNews();
    void complete(CURLcode result);
    [[nodiscard]] std::pair<NetworkError, QString> errorOf(CURLcode result, long connectStatus,
                                                         const QString &curlText) const;
    void failWith(NetworkError code, const QString &text);
    void release();

    HttpClient *_client;
    CURL *_easy = nullptr;
    curl_slist *_headers = nullptr;
    char _curlError[CURL_ERROR_SIZE] = {};
    qint64 _maxBytes;
    QString _proxyShown;
    bool _forwarded = false;
    QTimer _idle;
    int _status = 0;
    QByteArray _reason;
    qsizetype _headBytes = 0;
    QList<std::pair<QByteArray, QByteArray>> _head;
    bool _headDone = false;
    bool _headAnnounced = false;
    bool _hasNews = false;
    bool _paused = false;
    bool _resumeQueued = false;
    bool _tooLarge = false;
    // A refusal's answer, and one cut at kRefusalBytes.
    bool _refusal = false;
    bool _refusalCut = false;
    // Set by a callback that ended the transfer, to report instead of curl's code.
    std::optional<std::pair<NetworkError, QString>> _failure;
    // The answer is gzip this client asked for: unpacked by _inflater from _encoded.
    bool _gzipped = false;
    std::unique_ptr<GzipInflater> _inflater;
    QByteArray _encoded;
    // A transfer curl ended while compressed bytes still waited for the reader.
    std::optional<CURLcode> _endedWith;
    long _connectStatus = 0;
    QString _curlText;
    qint64 _readAhead = 0;
    QByteArray _ready;
    qsizetype _readyFrom = 0;
    qint64 _received = 0;
    qint64 _uploaded = 0;
};

} // namespace lectorio
