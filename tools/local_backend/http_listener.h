#pragma once

// A small HTTP/1.1 server on loopback: one request per connection, answers
// whole or in chunks.

#include "http_message.h"

#include <QTcpServer>

#include <functional>

namespace lectorio::local {

class HttpListener final : public QTcpServer {
    Q_OBJECT
public:
    using Handler = std::function<HttpResponse(const HttpRequest &)>;

    explicit HttpListener(Handler handler, QObject *parent = nullptr);

    // Binds 127.0.0.1 only; port 0 takes any free port.
    bool listenOnLoopback(quint16 port);

private:
    void onNewConnection();
    Handler _handler;
};

} // namespace lectorio::local
