/*
 * Checks the query builder against a local backend: filters, ordering, ranges, writes, upserts,
 * held reads and named server functions. One environment and one signed-in client serve all tests,
 * and init() puts the table back to the rows a to d before each of them. Their ranks are 1 to 4
 * and only b and d are done, so the expected ids below can be worked out from the filters. Most
 * checks reduce an answer to its ids with rowIds.
 */
#include "support/run_task.h"
#include "support/local_backend_env.h"
#include "support/state_wait.h"
#include "support/test_registry.h"

#include <QScopeGuard>
#include <QTest>

using namespace lectorio;
using lectorio::test::failureOf;
using lectorio::test::LocalBackendEnv;

namespace {

// Keeps the order of the rows, so a comparison also checks the sorting. A row without a text id
// throws instead of being skipped.
QStringList rowIds(const Json &rows)
{
    QStringList ids;
    for (const Json &row : rows)
        ids.append(QString::fromStdString(row.at("id").get<std::string>()));
    return ids;
}

// The nested data object repeats the rank, which lets a test see that JSON columns come back as
// JSON.
Json taskRow(const char *id, const QString &title, int rank, bool done)
{
    return Json{{"id", id}, {"title", title}, {"rank", rank}, {"done", done}, {"data", Json{{"k", rank}}}};
}

// Started detached, so the ids are shared with the test: the coroutine can still write them after
// the test has returned early. The client is only referenced and must outlive the read, which the
// fixture's member does.
QCoro::Task<> readIdsInto(BackendClient &client, std::shared_ptr<std::optional<QStringList>> ids)
{
    const Json rows = co_await client.from("test_rows").select("id").order("id").execute();
    *ids = rowIds(rows);
}

} // namespace

class TableQueryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        _env = std::make_unique<LocalBackendEnv>();
        _client = _env->signedUpClient("rows@example.org");
    }

    void cleanupTestCase()
    {
        // The client goes first, while the server it talks to still exists.
        _client.reset();
        _env.reset();
    }

    void init()
    {
        // The rows of the test before must go first, or inserting the same ids again would fail
        // with a conflict.
        lectorio::test::runToEnd(_client->from("test_rows").remove().neq("id", "").execute());
        Json rows = Json::array({taskRow("a", "alpha", 1, false), taskRow("b", "beta", 2, true), taskRow("c", "gamma", 3, false),
                                 taskRow("d", "delta", 4, true)});
        lectorio::test::runToEnd(_client->from("test_rows").insert(std::move(rows)).asCurrentUser().execute());
    }

    void hostileValuesMatchOnlyThemselves_data()
    {
        // Each value holds characters that mean something in a query or a filter list, and must be
        // matched as plain text.
        QTest::addColumn<QString>("value");
        QTest::newRow("comma") << "x,y";
        QTest::newRow("parenthesis") << "x)";
        // Sent raw, this would end the value at "x" and add a second filter on title, the one that
        // row a satisfies.
        QTest::newRow("ampersand") << "x&title=alpha";
        QTest::newRow("equals") << "rank=1";
        QTest::newRow("quote and backslash") << "say \"hi\\\"";
        QTest::newRow("dots and colon") << "eq.alpha:beta";
        // A raw plus is commonly decoded as a space, and a raw percent sign starts an escape.
        QTest::newRow("percent and plus") << "100%+1";
        QTest::newRow("hash and question") << "#frag?q=1";
        QTest::newRow("spaces") << "  two  spaces ";
        // Inside a quoted list this would close the quote and add "alpha" as an entry of its own,
        // which would bring in row a.
        QTest::newRow("in list break-out") << "a\",\"alpha";
        QTest::newRow("unicode") << "Ἐν ἀρχῇ";
        QTest::newRow("empty") << "";
    }

    void hostileValuesMatchOnlyThemselves()
    {
        QFETCH(QString, value);
        lectorio::test::runToEnd(_client->from("test_rows").insert(taskRow("h", value, 9, false)).asCurrentUser().execute());

        QCOMPARE(rowIds(lectorio::test::runToEnd(_client->from("test_rows").select("id").eq("title", value).execute())),
                 QStringList{"h"});
        // The list writes its values in a syntax of its own, so it needs its own check beside the
        // plain comparison.
        QCOMPARE(rowIds(lectorio::test::runToEnd(
                     _client->from("test_rows").select("id").in("title", {value, "no such title"}).order("id").execute())),
                 QStringList{"h"});
        // Rank 4 belongs to row d and the title to row h; any other id would mean that the value
        // broke out of its filter.
        QCOMPARE(rowIds(lectorio::test::runToEnd(_client->from("test_rows")
                                          .select("id")
                                          .or_({Filter::eq("title", value), Filter::eq("rank", 4)})
                                          .order("id")
                                          .execute())),
                 QStringList({"d", "h"}));
        // The negation leaves exactly the four rows from init().
        QCOMPARE(lectorio::test::runToEnd(_client->from("test_rows").select("id").neq("title", value).execute()).size(), 4u);
        // The encoded query holds no raw separator from the value.
        const QString query = _client->from("test_rows").eq("title", value).queryString();
        // Two parameters need one "&" and two "=". For "x&title=alpha" a raw value would raise the
        // counts to 2 and 3.
        QCOMPARE(query.count('&'), 1);
        QCOMPARE(query.count('='), 2);
    }

    void filtersOrderAndRange()
    {
        // Adds the id column and an order to each query, since without an order the rows could
        // come in any sequence.
        auto q = [&](TableQuery query) { return rowIds(lectorio::test::runToEnd(query.select("id").order("id").execute())); };
        QCOMPARE(q(_client->from("test_rows").gt("rank", 2)), QStringList({"c", "d"}));
        // Chained filters must all hold: ranks from 2 up to but not including 4 leave b and c.
        QCOMPARE(q(_client->from("test_rows").gte("rank", 2).lt("rank", 4)), QStringList({"b", "c"}));
        QCOMPARE(q(_client->from("test_rows").lte("rank", 1)), QStringList{"a"});
        QCOMPARE(q(_client->from("test_rows").is("done", IsValue::True)), QStringList({"b", "d"}));
        // The percent sign matches any beginning, so beta and delta fit, and the upper-case
        // pattern below shows that like heeds case.
        QCOMPARE(q(_client->from("test_rows").like("title", "%ta")), QStringList({"b", "d"}));
        QCOMPARE(q(_client->from("test_rows").like("title", "%TA")), QStringList{});
        // An empty list matches no row; it does not drop the filter.
        QCOMPARE(q(_client->from("test_rows").in("id", {})), QStringList{});
        // Rows b and d come in by done and a by its id. "c,d" is one value and not two, so c stays
        // out.
        QCOMPARE(q(_client->from("test_rows").or_({Filter::is("done", IsValue::True), Filter::in("id", {"a", "c,d"})})),
                 QStringList({"a", "b", "d"}));

        // Ranks descend as 4, 3, 2, 1, and the range counts from 0 with both ends included, so
        // places 1 and 2 are c and b.
        const Json desc = lectorio::test::runToEnd(_client->from("test_rows").select("id,rank").order("rank", false).range(1, 2).execute());
        QCOMPARE(rowIds(desc), QStringList({"c", "b"}));
        // Only the two selected columns are in the row.
        QCOMPARE(desc[0].size(), 2u);
        QCOMPARE(desc[0]["rank"], Json(3));
        const Json limited = lectorio::test::runToEnd(_client->from("test_rows").select().order("id").limit(1).execute());
        QCOMPARE(limited.size(), 1u);
        QCOMPARE(limited[0]["done"], Json(false));
        QCOMPARE(limited[0]["data"], Json({{"k", 1}}));

        const auto badColumn = failureOf(_client->from("test_rows").eq("no_such_column", 1).execute());
        QVERIFY(badColumn);
        QCOMPARE(badColumn->status(), 400);
    }

    void writes()
    {
        const Json updated = lectorio::test::runToEnd(
            _client->from("test_rows").update(Json{{"title", "ALPHA"}}).eq("id", "a").returning().execute());
        QCOMPARE(updated.size(), 1u);
        QCOMPARE(updated[0]["title"], Json("ALPHA"));
        // A column that the update does not name keeps its value.
        QCOMPARE(updated[0]["rank"], Json(1));

        // Upsert on the unique (user_id, title) pair merges into the existing row.
        const Json upserted = lectorio::test::runToEnd(_client->from("test_rows")
                                                 .upsert(Json{{"id", "b"}, {"title", "beta"}, {"rank", 20}}, {"user_id", "title"})
                                                 .asCurrentUser()
                                                 .returning()
                                                 .execute());
        QCOMPARE(upserted.size(), 1u);
        QCOMPARE(upserted[0]["rank"], Json(20));
        // The upsert did not mention done, so merging keeps the true that row b had from init().
        QCOMPARE(upserted[0]["done"], Json(true));
        QCOMPARE(lectorio::test::runToEnd(_client->from("test_rows").select("id").execute()).size(), 4u);

        // With the final true an existing row is left alone: b keeps the title "beta" and does not
        // become "beta2".
        lectorio::test::runToEnd(_client->from("test_rows").upsert(taskRow("b", "beta2", 0, false), {"id"}, true).asCurrentUser().execute());
        QCOMPARE(lectorio::test::runToEnd(_client->from("test_rows").select("title").eq("id", "b").execute())[0]["title"], Json("beta"));

        // The title "other" is free, so the conflict comes from the id alone.
        const auto duplicate = failureOf(_client->from("test_rows").insert(taskRow("a", "other", 0, false)).asCurrentUser().execute());
        QVERIFY(duplicate);
        QCOMPARE(duplicate->status(), 409);

        const Json removed = lectorio::test::runToEnd(_client->from("test_rows").remove().in("id", {"c", "d"}).returning().execute());
        // Only the number is checked, because a delete promises no order for the rows it returns.
        QCOMPARE(rowIds(removed).size(), 2);
        QCOMPARE(rowIds(lectorio::test::runToEnd(_client->from("test_rows").select("id").order("id").execute())), QStringList({"a", "b"}));
    }

    // A held read waits unanswered while writes pass it, and is served as
    // the table stands when released.
    void aHeldReadIsServedWhenReleased()
    {
        local::LocalBackend &server = _env->server();
        server.holdTable("test_rows", "GET");
        // The server is shared by all tests, so a hold left behind by a failed check would make
        // later reads wait.
        auto releaseAtEnd = qScopeGuard([&server] { server.releaseTable("test_rows", "GET"); });
        auto ids = std::make_shared<std::optional<QStringList>>();
        // Running the read to its end here would block, since it cannot finish before the release
        // further down.
        startDetached(readIdsInto(*_client, ids));
        QVERIFY(lectorio::test::waitForState([&server] { return server.heldRequests("test_rows", "GET") == 1; }));
        lectorio::test::runToEnd(_client->from("test_rows").insert(taskRow("e", "epsilon", 5, false)).asCurrentUser().execute());
        // The insert has gone through and the read is still open, so the hold applies to GET only.
        QVERIFY(!ids->has_value());

        server.releaseTable("test_rows", "GET");
        QCOMPARE(server.heldRequests("test_rows", "GET"), 0);
        QVERIFY(lectorio::test::waitForState([&ids] { return ids->has_value(); }));
        // Row e was inserted after the read had arrived, so its presence shows that the table is
        // read at the release.
        QCOMPARE(**ids, QStringList({"a", "b", "c", "d", "e"}));
        QCOMPARE(rowIds(lectorio::test::runToEnd(_client->from("test_rows").select("id").eq("id", "e").execute())), QStringList{"e"});
    }

    void rpcTakesNamedParameters()
    {
        // Returns the caller as the server knows it, which shows that the user comes from the
        // session and not from the parameters.
        _env->server().registerFunction("echo_caller", [](local::BackendContext &, const local::Caller &caller, const Json &params) {
            return Json{{"user", caller.userId.toStdString()}, {"params", params}};
        });
        const Json answer = lectorio::test::runToEnd(_client->rpc("echo_caller", Json{{"p_day", "2026-12-15"}, {"p_count", 3}}));
        QCOMPARE(answer["user"], Json(_client->auth().currentUserId().toStdString()));
        QCOMPARE(answer["params"], Json({{"p_day", "2026-12-15"}, {"p_count", 3}}));
        const auto missing = failureOf(_client->rpc("no_such_function", Json::object()));
        QVERIFY(missing);
        QCOMPARE(missing->status(), 404);
    }

private:
    // Declared before the client so that, being destroyed in reverse order, the client goes first
    // even if cleanupTestCase() has not run.
    std::unique_ptr<LocalBackendEnv> _env;
    std::unique_ptr<BackendClient> _client;
};

LECTORIO_TEST(TableQueryTest)
#include "table_query_test.moc"
