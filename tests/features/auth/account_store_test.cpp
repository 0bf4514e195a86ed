/*
 * Runs an AuthStore against a local backend to check two things: saving a display name, and
 * signing in again through the provider. Each test builds its own AccountRig, which holds the
 * backend, a client and the store on top of it, and drives the store's tasks to completion with
 * runToEnd. Provider sign-ins need signInWithGoogleAs first, since it sets the opener and loopback
 * port the store will use.
 */
#include "browser_stand_in.h"
#include "services/backend/backend_auth.h"
#include "services/backend/backend_client.h"
#include "shared/state/auth_store.h"
#include "support/local_backend_env.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QSignalBlocker>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

struct AccountRig {
    AccountRig() : client(env.newClient())
    {
        store.setClient(client.get());
        store.initialize();
    }
    // Signs the store in through the stand-in browser as `email`.
    void signInWithGoogleAs(const QString &email, std::shared_ptr<BrowserVisit> visit = {})
    {
        // Nothing signs in yet: the opener and port are used once signInWithGoogle() or
        // reauthenticate() runs. A second call changes which account the browser answers as.
        store.setUrlOpener(providerBrowser(email, mailboxOf(env.server()), std::move(visit)));
        store.setLoopbackOptions({.port = freeLoopbackPort(), .wait = 20s});
    }
    [[nodiscard]] local::Json profileRows()
    {
        return runToEnd(client->from(QStringLiteral("user_profiles")).select().execute());
    }

    // Construction follows this order and destruction reverses it: env has to exist when the
    // constructor calls newClient(), and the store, which was given client's raw pointer, is
    // destroyed before the client.
    TempPreferences prefs;
    LocalBackendEnv env;
    std::unique_ptr<BackendClient> client;
    AuthStore store;
};

} // namespace

// The display name's save and the provider re-sign-in, against the local backend.
class AccountStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aSavedNameReachesTheProfileAndTheMetadata()
    {
        AccountRig rig;
        runToEnd(rig.store.signUp("ann@example.org", LocalBackendEnv::kPassword));
        // Made after the sign-up, so signals from that do not count.
        QSignalSpy changed(&rig.store, &AuthStore::changed);
        // The padding is dropped: "  Ann " has to arrive as "Ann" in the store, the profile row
        // and both metadata keys.
        QVERIFY(runToEnd(rig.store.saveDisplayName(QStringLiteral("  Ann "))));
        QCOMPARE(rig.store.displayName(), std::optional<QString>("Ann"));
        QVERIFY(!changed.isEmpty());
        const local::Json rows = rig.profileRows();
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].value("display_name", std::string()), std::string("Ann"));
        const local::Json metadata = rig.client->auth().currentUser()->userMetadata;
        QCOMPARE(metadata.value("display_name", std::string()), std::string("Ann"));
        QCOMPARE(metadata.value("full_name", std::string()), std::string("Ann"));
    }

    void aRefusedSaveAppliesNothing_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("the write fails") << true;
        QTest::newRow("no row to update") << false;
    }
    void aRefusedSaveAppliesNothing()
    {
        QFETCH(bool, refused);
        AccountRig rig;
        runToEnd(rig.store.signUp("bo@example.org", LocalBackendEnv::kPassword));
        // Two ways for the row to stay unwritten: the server answers the PATCH with 500, or the
        // row is gone and the update matches nothing. Either has to make the save return false.
        if (refused)
            rig.env.server().failTable(QStringLiteral("user_profiles"), "PATCH", 500);
        else
            runToEnd(rig.client->from(QStringLiteral("user_profiles")).remove().eq("user_id", rig.store.userId()).execute());
        QVERIFY(!runToEnd(rig.store.saveDisplayName(QStringLiteral("Bo"))));
        QCOMPARE(rig.store.displayName(), std::optional<QString>());
        // The metadata must stay untouched when the profile row was not written, so the two cannot
        // disagree.
        QVERIFY(!rig.client->auth().currentUser()->userMetadata.contains("display_name"));
    }

    void nothingToSaveIsNoFailure()
    {
        AccountRig rig;
        QVERIFY(runToEnd(rig.store.saveDisplayName(QStringLiteral("Cy")))); // signed out
        QCOMPARE(rig.store.displayName(), std::optional<QString>());
        runToEnd(rig.store.signUp("cy@example.org", LocalBackendEnv::kPassword));
        // Blanks alone count as no name, so the save returns true and leaves the name unset.
        QVERIFY(runToEnd(rig.store.saveDisplayName(QStringLiteral("   "))));
        QCOMPARE(rig.store.displayName(), std::optional<QString>());
    }

    void reauthenticationWantsTheSameAccount()
    {
        AccountRig rig;
        rig.signInWithGoogleAs(QStringLiteral("g@example.org"));
        // An empty optional means success; otherwise it holds the message for the user.
        QCOMPARE(runToEnd(rig.store.signInWithGoogle()), std::optional<QString>());
        QCOMPARE(rig.store.authProvider(), QStringLiteral("google"));
        const QString id = rig.store.userId();

        auto visit = std::make_shared<BrowserVisit>();
        rig.signInWithGoogleAs(QStringLiteral("g@example.org"), visit);
        QCOMPARE(runToEnd(rig.store.reauthenticate()), std::optional<QString>());
        // Decoded fully, since the @ may be escaped in the address.
        QCOMPARE(QUrlQuery(visit->authorizeUrl).queryItemValue(QStringLiteral("login_hint"), QUrl::FullyDecoded),
                 QStringLiteral("g@example.org"));
        QCOMPARE(rig.store.userId(), id);

        rig.signInWithGoogleAs(QStringLiteral("other@example.org"));
        QCOMPARE(runToEnd(rig.store.reauthenticate()),
                 std::optional<QString>("You signed in as a different account, so nothing was changed. Sign in as "
                                        "g@example.org and try again."));
        QVERIFY(rig.store.userId() != id); // the other account stays signed in
    }

    void reauthenticationWithoutAnEventTimesOut()
    {
        AccountRig rig;
        rig.signInWithGoogleAs(QStringLiteral("t@example.org"));
        QCOMPARE(runToEnd(rig.store.signInWithGoogle()), std::optional<QString>());
        rig.store.setReauthenticationLimit(50ms);
        // The backend client tells nobody of the new session.
        const QSignalBlocker silent(&rig.client->auth());
        QCOMPARE(runToEnd(rig.store.reauthenticate()),
                 std::optional<QString>("Re-authentication timed out. Please try again."));
    }

    void aFailedProviderSignInIsPassedOn()
    {
        AccountRig rig;
        rig.signInWithGoogleAs(QStringLiteral("f@example.org"));
        QCOMPARE(runToEnd(rig.store.signInWithGoogle()), std::optional<QString>());
        rig.store.setUrlOpener([](QUrl) -> QCoro::Task<bool> { co_return false; });
        const std::optional<QString> failure = runToEnd(rig.store.reauthenticate());
        QVERIFY(failure);
        // The opener's failure must surface as its own message, not as the timeout text, which
        // starts with this word.
        QVERIFY(!failure->startsWith(QStringLiteral("Re-authentication")));
    }
};

LECTORIO_TEST(AccountStoreTest)

#include "account_store_test.moc"
