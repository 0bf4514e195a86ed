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

#include <qcoro/qcorotask.h>

#include <optional>

class QNetworkReply;

namespace lectorio {

class BackendClient;

class FunctionStream final : public QObject {
    Q_OBJECT
public:
    FunctionStream(BackendClient &client, QString name, Json body, QObject *parent = nullptr);
    ~FunctionStream() override;

    void start();

    [[nodiscard]] int status() const { return _status; }
    [[nodiscard]] QByteArray contentType() const { return _contentType; }
    [[nodiscard]] bool isEventStream() const;
    // The whole body when it was not an event stream.
    [[nodiscard]] const QByteArray &body() const { return _body; }
    // Set when the call failed (no answer, status 400 or more, time limit).
    [[nodiscard]] const std::optional<BackendError> &error() const { return _error; }

Q_SIGNALS:
    void responseStarted(int status, const QByteArray &contentType);
    void chunkReceived(const QByteArray &chunk);
    // Payload of one "data:" line of an event stream.
    void dataLine(const QByteArray &payload);
    void finished();

private:
    static QCoro::Task<> send(QPointer<FunctionStream> self);
    void onReadyRead();
    void onFinished();
    void fail(BackendError error);

    QPointer<BackendClient> _client;
    QString _name;
    Json _request;
    QPointer<QNetworkReply> _reply;
    SseLineReader _lines;
    int _status = 0;
    QByteArray _contentType;
    QByteArray _body;
    std::optional<BackendError> _error;
    bool _started = false;
    bool _done = false;
};

} // namespace lectorio
