/*
 * Supplies the shared HTTP client and an access token for requests. freshAccessToken settles at
 * once when there is no session or the session is still valid, and goes through refreshedToken
 * only when it has expired.
 */
#include "services/session/supabase_edge_http.h"

#include "services/backend/backend_auth.h"
#include "services/backend/backend_client.h"
#include "services/backend/backend_error.h"
#include "services/http/http_client.h"
#include "services/session/supabase_service.h"
#include "utils/async.h"
#include "utils/state_error.h"

#include <QPointer>

namespace lectorio {

namespace {

// Wraps an outcome that is already known in a task. The error is rethrown inside the coroutine, so
// the caller meets it at co_await and not at the call itself.
QCoro::Task<QString> settledToken(QString token, std::exception_ptr error)
{
    if (error)
        std::rethrow_exception(error);
    co_return token;
}

// Swallows BackendError alone; other exceptions pass on to the awaiting caller.
QCoro::Task<> refreshQuietly(QPointer<BackendAuth> auth)
{
    try {
        if (auth)
            co_await auth->refreshSession();
    } catch (const BackendError &) {
        // Offline or refused: the caller goes on with the old token.
    }
}

QCoro::Task<QString> refreshedToken(QPointer<BackendAuth> auth, QString oldToken, std::chrono::milliseconds limit)
{
    co_await withTimeout(refreshQuietly(auth), limit);
    // The auth object may have gone while this was suspended, so the pointer is tested again. The
    // session is read anew whether or not the refresh worked, and the old token serves only when
    // no session is left.
    if (auth && auth->currentSession())
        co_return auth->currentSession()->accessToken;
    co_return oldToken;
}

// Null both before initialisation and when signed out. Use the result before anything suspends,
// since a later refresh may change the session.
const BackendSession *currentSession()
{
    SupabaseService &service = SupabaseService::instance();
    if (!service.isInitialized())
        return nullptr;
    const auto &session = service.client().auth().currentSession();
    return session ? &*session : nullptr;
}

} // namespace

HttpClient &SupabaseEdgeHttp::client()
{
    // Deliberately never freed: replies may still finish during shutdown.
    static HttpClient *client = new HttpClient;
    return *client;
}

// Not a coroutine itself: the caller's texts are read before anything suspends.
QCoro::Task<QString> SupabaseEdgeHttp::freshAccessToken(std::optional<QString> fallback,
                                                        const QString &signedOutMessage,
                                                        std::chrono::milliseconds refreshLimit)
{
    const BackendSession *session = currentSession();
    if (!session) {
        // Presence decides, not content: a fallback holding an empty text is still returned.
        if (fallback)
            return settledToken(*fallback, nullptr);
        return settledToken({}, std::make_exception_ptr(StateError(signedOutMessage)));
    }
    if (!session->isExpired())
        return settledToken(session->accessToken, nullptr);
    return refreshedToken(QPointer<BackendAuth>(&SupabaseService::instance().client().auth()), session->accessToken,
                          refreshLimit);
}

} // namespace lectorio
