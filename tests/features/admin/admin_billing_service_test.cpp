/*
 * Drives the admin billing service against a local backend, so a check can cover the call, the
 * request the backend recorded and the reading of the reply. Most tests build a rig with two
 * signed-up accounts, one of them seeded into the allowlist, and run the service's tasks to their
 * end on the spot. Where a reply has to be odd, the test replaces the handler of admin-billing
 * with one that gives a fixed status and body. Failures are turned into text first, so a refusal,
 * an error reply and a dead server are compared in the same way.
 */
#include "admin_billing_function.h"
#include "features/admin/application/admin_billing_service.h"
#include "support/local_backend_env.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The text an admin fetch fails with, or none when it succeeds.
template <typename T> std::optional<QString> adminFailureOf(QCoro::Task<T> task)
{
    // Handlers are tried in order, so a refusal is named here before the general handler could
    // take it and return its message instead.
    try {
        (void)runToEnd(std::move(task));
    } catch (const AdminBillingForbidden &) {
        return QStringLiteral("forbidden");
    } catch (const std::exception &failure) {
        return adminFailureText(failure);
    }
    return std::nullopt;
}

// A local backend with one operator on the allowlist and one other account.
struct AdminRig {
    // Declaration order matters: the clients come from env and the services are built on the
    // clients, so each member must be initialised after the one it uses and is destroyed before
    // it.
    LocalBackendEnv env;
    std::unique_ptr<BackendClient> operatorClient = env.signedUpClient(QStringLiteral("operator@example.org"));
    std::unique_ptr<BackendClient> readerClient = env.signedUpClient(QStringLiteral("reader@example.org"));
    AdminBillingService asOperator{*operatorClient};
    AdminBillingService asReader{*readerClient};

    // The allowlist row needs the operator's user id, which exists once the sign-up above has run.
    // The reader gets no row.
    AdminRig()
    {
        env.server().seedRows(QStringLiteral("admin_allowlist"),
                              Json::array({{{"user_id", operatorClient->auth().currentUserId().toStdString()}}}));
    }
};

} // namespace

