/*
 * Checks that the local backend keeps the rows of test_rows apart by user, for reads, updates,
 * deletes, upserts and inserts. Two signed-up clients, alice and bob, work on the same table and
 * often on the same id, and each test ends by reading what really stands there. Some requests go
 * through the query builder and others are sent by hand with sendAuthorized, because the builder
 * itself refuses a user_id given by its caller and the server's own rule could not be reached
 * through it.
 */
#include "support/run_task.h"
#include "support/local_backend_env.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using lectorio::test::failureOf;
using lectorio::test::LocalBackendEnv;

class RowRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void usersSeeAndWriteOnlyTheirOwnRows()
    {
        LocalBackendEnv env;
        auto alice = env.signedUpClient("alice@example.org");
        auto bob = env.signedUpClient("bob@example.org");
        lectorio::test::runToEnd(alice->from("test_rows").insert(Json{{"id", "shared-id"}, {"title", "alice's"}}).asCurrentUser().execute());

        // Bob's reads are empty rather than refused, even when he names the id, so the answer does
        // not tell him that the row exists.
        QCOMPARE(lectorio::test::runToEnd(bob->from("test_rows").select().execute()).size(), 0u);
        QCOMPARE(lectorio::test::runToEnd(bob->from("test_rows").select().eq("id", "shared-id").execute()).size(), 0u);

        // Update and delete match no row of bob's and so succeed with nothing changed; returning()
        // makes the number of affected rows visible as the size of the answer.
        QCOMPARE(lectorio::test::runToEnd(bob->from("test_rows").update(Json{{"title", "bob's"}}).eq("id", "shared-id").returning().execute()).size(), 0u);
        QCOMPARE(lectorio::test::runToEnd(bob->from("test_rows").remove().eq("id", "shared-id").returning().execute()).size(), 0u);

        // The empty answers above could still hide a change, so the row is read back as its owner.
        const Json mine = lectorio::test::runToEnd(alice->from("test_rows").select().execute());
        QCOMPARE(mine.size(), 1u);
        QCOMPARE(mine[0]["title"], Json("alice's"));
        QCOMPARE(mine[0]["user_id"], Json(alice->auth().currentUserId().toStdString()));
    }

    // An upsert answers alike whether or not another user holds a row with
    // the same key: that row is neither taken over nor revealed.
    void anotherUsersKeyIsNeitherTakenNorRevealed()
    {
        LocalBackendEnv env;
        auto alice = env.signedUpClient("alice@example.org");
        auto bob = env.signedUpClient("bob@example.org");
        lectorio::test::runToEnd(alice->from("test_rows").insert(Json{{"id", "shared-id"}, {"title", "alice's"}}).asCurrentUser().execute());
        // The upsert is posted by hand so that the raw status and body can be compared, which the
        // query builder's result does not show.
        const QUrl url = bob->http().endpoint("/rest/v1/test_rows", "on_conflict=id");
        HttpHeaders headers = BackendHttp::jsonHeaders();
        headers.append(qMakePair(QByteArray("Prefer"), QByteArray("resolution=merge-duplicates")));
        const QString bobId = bob->auth().currentUserId();
        // The first id is held by alice and the second by nobody. The elements are taken as
        // std::string because "bob's " + id below would not compile for two character pointers.
        for (const std::string id : {"shared-id", "fresh-id"}) {
            const BackendResponse answer = lectorio::test::runToEnd(bob->sendAuthorized(
                "POST", url, json::dumpUtf8(Json{{"id", id}, {"user_id", bobId}, {"title", "bob's " + id}}), headers));
            // Any difference in status or body between the two rounds would reveal alice's row.
            QCOMPARE(answer.status, 201);
            QCOMPARE(answer.body, QByteArray());
        }
        // Bob now has a row of his own under the shared id, next to alice's, so one id can stand
        // once for each user.
        const Json bobs = lectorio::test::runToEnd(bob->from("test_rows").select("id,title").order("id").execute());
        QCOMPARE(bobs, Json::array({Json{{"id", "fresh-id"}, {"title", "bob's fresh-id"}},
                                    Json{{"id", "shared-id"}, {"title", "bob's shared-id"}}}));
        const Json alices = lectorio::test::runToEnd(alice->from("test_rows").select("id,title").execute());
        QCOMPARE(alices, Json::array({Json{{"id", "shared-id"}, {"title", "alice's"}}}));
    }

    void writesNamingAnotherUserAreRefused()
    {
        LocalBackendEnv env;
        auto alice = env.signedUpClient("alice@example.org");
        auto bob = env.signedUpClient("bob@example.org");
        const QString aliceId = alice->auth().currentUserId();

        // The client never sends a user_id of its caller's choosing.
        const auto local = failureOf(bob->from("test_rows").insert(Json{{"id", "x"}, {"user_id", aliceId}}).execute());
        QVERIFY(local);
        // The 400 comes from the client's check, unlike the 403 that the server gives below for
        // the same row.
        QCOMPARE(local->status(), 400);

        // Nor does the server accept one sent by hand.
        const QUrl url = bob->http().endpoint("/rest/v1/test_rows");
        // Sends a body as bob, past the query builder, with an optional query such as "id=eq.y" to
        // pick the row.
        const auto send = [&](const Json &body, const QByteArray &method, const QString &query = {}) {
            return lectorio::test::runToEnd(bob->sendAuthorized(method, query.isEmpty() ? url : bob->http().endpoint("/rest/v1/test_rows", query),
                                                      json::dumpUtf8(body), BackendHttp::jsonHeaders()));
        };
        QCOMPARE(send(Json{{"id", "x"}, {"user_id", aliceId}}, "POST").status, 403);
        // Leaving user_id out is refused as well: the server does not fill in the caller, which is
        // why inserts go through asCurrentUser().
        QCOMPARE(send(Json{{"id", "x"}}, "POST").status, 403);
        lectorio::test::runToEnd(bob->from("test_rows").insert(Json{{"id", "y"}}).asCurrentUser().execute());
        // Row y is bob's own, so what is refused here is handing it over to alice, not touching
        // it.
        QCOMPARE(send(Json{{"user_id", aliceId}}, "PATCH", "id=eq.y").status, 403);
        QCOMPARE(lectorio::test::runToEnd(alice->from("test_rows").select().execute()).size(), 0u);

        // Signed out: no rows and no writes.
        auto anonymous = env.newClient();
        const auto read = failureOf(anonymous->from("test_rows").select().execute());
        QVERIFY(read);
        QCOMPARE(read->status(), 401);
        const auto write = failureOf(anonymous->from("test_rows").insert(Json{{"id", "z"}}).asCurrentUser().execute());
        QVERIFY(write);
        QCOMPARE(write->status(), 401);
        QCOMPARE(write->code(), QStringLiteral("not_authenticated"));
    }
};

LECTORIO_TEST(RowRulesTest)
#include "row_rules_test.moc"
