/*
 * Carries a question through to a stored answer. send() appends the question to the store,
 * runTurn() streams the reply and rebuilds the live view on each delta, and commit() stores the
 * answer or the error notice. When a stream ends with no text at all, fallBack() tries one whole
 * call first. _busy stays set from runTurn() until commit(), the fallback included, so only one
 * turn runs at a time.
 */
#include "features/ai_chat/application/ai_chat_turn.h"

#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/ai_chat/application/ai_chat_error_notice.h"
#include "features/ai_chat/application/assistant_directives.h"
#include "utils/async.h"

namespace lectorio {
namespace {

const QString kDirectiveOpening = QStringLiteral("[[");

QString withoutTrailingBlanks(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);
    return text;
}

// Deleted once the signal that ends it has returned.
void retireStream(std::unique_ptr<AiChatStream> &stream)
{
    if (!stream)
        return;
    stream->disconnect();
    stream.release()->deleteLater();
}

} // namespace

AiChatStreamingView AiChatStreamingView::of(const QString &reply)
{
    // Shows only what stands before the first directive: "Grace.\n\n[[RESOURCES" gives the text
    // "Grace.", with the blank lines before the block cut off too.
    AiChatStreamingView view;
    const qsizetype opening = reply.indexOf(kDirectiveOpening);
    view.hasDirectives = opening >= 0;
    view.text = withoutTrailingBlanks(opening >= 0 ? reply.left(opening) : reply);
    if (view.hasDirectives)
        view.featureProposal = AiChatFeatureProposal::partial(reply);
    return view;
}

void AiChatActiveTools::apply(const QString &label, const QString &phase)
{
    // Every phase other than "start" ends the tool. One entry is removed per end, so a label
    // started twice stays until it has ended twice.
    if (phase == QLatin1String("start"))
        _labels.push_back(label);
    else
        _labels.removeOne(label);
}

std::optional<QString> AiChatActiveTools::latest() const
{
    if (_labels.isEmpty())
        return std::nullopt;
    return _labels.constLast();
}

AiChatTurnRunner::AiChatTurnRunner(AiChatConversationsStore &store, std::optional<ScreenChatContext> screen,
                                   AiChatStream::Limits limits, QObject *parent)
    : QObject(parent), _store(&store), _screen(std::move(screen)), _service(limits)
{
}

AiChatTurnRunner::~AiChatTurnRunner()
{
    // Only the stream is stopped. A fallback already under way goes on and hands its answer to the
    // store.
    if (_stream)
        _stream->cancel();
}

void AiChatTurnRunner::send(const QString &text)
{
    const QString question = text.trimmed();
    if (question.isEmpty() || _busy || !_store)
        return;
    // A current conversation has to exist before the question is appended, and the question has to
    // be stored before runTurn() copies the messages to send.
    _store->ensureCurrent();
    _store->appendMessage(AiChatMessage::user(question));
    runTurn();
}

void AiChatTurnRunner::sendInitialPrompt(const QString &prompt)
{
    const QString question = prompt.trimmed();
    if (question.isEmpty() || !_store)
        return;
    const std::optional<AiChatConversation> current = _store->current();
    // A prompt gets a fresh conversation unless the current one is still empty, which is then
    // reused.
    if (!current || !_store->messagesOf(current->id).isEmpty())
        _store->startConversation();
    send(question);
}

void AiChatTurnRunner::resetLive()
{
    _buffer.clear();
    _streaming = {};
    _tools.clear();
}

void AiChatTurnRunner::runTurn()
{
    if (_busy || !_store)
        return;
    const std::optional<AiChatConversation> current = _store->current();
    // Set before changed() goes out, so a slot that calls send() in response is turned away.
    _busy = true;
    _committed = false;
    // The id and the messages are fixed now: the user may switch conversations during the turn,
    // and the answer must land where the question was asked.
    _askingId = current ? current->id : QString();
    _sent = current ? _store->messagesOf(current->id) : QList<AiChatMessage>{};
    resetLive();
    Q_EMIT changed();
    _stream = _service.sendStream(_screen, _sent);
    connect(_stream.get(), &AiChatStream::delta, this, &AiChatTurnRunner::onDelta);
    connect(_stream.get(), &AiChatStream::toolStatus, this, &AiChatTurnRunner::onTool);
    connect(_stream.get(), &AiChatStream::done, this, &AiChatTurnRunner::onDone);
    connect(_stream.get(), &AiChatStream::failed, this, &AiChatTurnRunner::onFailed);
    _stream->start();
}

void AiChatTurnRunner::retryLast(const AiChatMessage &failed)
{
    if (_busy || !_store)
        return;
    // The error entry goes first, so the messages copied by runTurn() no longer hold it; the
    // question stays and is asked again.
    _store->removeMessage(failed);
    runTurn();
}

void AiChatTurnRunner::onDelta(const QString &text)
{
    _buffer += text;
    // Worked out from the whole buffer each time, because an opening "[[" can arrive split over
    // two deltas.
    _streaming = AiChatStreamingView::of(_buffer);
    Q_EMIT changed();
}

void AiChatTurnRunner::onTool(const QString &label, const QString &phase)
{
    _tools.apply(label, phase);
    Q_EMIT changed();
}

void AiChatTurnRunner::onDone(const AiChatResult &result)
{
    retireStream(_stream);
    // A stream that closed without a word is no answer: it gets the whole call.
    if (_buffer.isEmpty() && result.text.isEmpty()) {
        // The turn stays busy here and _askingId and _sent are kept; commit() clears them once the
        // whole call has ended.
        startDetached(fallBack(this, _store, _askingId, _screen, _sent));
        return;
    }
    commit(toAssistantMessage(result));
}

void AiChatTurnRunner::onFailed(const QString &errorText)
{
    retireStream(_stream);
    // A server missing, not reached or refused is said at once: a second call would meet the same.
    if (!_buffer.isEmpty() || isAiChatUnreachedNotice(errorText)) {
        commit(AiChatMessage::error(aiChatErrorNotice(errorText).text));
        return;
    }
    // Nothing of the reply came: one whole call before it counts as failed.
    startDetached(fallBack(this, _store, _askingId, _screen, _sent));
}

QCoro::Task<> AiChatTurnRunner::fallBack(QPointer<AiChatTurnRunner> self, QPointer<AiChatConversationsStore> store,
                                         QString conversationId, std::optional<ScreenChatContext> screen,
                                         QList<AiChatMessage> messages)
{
    AiChatMessage answer;
    try {
        answer = toAssistantMessage(co_await AiChatService::send(std::move(screen), std::move(messages)));
    } catch (...) {
        answer = AiChatMessage::error(aiChatErrorNotice(std::current_exception()).text);
    }
    if (self) {
        self->commit(std::move(answer));
    } else if (store) {
        // The panel closed meanwhile; the answer still belongs to its chat.
        store->appendMessageTo(conversationId, std::move(answer));
    }
}

void AiChatTurnRunner::commit(AiChatMessage message)
{
    // The first changed() announces the committed turn before the store receives the message,
    // while the live text is still there.
    _committed = true;
    Q_EMIT changed();
    if (_store)
        _store->appendMessageTo(_askingId, std::move(message));
    // Cleared before finished(), so a slot can start the next turn at once.
    _busy = false;
    _askingId.clear();
    _sent.clear();
    resetLive();
    Q_EMIT changed();
    Q_EMIT finished();
}

} // namespace lectorio
