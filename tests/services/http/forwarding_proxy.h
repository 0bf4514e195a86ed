#pragma once

// An HTTP proxy on 127.0.0.1, as a network that reaches the internet only
// through one has: CONNECT tunnels for https and plain forwarding for http,
// noting each request it takes. Or one that refuses: asking every request
// for credentials, refusing tunnels, or refusing every plain request with a
// page of its own.

#include <QObject>
#include <QStringList>
#include <QTcpServer>

namespace lectorio::test {

class ForwardingProxy final : public QObject {
public:
    enum class Mode { forwards, asksForCredentials, refusesTunnels, refusesRequests };

    explicit ForwardingProxy(Mode mode = Mode::forwards);

    // "http://127.0.0.1:<port>", for http_proxy and https_proxy.
    [[nodiscard]] QString address() const;
    [[nodiscard]] quint16 port() const { return _server.serverPort(); }
    // Each request line taken: "CONNECT 127.0.0.1:443", "GET http://127.0.0.1:80/path".
    [[nodiscard]] const QStringList &requests() const { return _requests; }
    [[nodiscard]] int requestsContaining(const QString &text) const;

private:
    void serve(class QTcpSocket *client);

    Mode _mode;
    QTcpServer _server;
    QStringList _requests;
};

} // namespace lectorio::test
