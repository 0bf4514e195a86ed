#include "bootstrap/user_session_lifecycle.h"
#include "data/remote_bible_study_repository.h"
#include "features/study/application/bible_study_store.h"
#include "features/study/application/bible_study_store_lifecycle.h"
#include "local_backend.h"
#include "services/backend/backend_client.h"
#include "services/backend/session_vault.h"
#include "services/session/supabase_edge_http.h"
#include "services/session/supabase_service.h"
#include "services/session/user_session.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

const QString kPassword = QStringLiteral("correct horse battery");

BiblePassage passage(const QString &id)
{
    BiblePassage p;
    p.id = id;
    p.reference = BibleReference{QStringLiteral("John"), 3, 16, std::nullopt};
    p.text = QStringLiteral("For God so loved the world");
    return p;
}

// What another device of the user left on the backend.
QString seedOtherDevice(local::LocalBackend &server, const QString &email)
{
    BackendClient client(SupabaseEdgeHttp::client(), BackendConfig{server.url(), server.options().publishableKey, 10s},
                         std::make_shared<MemorySessionVault>());
    client.auth().setAutoRefresh(false);
    runWithin(client.auth().signUp(email, kPassword), 10s);
    BackendClient *raw = &client;
    SupabaseBibleStudyRepository repository([raw] { return raw; }, []() -> QCoro::Task<QString> { co_return QStringLiteral("other"); });
    BibleStudySnapshot snapshot;
    snapshot.passages = {passage(QStringLiteral("remote-p"))};
    runWithin(repository.save(snapshot, false, {}), 10s);
    return client.auth().currentUserId();
}

} // namespace

class UserSessionLifecycleTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        SupabaseService::instance().resetForTesting();
        UserSession::setFromSupabaseUserId(std::nullopt);
    }

    void storeLoadsItsNamespaceAndKeepsLocalOnlyListsOnRefresh()
    {
        TempPreferences prefs;
        BibleStudyStore store;
        runWithin(BibleStudyStoreLifecycle::initialize(&store), 5s);
        QVERIFY(store.isLoaded());
        QCOMPARE(store.loadedNamespace(), UserSession::currentNamespace());

        BibleStudySnapshot merged;
        merged.passages = {passage(QStringLiteral("p1"))};
        merged.deletedTopicIds = {QStringLiteral("ignored")};
        QSignalSpy changed(&store, &BibleStudyStore::changed);
        runWithin(store.refreshFromSync(merged), 5s);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(store.currentSnapshot().passages.size(), 1);
        // The deleted built-in topics are this device's own, not the pull's.
        QVERIFY(store.currentSnapshot().deletedTopicIds.isEmpty());

        BibleStudyStore reloaded;
        runWithin(BibleStudyStoreLifecycle::initialize(&reloaded), 5s);
        QCOMPARE(reloaded.currentSnapshot().passages.size(), 1);
    }

    void signInLoadsTheUsersDataAndPullsIt()
    {
        TempPreferences prefs;
        local::LocalBackend server;
        local::registerDefaultSchema(server);
        QVERIFY(server.start(0));
        const QString userId = seedOtherDevice(server, QStringLiteral("lifecycle@example.org"));

        runWithin(SupabaseService::instance().initialize(BackendConfig{server.url(), server.options().publishableKey, 10s},
                                                         std::make_shared<MemorySessionVault>()),
                  10s);
        BibleStudyStore store;
        runWithin(BibleStudyStoreLifecycle::initialize(&store), 5s);
        attachUserSessionLifecycle(&store);

        runWithin(SupabaseService::instance().client().auth().signInWithPassword(QStringLiteral("lifecycle@example.org"), kPassword),
                  10s);
        QTRY_COMPARE_WITH_TIMEOUT(store.currentSnapshot().passages.size(), 1, 10000);
        QCOMPARE(store.loadedNamespace(), QStringLiteral("user_") + userId);
        QCOMPARE(store.currentSnapshot().passages.first().id, QStringLiteral("remote-p"));
        QTRY_VERIFY_WITH_TIMEOUT(!store.isSyncing(), 5000);

        runWithin(SupabaseService::instance().client().auth().signOut(), 10s);
        QTRY_COMPARE_WITH_TIMEOUT(store.loadedNamespace(), QStringLiteral("user_1"), 5000);
        QVERIFY(store.currentSnapshot().passages.isEmpty());
    }
};

LECTORIO_TEST(UserSessionLifecycleTest)
#include "user_session_lifecycle_test.moc"
