/*
 * Drives curl's multi interface from Qt's event loop. curl says through onSocket and onTimer what
 * it waits for; socket notifiers and one timer then call act(), which lets curl work and
 * afterwards settles. During curl's callbacks replies only note their news, and settle() delivers
 * it once curl has returned, so signal handlers may abort or delete replies. Replies are children
 * of the client and share its multi handle.
 */
#include "services/http/http_client.h"

#include "services/http/http_reply.h"

#include <QSocketNotifier>

#include <utility>

namespace lectorio {

// The notifiers of one socket curl asked to watch.
class HttpClient::SocketWatch final : public QObject {
public:
    // Qt enables a new notifier at once, so onSocket calls watch() right after construction to set
    // the directions curl asked for.
    SocketWatch(HttpClient *client, curl_socket_t socket)
        : _read(qintptr(socket), QSocketNotifier::Read), _write(qintptr(socket), QSocketNotifier::Write)
    {
        connect(&_read, &QSocketNotifier::activated, client, [client, socket] { client->act(socket, CURL_CSELECT_IN); });
        connect(&_write, &QSocketNotifier::activated, client,
                [client, socket] { client->act(socket, CURL_CSELECT_OUT); });
    }
    void watch(int what)
    {
        _read.setEnabled(what == CURL_POLL_IN || what == CURL_POLL_INOUT);
        _write.setEnabled(what == CURL_POLL_OUT || what == CURL_POLL_INOUT);
    }
    // curl is done with the socket (it may be closed and its number reused):
    // the notifiers go quiet now and away once their own signal has returned.
    void retire()
    {
        _read.setEnabled(false);
        _write.setEnabled(false);
        deleteLater();
    }

private:
    QSocketNotifier _read;
    QSocketNotifier _write;
};

HttpClient::HttpClient(QObject *parent) : QObject(parent)
{
    // A static local runs the global initialisation once per process, however many clients are
    // made.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised)
        qFatal("libcurl could not be initialised");
    _multi = curl_multi_init();
    curl_multi_setopt(_multi, CURLMOPT_SOCKETFUNCTION, &HttpClient::onSocket);
    curl_multi_setopt(_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(_multi, CURLMOPT_TIMERFUNCTION, &HttpClient::onTimer);
    curl_multi_setopt(_multi, CURLMOPT_TIMERDATA, this);
    _timer.setSingleShot(true);
    connect(&_timer, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
}

HttpClient::~HttpClient()
{
    // The children are deleted by the QObject base only after this body, when the multi handle is
    // gone. Their transfers are therefore taken off it now; their own destructors then find
    // nothing left to detach.
    for (HttpReply *reply : findChildren<HttpReply *>(Qt::FindDirectChildrenOnly))
        reply->release();
    curl_multi_cleanup(_multi);
}

HttpReply *HttpClient::send(const QByteArray &method, const QNetworkRequest &request, const QByteArray &body,
                            qint64 maxBytes)
{
    Q_EMIT requestStarted(method, request.url());
    return new HttpReply(*this, method, request, body, maxBytes);
}

void HttpClient::attach(HttpReply *reply, CURL *easy)
{
    curl_easy_setopt(easy, CURLOPT_PRIVATE, reply);
    curl_multi_add_handle(_multi, easy);
}

void HttpClient::detach(CURL *easy) { curl_multi_remove_handle(_multi, easy); }

void HttpClient::noteNews(HttpReply *reply)
{
    // The flag keeps a reply in the list once, however many pieces arrive in one round.
    // deliverNews() clears it.
    if (!reply->_hasNews) {
        reply->_hasNews = true;
        _news.push_back(reply);
    }
}

void HttpClient::act(curl_socket_t socket, int events)
{
    int running = 0;
    // curl may call the header, body, socket and timer callbacks from inside this call.
    curl_multi_socket_action(_multi, socket, events, &running);
    settle();
}

void HttpClient::settle()
{
    // What each transfer received, then the ends: a reply's last data comes before its finished().
    const QList<QPointer<HttpReply>> news = std::exchange(_news, {});
    for (const QPointer<HttpReply> &reply : news)
        if (reply)
            reply->deliverNews();
    // The ends are gathered before a reply is told, because complete() removes the handle from
    // curl, and a message doesn't outlive that.
    QList<std::pair<QPointer<HttpReply>, CURLcode>> ended;
    int left = 0;
    while (CURLMsg *message = curl_multi_info_read(_multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        HttpReply *reply = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &reply);
        ended.push_back({QPointer<HttpReply>(reply), message->data.result});
    }
    for (const auto &[reply, result] : ended)
        if (reply)
            reply->complete(result);
}

int HttpClient::onSocket(CURL *, curl_socket_t socket, int what, void *self, void *watch)
{
    auto *client = static_cast<HttpClient *>(self);
    auto *watched = static_cast<SocketWatch *>(watch);
    if (what == CURL_POLL_REMOVE) {
        if (watched)
            watched->retire();
        curl_multi_assign(client->_multi, socket, nullptr);
        return 0;
    }
    if (!watched) {
        watched = new SocketWatch(client, socket);
        watched->setParent(client);
        // curl hands this pointer back as watch the next time it calls about the socket, so one
        // watch serves it until its removal.
        curl_multi_assign(client->_multi, socket, watched);
    }
    watched->watch(what);
    return 0;
}

int HttpClient::onTimer(CURLM *, long milliseconds, void *self)
{
    auto *client = static_cast<HttpClient *>(self);
    // A negative time is curl's request to drop the timer. Longer waits are cut to one day,
    // 86,400,000 ms, which fits the timer's int.
    if (milliseconds < 0)
        client->_timer.stop();
    else
        client->_timer.start(int(std::min<long>(milliseconds, 24L * 3600 * 1000)));
    return 0;
}

} // namespace lectorio
