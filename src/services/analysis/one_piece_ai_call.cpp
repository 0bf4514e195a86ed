/*
 * Sends one authorized POST to the AI function and waits for the whole reply. A status of 400 or
 * above becomes an error with a text to show, and any lower status returns the decoded body.
 */
#include "services/analysis/one_piece_ai_call.h"

#include "services/backend/backend_auth.h"
#include "services/backend/backend_client.h"
#include "services/backend/backend_http.h"
#include "services/session/supabase_service.h"
#include "utils/state_error.h"

namespace lectorio {
namespace {

bool isSignedIn()
{
    // Readiness is tested first, so the client is not touched before the service is ready.
    return SupabaseService::isReady() && SupabaseService::instance().client().auth().currentSession().has_value();
}

// BackendError's message may come from other fields of the body, so the
// function's own "error" text is read from the body itself.
StateError refusalMessage(const BackendResponse &response, const OnePieceAiMessages &messages)
{
    // With a session still present, a 401 goes on to the body's own text like any other refusal.
    if (response.status == 401 && !isSignedIn())
        return StateError(messages.signIn);
    // A body that is not JSON becomes null, which fails the object test below and ends in the
    // general message.
    const Json body = response.jsonOrNone().value_or(nullptr);
    if (const auto error = body.is_object() ? body.find("error") : body.end(); error != body.end() && error->is_string())
        if (const QString text = json::toQString(*error); !text.trimmed().isEmpty())
            return StateError(text);
    return StateError(messages.failed);
}

} // namespace

QCoro::Task<Json> askAiGenerate(QString kind, QString passageRef, QString passageText, OnePieceAiMessages messages)
{
    Json body = Json::object();
    body["kind"] = kind;
    body["passage_ref"] = passageRef;
    body["passage_text"] = passageText;
    BackendClient &client = SupabaseService::instance().client();
    QCoro::Task<BackendResponse> sending = client.sendAuthorized(
        "POST", client.http().endpoint(QStringLiteral("/functions/v1/ai-generate")), json::dumpUtf8(body), BackendHttp::jsonHeaders());
    const BackendResponse response = co_await std::move(sending);
    if (response.status >= 400)
        throw refusalMessage(response, messages);
    // Null here can mean a body that is not JSON or a literal null, so callers must check the type
    // before reading fields.
    co_return response.jsonOrNone().value_or(nullptr);
}

} // namespace lectorio
