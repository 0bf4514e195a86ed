#pragma once

// A small HTTP/1.1 server on loopback: one request per connection, answers
// whole or in chunks. Bodies come with Content-Length or chunked; every
// connection gets a deadline for its request, and the number of connections
// and the bytes of unfinished bodies are bounded (see HttpLimits).

#include "answer_room.h"
#include "http_limits.h"
#include "http_message.h"

#include <QTcpServer>

#include <functional>
#include <list>
#include <memory>
#include <optional>

namespace lectorio::local {

class HttpConnection;

class HttpListener final : public QTcpServer {
    Q_OBJECT
public:
    using Handler = std::function<HttpResponse(const HttpRequest &)>;

    explicit HttpListener(Handler handler, HttpLimits limits = {}, QObject *parent = nullptr);
    ~HttpListener() override;

    // Binds 127.0.0.1 only; port 0 takes any free port.
    bool listenOnLoopback(quint16 port);
    // Connections open now.
    [[nodiscard]] int openConnections() const;
    // Of those, the ones whose whole head has not come yet.
    [[nodiscard]] int connectionsWithoutHead() const;
    // Bytes of unfinished bodies held against the shared budget now.
    [[nodiscard]] qint64 bodyBytesHeld() const;
    // Bytes of answers not yet taken by their clients.
    [[nodiscard]] qint64 answerBytesHeld() const;
    // Large answers waiting for room in the answer budget.
    [[nodiscard]] int answersWaiting() const;
    // Who a request comes from, for each client's share of the answer
    // budget; empty: the connection alone.
    void setClientKey(std::function<QString(const HttpRequest &)> clientOf) { _shared->clientOf = std::move(clientOf); }
    // Accepting is paused for want of a free descriptor.
    [[nodiscard]] bool isAcceptPaused() const { return _paused; }

    // What the connections share with the listener; outlives it while they close.
    struct Shared {
        Shared(Handler handler, const HttpLimits &limits) : handler(std::move(handler)), limits(limits), answers(limits)
        {
        }
        Handler handler;
        HttpLimits limits;
        int open = 0;
        // Open connections still without a whole head, longest waiting first.
        std::list<HttpConnection *> withoutHead;
        // Open connections not yet answering (in withoutHead too, or with a
        // body still to come, or waiting for answer room or their handler's
        // work), longest open first: any may make way for a newcomer.
        std::list<HttpConnection *> unanswered;
        qint64 bodyBytes = 0;
        AnswerRoom answers;
        std::function<QString(const HttpRequest &)> clientOf;
        // Called when a connection closes, so that a paused listener accepts again.
        std::function<void()> onClosed;
    };

protected:
    // Watches the listening socket's wake-ups: one that gives no connection
    // while another came just before means the accept failed.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onNewConnection();
    // Out of descriptors: stop accepting (the pending connection would wake
    // the listener again and again) until a connection closes.
    void onAcceptError(QAbstractSocket::SocketError error);
    void pauseForDescriptors();
    void resumeIfPaused();
    std::shared_ptr<Shared> _shared;
    bool _paused = false;
    // Connections taken so far, and at the last wake of the listening socket
    // (none before the first since listening or resuming).
    quint64 _accepted = 0;
    std::optional<quint64> _acceptedAtWake;
    int _fruitlessWakes = 0;
};

} // namespace lectorio::local
