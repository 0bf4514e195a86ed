/*
 * Checks how the backend address and key are read from the environment, that the service singleton
 * is set up once and takes its session from a vault, and that a stored session passes from one
 * vault object to the next. The environment variables and the singleton are shared by the whole
 * process, so cleanup() resets both between tests. Asynchronous calls go through runToEnd(), so
 * that their result is there before the next step relies on it.
 */
#include "support/console_capture.h"
#include "support/run_task.h"
#include "support/local_backend_env.h"
#include "services/backend/keychain_session_vault.h"
#include "services/backend/session_vault.h"
#include "services/session/supabase_config.h"
#include "services/session/supabase_service.h"
#include "platform/preference_store.h"
#include "services/backend/preference_session_vault.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QFileInfo>

#include <QTest>

using namespace lectorio;
using lectorio::test::LocalBackendEnv;

class SupabaseServiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this slot after each test function, also after a failed one. Without the
    // reset, a service set up in one test would break another's check that client() throws before
    // initialize().
    void cleanup()
    {
        qunsetenv("SUPABASE_URL");
        qunsetenv("SUPABASE_PUBLISHABLE_KEY");
        SupabaseService::instance().resetForTesting();
    }

    void placeholderAddressIsNotConfigured()
    {
        qunsetenv("SUPABASE_URL");
        QVERIFY(SupabaseConfig::url().toString().contains("YOUR_PROJECT", Qt::CaseInsensitive));
        QVERIFY(!SupabaseConfig::isConfigured(QUrl("https://YOUR_PROJECT.supabase.co")));
        QVERIFY(!SupabaseConfig::isConfigured());
        QCOMPARE(SupabaseConfig::notConfiguredMessage(),
                 QStringLiteral("Supabase is not configured. Set SUPABASE_URL and SUPABASE_PUBLISHABLE_KEY."));
        qputenv("SUPABASE_URL", "http://127.0.0.1:54321/");
        qputenv("SUPABASE_PUBLISHABLE_KEY", "local-key");
        QVERIFY(SupabaseConfig::isConfigured());
        // The variable was set with a slash at its end, and url() returns the address without it.
        QCOMPARE(SupabaseConfig::url(), QUrl("http://127.0.0.1:54321"));
        QCOMPARE(SupabaseConfig::publishableKey(), QStringLiteral("local-key"));
    }

    void initialisesOnceAndRestoresTheSession()
    {
        QVERIFY_THROWS_EXCEPTION(std::logic_error, Q_UNUSED(SupabaseService::instance().client()));
        LocalBackendEnv env;
        auto vault = std::make_shared<MemorySessionVault>();
        // The client that signs up is local to this lambda, so it is the shared vault that hands
        // the session to initialize() below.
        const QString userId = [&] {
            auto client = env.newClient(vault);
            return lectorio::test::runToEnd(client->auth().signUp("boot@example.org", LocalBackendEnv::kPassword))->user.id;
        }();
        lectorio::test::runToEnd(SupabaseService::instance().initialize(env.config(), vault));
        BackendClient *client = &SupabaseService::instance().client();
        QCOMPARE(client->auth().currentUserId(), userId);
        // A second call, even with another and empty vault, changes nothing: the pointer taken
        // above must still be the service's client.
        lectorio::test::runToEnd(SupabaseService::instance().initialize(env.config(), std::make_shared<MemorySessionVault>()));
        QCOMPARE(&SupabaseService::instance().client(), client);
    }

    // Where no credential store answers, the session outlives the run in the preference file,
    // which only its user can read, and a sign-out leaves it nowhere.
    void keychainWithoutAStoreKeepsTheSessionInThePreferenceFile()
    {
        lectorio::test::TempPreferences prefs;
        auto console = std::make_unique<lectorio::test::ConsoleCapture>();
        // The process id keeps test runs side by side from sharing one entry in a real credential
        // store.
        const QString account = QStringLiteral("session-%1").arg(QCoreApplication::applicationPid());
        const QByteArray secret = "refresh-token-value-that-must-not-be-logged";
        {
            // The block ends this vault before the next one is built, so load() has to find the
            // secret in storage and not in this object.
            KeychainSessionVault vault(QStringLiteral("LectorioTest"), account);
            lectorio::test::runToEnd(vault.store(secret));
        }
        // The next run's vault.
        KeychainSessionVault next(QStringLiteral("LectorioTest"), account);
        // Results are gathered first and checked later: a failing QCOMPARE returns at once, which
        // would skip clear() and leave the secret stored.
        const auto loaded = lectorio::test::runToEnd(next.load());
        const bool fallback = next.isUsingFallback();
        lectorio::test::runToEnd(next.clear());
        const auto cleared = lectorio::test::runToEnd(next.load());
        const QStringList messages = console->lines();
        console.reset();
        const bool keptInFile = prefs.store().contains(QString::fromLatin1(PreferenceSessionVault::kKey));
        const QFileDevice::Permissions mode = QFileInfo(prefs.store().path()).permissions();
        QCOMPARE(loaded, std::optional<QByteArray>(secret));
        QCOMPARE(cleared, std::nullopt);
        QVERIFY(!keptInFile);
        for (const QString &message : messages)
            QVERIFY(!message.contains(QString::fromLatin1(secret)));
        // Said once in each of the two runs.
        if (fallback)
            QCOMPARE(messages.filter("kept in the preference file").size(), 2);
        // The mask drops the owner's bits; of the four for group and others none may be set.
        QCOMPARE(mode & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
    }
};

LECTORIO_TEST(SupabaseServiceTest)
#include "supabase_service_test.moc"
