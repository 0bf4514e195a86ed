/*
 * Destroys an HttpClient while a request made through it still waits, once for a plain BackendHttp
 * call and once for a FunctionStream, and expects both to end with a BackendError whose code is
 * "network". A loopback server stalls the answer, the test waits until that server has recorded
 * the request, and only then resets the client. The wait for the end is limited to ten seconds in
 * both tests, so a call that never ends shows up as a failure.
 */
#include "services/backend/backend_client.h"
#include "services/backend/backend_error.h"
#include "services/backend/backend_http.h"
#include "services/backend/function_stream.h"
#include "services/backend/session_vault.h"
#include "services/http/http_client.h"
#include "support/loopback_http_server.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace lectorio;
using namespace std::chrono_literals;
using lectorio::test::HttpAnswer;
using lectorio::test::LoopbackHttpServer;

// A network client can go (a fixture, a service torn down) while calls made
// through it still wait for their answers: each such call ends at once as
// unanswered, and never reads the reply the client took with it.
class ClientGoneTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aCallWhoseClientGoesEndsUnanswered_data()
    {
        QTest::addColumn<HttpAnswer>("answer");
        QTest::newRow("before the head") << HttpAnswer{.body = "[1]", .delay = 60s};
        // The stall comes after 2 of the 7 body bytes, so here the client goes with a reply
        // already begun.
        QTest::newRow("within the body") << HttpAnswer{.body = "[1,2,3]", .stallAfter = 2};
    }
    void aCallWhoseClientGoesEndsUnanswered()
    {
        QFETCH(HttpAnswer, answer);
        LoopbackHttpServer server([answer](const test::HttpRequest &) { return answer; });
        auto network = std::make_unique<HttpClient>();
        const BackendHttp http(*network, BackendConfig{QUrl(server.url(QString())), QStringLiteral("key")});
        auto call = http.send("GET", http.request(http.endpoint(QStringLiteral("/rest/v1/rows")), {}));
        // The reset must not come before the request has arrived, or the test would cover a call
        // that was never on its way.
        QTRY_COMPARE(server.requests().size(), 1);
        network.reset();
        try {
            test::runWithin(std::move(call), 10s);
            QFAIL("a call answered by no client succeeded");
        } catch (const BackendError &error) {
            QCOMPARE(error.code(), QStringLiteral("network"));
        }
    }

    void aStreamWhoseClientGoesEndsUnanswered()
    {
        // Four bytes are just "data", so the stream stalls inside a line, before its colon and
        // newline.
        LoopbackHttpServer server([](const test::HttpRequest &) { return HttpAnswer{.body = "data: a\n", .stallAfter = 4}; });
        auto network = std::make_unique<HttpClient>();
        BackendClient client(*network, BackendConfig{QUrl(server.url(QString())), QStringLiteral("key")},
                             std::make_shared<MemorySessionVault>());
        auto stream = client.functions().stream(QStringLiteral("ai-generate"), Json::object());
        stream->setBearer(QStringLiteral("token"));
        // The spy is attached before start(), so an early finish is counted too.
        QSignalSpy finished(stream.get(), &FunctionStream::finished);
        stream->start();
        QTRY_COMPARE(server.requests().size(), 1);
        network.reset();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
        // A failed QVERIFY leaves the test, which keeps the next line from reading through an
        // empty error.
        QVERIFY(stream->error());
        QCOMPARE(stream->error()->code(), QStringLiteral("network"));
    }
};

LECTORIO_TEST(ClientGoneTest)
#include "client_gone_test.moc"
