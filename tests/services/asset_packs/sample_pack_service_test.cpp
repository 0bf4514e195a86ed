/*
 * Checks that the onboarding sample study can be read by a signed-in user and that failures end in
 * an empty result and one log line. A test first creates the environment and fills its server,
 * then connects the program's shared client to it, and signs a user up where the case needs one.
 * The last test leaves the shared client aside and asks the storage directly without a user.
 */
#include "asset_pack_env.h"
#include "services/asset_packs/sample_pack_service.h"
#include "services/backend/backend_auth.h"
#include "services/backend/backend_client.h"
#include "services/backend/session_vault.h"
#include "services/session/supabase_service.h"
#include "support/console_capture.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kSampleObject = QStringLiteral("onboarding-sample-pack.json");

// The program's backend client over the environment's backend while it lives.
class ProgramClient final {
public:
    // Resets first because the service is a process-wide singleton that may still hold an earlier
    // client. Declare this after the environment: it is then destroyed first, and the client is
    // let go while its server still exists.
    explicit ProgramClient(AssetPackEnv &env)
    {
        SupabaseService::instance().resetForTesting();
        runToEnd(SupabaseService::instance().initialize(env.backend().config(), std::make_shared<MemorySessionVault>()));
    }
    ~ProgramClient() { SupabaseService::instance().resetForTesting(); }
    ProgramClient(const ProgramClient &) = delete;
    ProgramClient &operator=(const ProgramClient &) = delete;

    // Works through the singleton, so a ProgramClient must be alive. The tests rely on the new
    // user being signed in afterwards.
    static void signUp(const QString &email)
    {
        (void)runToEnd(SupabaseService::instance().client().auth().signUp(email, LocalBackendEnv::kPassword));
    }
};

} // namespace

class SamplePackServiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void signedInUserReadsTheSampleStudy()
    {
        AssetPackEnv env;
        local::seedSampleAssetPacks(env.server());
        ProgramClient client(env);
        // The client is initialised but has no user yet; signing up is what turns the answer to
        // true.
        QVERIFY(!SamplePackService::canFetch());
        ProgramClient::signUp(QStringLiteral("new-reader@example.org"));
        QVERIFY(SamplePackService::canFetch());
        const std::optional<StudyPack> pack = runToEnd(SamplePackService::instance().fetchOnboardingPack());
        QVERIFY(pack);
        QCOMPARE(pack->passages.size(), 2);
        QCOMPARE(pack->passages[0].translationId, QStringLiteral("kjv"));
        QCOMPARE(pack->references.size(), 1);
        // References point at passages by id, so the ids must still agree once the pack has been
        // read.
        QCOMPARE(pack->references[0].fromPassageId, pack->passages[0].id);
        QCOMPARE(pack->notes.size(), 1);
    }

    void failuresGiveNoneAndALogLine_data()
    {
        QTest::addColumn<QByteArray>("object"); // empty: none stored
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("missing object") << QByteArray() << true;
        QTest::newRow("malformed JSON") << QByteArray("{\"format\":\"study-pack-v1\",") << true;
        // The byte FF occurs nowhere in valid UTF-8, so this object fails on its encoding although
        // its JSON structure is complete.
        QTest::newRow("malformed UTF-8") << QByteArray("{\"format\":\"study-pack-v1\",\"x\":\"\xFF\"}") << true;
        QTest::newRow("not a study pack") << QByteArray("{\"format\":\"study-pack-v9\"}") << true;
        QTest::newRow("signed out") << QByteArray("{\"format\":\"study-pack-v1\"}") << false;
    }
    void failuresGiveNoneAndALogLine()
    {
        QFETCH(QByteArray, object);
        QFETCH(bool, signedIn);
        AssetPackEnv env;
        if (!object.isEmpty())
            env.server().putObject(QStringLiteral("samples"), kSampleObject, object);
        ProgramClient client(env);
        if (signedIn)
            ProgramClient::signUp(QStringLiteral("reader-%1@example.org").arg(QTest::currentDataTag()).replace(' ', '-'));
        // Starts after the setup, so the count below covers what the fetch itself prints.
        ConsoleCapture console;
        QVERIFY(!runToEnd(SamplePackService::instance().fetchOnboardingPack()));
        QCOMPARE(console.linesStartingWith(QStringLiteral("[SamplePackService] fetch failed: ")).size(), 1);
    }

    // The bucket is private: the publishable key alone never reads it.
    void anonymousRequestsCannotReadTheSampleBucket()
    {
        AssetPackEnv env;
        local::seedSampleAssetPacks(env.server());
        // A separate client on which nobody signs up. The object is seeded, so the failure is not
        // due to its being missing.
        auto anonymous = env.backend().newClient();
        QVERIFY(failureOf(anonymous->storage().download(QStringLiteral("samples"), kSampleObject)));
    }
};

LECTORIO_TEST(SamplePackServiceTest)
#include "sample_pack_service_test.moc"
