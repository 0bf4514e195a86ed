#pragma once

// An HTTP/1.1 server on 127.0.0.1, in a thread of its own as another process
// would be, that answers every request with a body far larger than a client
// should read, made piece by piece as fast as the client takes it (never held
// whole). Short answers between the floods leave their connection open, as a
// server keeping connections alive does; a flood closes its own.

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <atomic>
#include <memory>

namespace lectorio::test {

struct FloodAnswer {
    enum class Framing { length, close, chunked };
    // The flood's status: a refusal may flood as well as an answer.
    int status = 200;
    QByteArray contentType = "application/json";
    // The body: `opening`, then `piece` again and again, `bodyBytes` in all.
    QByteArray opening = "{\"output\":{\"pad\":\"";
    QByteArray piece = QByteArray(64 * 1024, ' ');
    qint64 bodyBytes = 1536LL * 1024 * 1024;
    // Content-Length, the end of the connection, or chunks of `piece`.
    Framing framing = Framing::length;
    // Requests answered with a short JSON body, the connection kept open,
    // before each flood, counted over every connection.
    int shortAnswersBefore = 0;
};

class FloodingHttpServer final {
public:
    explicit FloodingHttpServer(FloodAnswer answer);
    ~FloodingHttpServer();

    [[nodiscard]] QString url() const;
    // Body bytes handed to the sockets so far, over every connection.
    [[nodiscard]] qint64 bodyBytesSent() const { return _counts->bodyBytes; }
    [[nodiscard]] int requestsAnswered() const { return _counts->answered; }
    [[nodiscard]] int connectionsOpened() const { return _counts->opened; }
    // Connections the client let go, with or without the whole body.
    [[nodiscard]] int connectionsEnded() const { return _counts->ended; }

    struct Counts {
        std::atomic<qint64> bodyBytes{0};
        std::atomic<int> answered{0};
        std::atomic<int> opened{0};
        std::atomic<int> ended{0};
    };

private:
    std::shared_ptr<Counts> _counts = std::make_shared<Counts>();
    std::unique_ptr<class QThread> _thread;
    quint16 _port = 0;
};

} // namespace lectorio::test

// Answers in tables of cases.
Q_DECLARE_METATYPE(lectorio::test::FloodAnswer)
