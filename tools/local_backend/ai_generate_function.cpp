#include "ai_generate_function.h"

#include <algorithm>

namespace lectorio::local {
namespace {

std::string aiGenerateEvent(const Json &event) { return "data: " + event.dump() + "\n\n"; }

} // namespace

void AiGenerateFunction::registerKind(const QString &kind, AiGenerateOutput output, AiGenerateCallers callers)
{
    if (callers == AiGenerateCallers::signedIn)
        _signedInKinds.insert(kind);
    else
        _signedInKinds.remove(kind);
    _kinds.insert(kind, [output = std::move(output)](const Json &body) { return streamedAnswer(output(body)); });
}

void AiGenerateFunction::registerResponder(const QString &kind, FunctionHandler responder)
{
    _kinds.insert(kind, std::move(responder));
}

Json AiGenerateFunction::answer(const Json &body, const QString &userId) const
{
    const auto kind = body.is_object() ? body.find("kind") : body.end();
    const auto handler = kind != body.end() && kind->is_string()
                             ? _kinds.constFind(QString::fromStdString(kind->get<std::string>()))
                             : _kinds.constEnd();
    if (handler == _kinds.constEnd())
        return Json{{"status", 400}, {"body", {{"error", "Unknown analysis kind"}}}};
    if (userId.isEmpty() && _signedInKinds.contains(handler.key()))
        return Json{{"status", 401}, {"body", {{"error", "Sign in to use AI analysis."}}}};
    return (*handler)(body);
}

Json AiGenerateFunction::streamedAnswer(const Json &output)
{
    const QString text = QString::fromStdString(output.dump());
    Json chunks = Json::array();
    for (qsizetype start = 0; start < text.size();) {
        qsizetype length = std::min<qsizetype>(kDeltaLength, text.size() - start);
        // A delta never splits a surrogate pair.
        if (start + length < text.size() && text.at(start + length - 1).isHighSurrogate())
            --length;
        chunks.push_back(aiGenerateEvent(Json{{"type", "delta"}, {"text", text.mid(start, length).toStdString()}}));
        start += length;
    }
    chunks.push_back(aiGenerateEvent(Json{{"type", "done"}, {"output", output}}));
    return Json{{"status", 200},
                {"contentType", "text/event-stream; charset=utf-8"},
                {"chunkDelayMs", 0},
                {"chunks", std::move(chunks)}};
}

} // namespace lectorio::local
