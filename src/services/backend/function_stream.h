#pragma once

// One streamed edge-function call. Connect to the signals, then start().
// finished() always comes last, once.

#include "services/backend/backend_error.h"
#include "services/backend/sse_line_reader.h"
#include "utils/json.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace lectorio {

class BackendClient;
class HttpReply;

class FunctionStream final : public QObject {
    Q_OBJECT
public:
    // How long the response may take to begin, the longest gap between two
    // pieces of its content (keep-alive comments, empty lines and "ping"
    // events are none), and how long the whole answer may take; past any the
    // call fails with code "timeout".
    struct Limits {
        std::chrono::milliseconds head{25000};
        std::chrono::milliseconds idle{60000};
        std::chrono::milliseconds total{300000};
    };

    // Many times the longest real answer, streamed or whole; a longer one
    // fails with code "too_large", as does a line past SseLineReader's limit.
    static constexpr qint64 kMaxAnswerBytes = 64LL * 1024 * 1024;

    FunctionStream(BackendClient &client, QString name, Json body, QObject *parent = nullptr);
    ~FunctionStream() override;

    // Sends this token instead of the client's own bearer. Before start().
    void setBearer(QString token) { _bearer = std::move(token); }
    void setLimits(Limits limits) { _limits = limits; }
    // Reads an event stream whatever its status, for functions that report
    // their outcome inside the stream. Before start().
    void setStreamsAtAnyStatus(bool streams) { _streamsAtAnyStatus = streams; }
    void start();
    // Stops reading: the reply is aborted and finished() comes at once.
    void cancel();

    [[nodiscard]] int status() const { return _status; }
    [[nodiscard]] QByteArray contentType() const { return _contentType; }
    [[nodiscard]] bool isEventStream() const;
    // An event stream read as one: below status 400, or at any status when asked.
    [[nodiscard]] bool readsAsStream() const;
    [[nodiscard]] bool isFinished() const { return _done; }
    // The whole body when it was not an event stream.
    [[nodiscard]] const QByteArray &body() const { return _body; }
    // Set when the call failed (no answer, status 400 or more, time limit,
    // an answer or line too large, malformed UTF-8 in an event, the
    // connection lost mid-stream).
    [[nodiscard]] const std::optional<BackendError> &error() const { return _error; }
    // What the network layer reported when no answer came or the answer
    // was cut off; NoError otherwise.
    [[nodiscard]] int networkError() const { return _networkError; }

Q_SIGNALS:
    void responseStarted(int status, const QByteArray &contentType);
    void chunkReceived(const QByteArray &chunk);
    // Payload of one "data:" line of an event stream, decoded as strict UTF-8.
    void dataLine(const QString &payload);
    void finished();

private:
    static QCoro::Task<> send(QPointer<FunctionStream> self);
    void onHead();
    void onReadyRead();
    void onFinished();
    void emitLines(const QList<QByteArray> &payloads);
    void fail(BackendError error);
    void dropReply();

    QPointer<BackendClient> _client;
    QString _name;
    Json _request;
    std::optional<QString> _bearer;
    Limits _limits;
    QTimer _headTimer;
    QTimer _idleTimer;
    QTimer _totalTimer;
    QPointer<HttpReply> _reply;
    SseLineReader _lines;
    int _status = 0;
    int _networkError = 0;
    QByteArray _contentType;
    QByteArray _body;
    qint64 _received = 0;
    std::optional<BackendError> _error;
    bool _streamsAtAnyStatus = false;
    bool _started = false;
    bool _done = false;
};

} // namespace lectorio
