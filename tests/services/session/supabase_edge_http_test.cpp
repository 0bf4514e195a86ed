/*
 * Checks which access token freshAccessToken gives: the fallback or an error when signed out, the
 * session's own while it is live, a new one after expiry, and the old one when refreshing fails.
 * The tests sign up on a local backend through the process-wide SupabaseService, which is reset
 * after each test so that no session carries over.
 */
#include "support/local_backend_env.h"
#include "services/backend/backend_auth.h"
#include "services/backend/session_vault.h"
#include "services/session/supabase_edge_http.h"
#include "services/session/supabase_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/state_error.h"

#include <QTest>

using namespace lectorio;
using lectorio::test::LocalBackendEnv;
using lectorio::test::runToEnd;

namespace {

const QString kSignedOut = QStringLiteral("Sign in to use the AI assistant.");

// Signs the process-wide client up on env; automatic refresh off so that
// only freshAccessToken refreshes.
QString signUpProcessClient(LocalBackendEnv &env, const QString &email)
{
    // Must finish before client() is used below, so that the sign-up goes to env.
    runToEnd(SupabaseService::instance().initialize(env.config(), std::make_shared<MemorySessionVault>()));
    BackendAuth &auth = SupabaseService::instance().client().auth();
    auth.setAutoRefresh(false);
    return runToEnd(auth.signUp(email, LocalBackendEnv::kPassword))->accessToken;
}

// Waits in real time, so it suits only sessions whose tokens expire well within five seconds.
void waitUntilExpired()
{
    const auto &session = SupabaseService::instance().client().auth().currentSession();
    QTRY_VERIFY_WITH_TIMEOUT(session && session->isExpired(), 5000);
}

} // namespace

class SupabaseEdgeHttpTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { SupabaseService::instance().resetForTesting(); }

    void signedOutGivesTheFallbackOrTheMessage()
    {
        QCOMPARE(runToEnd(SupabaseEdgeHttp::freshAccessToken(QStringLiteral("publishable"), kSignedOut)),
                 QStringLiteral("publishable"));
        try {
            // With no fallback, the caller's own message comes back in a StateError.
            runToEnd(SupabaseEdgeHttp::freshAccessToken(std::nullopt, kSignedOut));
            QFAIL("a signed-out call gave a token");
        } catch (const StateError &error) {
            QCOMPARE(error.message(), kSignedOut);
        }
    }

    void liveSessionGivesItsOwnToken()
    {
        LocalBackendEnv env;
        const QString token = signUpProcessClient(env, "live@example.org");
        // A fallback is passed as well, to show that the session's token wins.
        QCOMPARE(runToEnd(SupabaseEdgeHttp::freshAccessToken(QStringLiteral("fallback"), kSignedOut)), token);
    }

    void expiredSessionIsRefreshedFirst()
    {
        LocalBackendEnv env({.accessTokenLifetimeSeconds = 1});
        const QString old = signUpProcessClient(env, "expired@example.org");
        waitUntilExpired();
        const QString fresh = runToEnd(SupabaseEdgeHttp::freshAccessToken(std::nullopt, kSignedOut));
        QVERIFY(fresh != old);
        // The refreshed token is also kept in the current session, not just returned.
        QCOMPARE(fresh, SupabaseService::instance().client().auth().currentSession()->accessToken);
    }

    void failedRefreshKeepsTheOldToken()
    {
        // Held by pointer so that the backend can be destroyed in the middle of the test.
        auto env = std::make_unique<LocalBackendEnv>(local::LocalBackendOptions{.accessTokenLifetimeSeconds = 1});
        const QString old = signUpProcessClient(*env, "offline@example.org");
        waitUntilExpired();
        env.reset(); // the backend is gone
        // The expired token is returned although there is no fallback; the failed refresh does not
        // throw.
        QCOMPARE(runToEnd(SupabaseEdgeHttp::freshAccessToken(std::nullopt, kSignedOut)), old);
    }
};

LECTORIO_TEST(SupabaseEdgeHttpTest)
#include "supabase_edge_http_test.moc"