// Each test builds its own backend, so a replaced handler, a seeded row or a stopped server does
// not carry over into the next one.
class AdminBillingServiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlyTheAllowlistIsAnAdmin()
    {
        AdminRig rig;
        QVERIFY(runToEnd(rig.asOperator.isAdmin()));
        QVERIFY(!runToEnd(rig.asReader.isAdmin()));
        // The request recorded last is the reader's: the check asks the backend with the action
        // alone, without a window in hours.
        QCOMPARE(rig.env.server().lastFunctionRequest(QStringLiteral("admin-billing")), (Json{{"action", "whoami"}}));
        // Signed out the function refuses; the check says no.
        auto signedOut = rig.env.newClient();
        // The temporary service lives until the end of the full expression, which is long enough
        // because runToEnd finishes the task within it.
        QVERIFY(!runToEnd(AdminBillingService(*signedOut).isAdmin()));
    }

    // A hand-run server's --admin-email: that address's account is an operator
    // once a mailed code proves it is its holder's.
    void anAdminAddressJoinsTheAllowlist()
    {
        LocalBackendEnv env;
        // The address is allowed in mixed case while the account signs up in lower case, so the
        // match has to ignore case.
        local::allowAdminEmail(env.server(), QStringLiteral("Boss@Example.org"));
        auto boss = env.signedUpClient(QStringLiteral("boss@example.org"));
        auto reader = env.signedUpClient(QStringLiteral("reader@example.org"));
        // Signing up with an allowed address is not enough; this has to be no before the code is
        // verified, or the yes further down would prove nothing.
        QVERIFY(!runToEnd(AdminBillingService(*boss).isAdmin()));
        // The recovery has to finish before the codes are read, as constLast takes the newest one
        // mailed and needs a list that isn't empty.
        runToEnd(boss->auth().recover(QStringLiteral("boss@example.org")));
        (void)runToEnd(boss->auth().verifyOtp(QStringLiteral("boss@example.org"),
                                              env.server().mailedCodes(QStringLiteral("boss@example.org")).constLast(),
                                              QStringLiteral("recovery")));
        QVERIFY(runToEnd(AdminBillingService(*boss).isAdmin()));
        QVERIFY(!runToEnd(AdminBillingService(*reader).isAdmin()));
        AdminBillingService asBoss(*boss);
        QCOMPARE(runToEnd(asBoss.fetch(24)).hours, 24);
    }

    void theAllowlistCannotBeReadByAnyClient()
    {
        AdminRig rig;
        // The operator is the one who tries, so being on the allowlist does not open these tables
        // to a direct select either. The table name is the message, to tell which pass of the loop
        // failed.
        for (const char *table : {"admin_allowlist", "admin_reports"}) {
            const auto refused = failureOf(rig.operatorClient->from(QString::fromLatin1(table)).select().execute());
            QVERIFY2(refused, table);
            QVERIFY2(refused->status() >= 400, table);
        }
    }

    void fetchesTheSnapshotOverTheWindow()
    {
        AdminRig rig;
        const AdminBillingSnapshot snapshot = runToEnd(rig.asOperator.fetch(720));
        // A fetch of the snapshot sends the hours and no action; 720 hours are 30 days.
        QCOMPARE(rig.env.server().lastFunctionRequest(QStringLiteral("admin-billing")), (Json{{"hours", 720}}));
        QCOMPARE(snapshot.hours, 720);
        // Both levels are optional. QVERIFY leaves the test on failure, so the lines below can
        // dereference them.
        QVERIFY(snapshot.metrics && snapshot.metrics->users);
        // The accounts are the backend's own: the two of the rig, both new and signed in.
        QCOMPARE(snapshot.metrics->users->total, 2);
        QCOMPARE(snapshot.metrics->users->new_, 2);
        QCOMPARE(snapshot.metrics->users->active, 2);
        QCOMPARE(snapshot.metrics->users->withDevice, 0);
        // Two accounts with none on a device leave 2 without one.
        QCOMPARE(snapshot.metrics->users->noDevice, std::optional<qint64>(2));
        QVERIFY(qAbs(snapshot.generatedAt.secsTo(QDateTime::currentDateTime())) < 120);
        QCOMPARE(snapshot.vendors.size(), 5);
        // A second window on the same service shows that the hours follow the request and are not
        // kept from the first fetch.
        QCOMPARE(runToEnd(rig.asOperator.fetch(24)).hours, 24);
    }

    void aRefusalIsForbidden()
    {
        AdminRig rig;
        // The snapshot and a named report are both tried, since each has to turn the backend's
        // refusal into the same exception.
        QCOMPARE(adminFailureOf(rig.asReader.fetch(720)), std::optional<QString>(QStringLiteral("forbidden")));
        QCOMPARE(adminFailureOf(rig.asReader.fetchPathsUsage(720)),
                 std::optional<QString>(QStringLiteral("forbidden")));
    }

    void usageReportsLeaveTheOperatorsOut()
    {
        AdminRig rig;
        const auto devotional = runToEnd(rig.asOperator.fetchDevotionalUsage(168));
        // The caller says nothing about admin runs, and the request still carries includeAdminRuns
        // as false.
        QCOMPARE(rig.env.server().lastFunctionRequest(QStringLiteral("admin-billing")),
                 (Json{{"action", "devotional"}, {"hours", 168}, {"includeAdminRuns", false}}));
        QVERIFY(devotional);
        // The rig has two accounts, so 42, 120 and 57 are fixed figures of the local backend and
        // not counts of its users.
        QCOMPARE(devotional->users, 42);
        QCOMPARE(runToEnd(rig.asOperator.fetchOnboardingFunnel(168))->started, 120);
        QCOMPARE(runToEnd(rig.asOperator.fetchPathsUsage(168))->users, 57);
        QCOMPARE(rig.env.server().lastFunctionRequest(QStringLiteral("admin-billing")).at("includeAdminRuns"), false);
    }

    // A 403 is a refusal whatever its message. Otherwise an error text is used even beside a 200;
    // without one, a failed status is quoted, and a successful body that is not an object is named
    // by its JSON type.
    void oddAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure");
        QTest::newRow("error beside success") << 200 << QByteArray("{\"error\":\"nope\"}") << "Exception: nope";
        QTest::newRow("error of a failure") << 500 << QByteArray("{\"error\":\"boom\"}") << "Exception: boom";
        QTest::newRow("failure without an error")
            << 500 << QByteArray("\"x\"") << "Exception: admin-billing failed (500)";
        // A null error counts as no error text, so the message falls back to the status, here 502.
        QTest::newRow("null error") << 502 << QByteArray("{\"error\":null}") << "Exception: admin-billing failed (502)";
        QTest::newRow("an array") << 200 << QByteArray("[1]") << "Exception: admin-billing returned array";
        QTest::newRow("a text") << 200 << QByteArray("\"ok\"") << "Exception: admin-billing returned string";
        QTest::newRow("a refusal with a message") << 403 << QByteArray("{\"error\":\"no\"}") << "forbidden";
    }

    void oddAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        AdminRig rig;
        const Json answer{{"status", status}, {"body", Json::parse(body.toStdString())}};
        // The handler ignores the request and holds its own copy of the answer, so the fetch, the
        // report and the admin check below all get the same reply.
        rig.env.server().setFunctionHandler(QStringLiteral("admin-billing"), [answer](const Json &) { return answer; });
        QCOMPARE(adminFailureOf(rig.asOperator.fetch(720)), std::optional<QString>(failure));
        QCOMPARE(adminFailureOf(rig.asOperator.fetchDevotionalUsage(720)), std::optional<QString>(failure));
        // The check never fails: anything but success is no.
        QVERIFY(!runToEnd(rig.asOperator.isAdmin()));
    }

    void onlyTheJsonTrueIsAnAdmin()
    {
        AdminRig rig;
        // The status is 200 in every pass, so the value alone decides. The text "true" and the
        // number 1 would pass a loose test of truth.
        for (const char *isAdmin : {"\"true\"", "1", "null", "false"}) {
            const Json answer{{"status", 200}, {"body", {{"isAdmin", Json::parse(isAdmin)}}}};
            rig.env.server().setFunctionHandler(QStringLiteral("admin-billing"),
                                                [answer](const Json &) { return answer; });
            QVERIFY2(!runToEnd(rig.asOperator.isAdmin()), isAdmin);
        }
    }

    void aReplyWithoutTheReportIsNone()
    {
        AdminRig rig;
        rig.env.server().setFunctionHandler(QStringLiteral("admin-billing"), [](const Json &) {
            return Json{{"status", 200}, {"body", {{"paths", {{"users", 3}}}, {"onboarding", 4}}}};
        });
        // The reply has no devotional key and its onboarding is a number instead of an object:
        // both give no report rather than a failure, and the paths report beside them is still
        // read.
        QCOMPARE(runToEnd(rig.asOperator.fetchDevotionalUsage(24)), std::nullopt);
        QCOMPARE(runToEnd(rig.asOperator.fetchOnboardingFunnel(24)).has_value(), false);
        QCOMPARE(runToEnd(rig.asOperator.fetchPathsUsage(24))->users, 3);
    }

    void aWrongTypeFailsTheFetch()
    {
        AdminRig rig;
        rig.env.server().setFunctionHandler(QStringLiteral("admin-billing"), [](const Json &) {
            // The units are the text "12" where a number belongs. Unlike a missing report, this
            // fails the whole fetch.
            return Json{{"status", 200}, {"body", {{"hours", 24}, {"vendors", {{{"id", "email"}, {"units", "12"}}}}}}};
        });
        const auto failure = adminFailureOf(rig.asOperator.fetch(24));
        QVERIFY(failure);
        // The message starts with the path to the bad value, index included; what follows the
        // colon is left open.
        QVERIFY2(failure->startsWith(QStringLiteral("vendors[0].units:")), qPrintable(*failure));
    }

    void noAnswerAtAll()
    {
        AdminRig rig;
        // Stopped after the rig is built, because the sign-ups need the server. With no reply the
        // status is 0, and the message keeps the form used for failed statuses.
        rig.env.server().stop();
        QCOMPARE(adminFailureOf(rig.asOperator.fetch(720)),
                 std::optional<QString>(QStringLiteral("Exception: admin-billing failed (0)")));
        QVERIFY(!runToEnd(rig.asOperator.isAdmin()));
    }

    void theFunctionChecksItsRequests()
    {
        AdminRig rig;
        // These go straight to the function, past the service. The operator sends them, so the 400
        // is about the request and not the account: hours that are not whole, hours as text, and
        // an action it does not know.
        const std::pair<Json, int> requests[] = {
            {Json{{"hours", 1.5}}, 400},
            {Json{{"hours", "24"}}, 400},
            {Json{{"action", "billing"}, {"hours", 24}}, 400},
        };
        for (const auto &[request, status] : requests) {
            const auto refused =
                failureOf(rig.operatorClient->functions().invoke(QStringLiteral("admin-billing"), request));
            QVERIFY(refused);
            QCOMPARE(refused->status(), status);
        }
        auto signedOut = rig.env.newClient();
        const auto anonymous =
            failureOf(signedOut->functions().invoke(QStringLiteral("admin-billing"), Json{{"hours", 24}}));
        // The body is a well-formed one, so the 401 comes from the missing sign-in.
        QCOMPARE(anonymous->status(), 401);
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included below, after
// the definition.
LECTORIO_TEST(AdminBillingServiceTest)
#include "admin_billing_service_test.moc"
