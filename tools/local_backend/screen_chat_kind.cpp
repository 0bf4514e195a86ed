/*
 * Answers a chat request with a prepared reply, returned as a JSON description of the HTTP
 * response. ScreenChatReplies::answer picks the reply by the last user message, then gives an
 * error, a plain body or a stream of events cut into small chunks. The registered responder shares
 * the object with the caller, so replies added after registration are found by later requests.
 */
#include "screen_chat_kind.h"

#include "sample_assistant_replies.h"

namespace lectorio::local {
namespace {

// One server-sent event: the blank line ends it, and dump() without indentation puts no line break
// inside the data.
std::string screenChatEvent(const Json &event) { return "data: " + event.dump() + "\n\n"; }

QString lastUserMessageOf(const Json &body)
{
    // A body that is not an object gets end() as well, so one test covers both it and a missing
    // "messages".
    const auto messages = body.is_object() ? body.find("messages") : body.end();
    if (messages == body.end() || !messages->is_array())
        return {};
    for (auto it = messages->rbegin(); it != messages->rend(); ++it) {
        if (!it->is_object() || it->value("role", std::string()) != "user")
            continue;
        // A user message whose content is not a string is passed over, and the search goes on to
        // earlier ones.
        if (const auto content = it->find("content"); content != it->end() && content->is_string())
            return QString::fromStdString(content->get<std::string>());
    }
    return {};
}

// Marked as the other sample answers are, and saying which prompts bring a proposal.
QString preparedOnlyReply(const QString &question)
{
    return kSampleReplyMark
           + QStringLiteral("I can only give prepared answers on this local server. Ask me to link two verses, add topics, "
                            "write a note, suggest a sermon or scan a topic to see what I can propose. You asked: "
                            "\u201c%1\u201d.")
                 .arg(question);
}

} // namespace

void ScreenChatReplies::registerScreenChatReply(const QString &match, const QString &reply, ScreenChatReplyOptions options)
{
    _prepared.push_back({match, reply, std::move(options)});
}

QStringList ScreenChatReplies::deltasOf(const QString &reply)
{
    QStringList pieces;
    QString piece;
    qsizetype pieceBytes = 0;
    for (qsizetype i = 0; i < reply.size();) {
        // A surrogate pair is taken as one character, as half of it cannot be encoded in UTF-8.
        const qsizetype length = reply.at(i).isHighSurrogate() && i + 1 < reply.size() ? 2 : 1;
        const QString character = reply.mid(i, length);
        const qsizetype bytes = character.toUtf8().size();
        // After 23 ASCII bytes, a two-byte "é" would make 25, so the piece closes at 23. A
        // character has at most four bytes, so no empty piece arises.
        if (pieceBytes + bytes > kDeltaBytes) {
            pieces.push_back(piece);
            piece.clear();
            pieceBytes = 0;
        }
        piece += character;
        pieceBytes += bytes;
        i += length;
    }
    if (!piece.isEmpty())
        pieces.push_back(piece);
    return pieces;
}

Json ScreenChatReplies::answer(const Json &body) const
{
    const QString question = lastUserMessageOf(body);
    // An empty match is contained in every question, so such an entry hides all those registered
    // after it.
    const Prepared *prepared = nullptr;
    for (const Prepared &candidate : _prepared)
        if (question.contains(candidate.match, Qt::CaseInsensitive)) {
            prepared = &candidate;
            break;
        }
    const QString reply = prepared ? prepared->reply : preparedOnlyReply(question);
    const ScreenChatReplyOptions options = prepared ? prepared->options : ScreenChatReplyOptions{};
    // An error status comes before the stream test, so tools, failAfterBytes and stall have no
    // effect on it.
    if (options.status >= 400)
        return Json{{"status", options.status},
                    {"body", reply.isEmpty() ? Json::object() : Json{{"error", reply.toStdString()}}}};
    // A request without "stream" gets the whole reply at once; the options for tools, dropping and
    // stalling apply only below.
    if (!body.value("stream", false))
        return Json{{"status", 200}, {"body", {{"output", {{"text", reply.toStdString()}}}, {"cached", false}}}};

    std::string events;
    for (const Json &tool : options.tools) {
        Json event{{"type", "tool"}};
        // Keys of the tool object overwrite those already in the event, "type" included.
        event.update(tool);
        events += screenChatEvent(event);
    }
    qsizetype sentBytes = 0;
    bool dropped = false;
    for (const QString &piece : deltasOf(reply)) {
        // Tested before each piece, so whole pieces are sent: with a limit of 30 and an ASCII
        // reply, two pieces of 24 go out, 48 bytes in all. A limit of 0 sends none.
        if (options.failAfterBytes >= 0 && sentBytes >= options.failAfterBytes) {
            dropped = true;
            break;
        }
        events += screenChatEvent(Json{{"type", "delta"}, {"text", piece.toStdString()}});
        sentBytes += piece.toUtf8().size();
    }
    // A reply shorter than the limit is sent in full, but still ends in a drop and without "done".
    if (options.failAfterBytes >= 0)
        dropped = true;
    if (!dropped && !options.stall)
        events += screenChatEvent(Json{{"type", "done"}, {"cached", false}});
    // The network pieces cut lines and characters alike.
    Json chunks = Json::array();
    // Cuts by bytes, so a chunk alone may be invalid UTF-8; chunks must be joined before they are
    // decoded.
    for (size_t start = 0; start < events.size(); start += kDeltaBytes)
        chunks.push_back(events.substr(start, kDeltaBytes));
    Json answer{{"status", 200},
                {"contentType", "text/event-stream; charset=utf-8"},
                {"chunkDelayMs", 0},
                {"chunks", std::move(chunks)}};
    // A drop takes precedence when stall is set too.
    if (dropped)
        answer["end"] = "drop";
    else if (options.stall)
        answer["end"] = "stall";
    return answer;
}

std::shared_ptr<ScreenChatReplies> registerScreenChatKind(LocalBackend &backend)
{
    auto replies = std::make_shared<ScreenChatReplies>();
    backend.registerAiGenerateResponder(QStringLiteral("screen_chat"),
                                        [replies](const Json &body) { return replies->answer(body); });
    return replies;
}

} // namespace lectorio::local
