#pragma once

// One turn of the study assistant against the backend's "ai-generate"
// function: streamed (text deltas, tool steps, one result) or whole.

#include "features/ai_chat/application/ai_chat_message.h"
#include "features/ai_chat/application/ai_chat_result.h"
#include "features/ai_chat/application/screen_chat_context.h"
#include "services/backend/function_stream.h"
#include "utils/json.h"
#include "utils/state_error.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>
#include <variant>

namespace lectorio {

// A streamed turn. Nothing is sent before start(); cancel() aborts the reply
// and nothing is emitted after it. Exactly one of done() and failed() ends
// a started stream; a stream that ends before its "done" event fails.
class AiChatStream final : public QObject {
    Q_OBJECT
public:
    // 25 s to the response head, 60 s between two pieces of the body.
    using Limits = FunctionStream::Limits;

    AiChatStream(Json body, Limits limits, QObject *parent = nullptr);
    ~AiChatStream() override;

    void start();
    void cancel();
    [[nodiscard]] bool isFinished() const { return _finished; }
    // The reply text received so far.
    [[nodiscard]] const QString &replyText() const { return _reply; }

Q_SIGNALS:
    void delta(const QString &text);
    void toolStatus(const QString &label, const QString &phase);
    void done(const AiChatResult &result);
    // The failure's text; aiChatErrorNotice maps it to what the user sees.
    void failed(const QString &errorText);

private:
    static QCoro::Task<> run(QPointer<AiChatStream> self);
    void takeLine(const QString &payload);
    void onStreamFinished();
    void finishWith(const QString &replyText, bool cached);
    void fail(const QString &errorText);

    Json _body;
    Limits _limits;
    FunctionStream *_stream = nullptr;
    QString _reply;
    // The "done" event's cached flag; none until that event came.
    std::optional<bool> _doneCached;
    bool _started = false;
    bool _finished = false;
};

class AiChatService final {
public:
    explicit AiChatService(AiChatStream::Limits limits = {}) : _limits(limits) {}

    [[nodiscard]] std::unique_ptr<AiChatStream> sendStream(const std::optional<ScreenChatContext> &screen,
                                                           const QList<AiChatMessage> &messages) const;
    // One whole call; failures are thrown.
    [[nodiscard]] static QCoro::Task<AiChatResult> send(std::optional<ScreenChatContext> screen,
                                                        QList<AiChatMessage> messages);
    [[nodiscard]] static AiChatResult finalizeRaw(const QString &text);

private:
    AiChatStream::Limits _limits;
};

// The state error a failed status raises: the body's "error" text, else a
// fixed text. The body is text or already decoded JSON.
[[nodiscard]] StateError mapAiChatStatus(int status, const std::variant<QString, Json> &body);
// The reply text of a whole answer's "output"; throws StateError.
[[nodiscard]] QString aiChatReplyOf(const Json &output);
// The text the network layer's failure is shown by, in the usual phrases.
[[nodiscard]] QString aiChatNetworkFailureText(int networkError);

} // namespace lectorio
