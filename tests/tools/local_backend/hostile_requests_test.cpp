/*
 * Sends malformed, oversized and costly raw HTTP requests to a local backend and checks the
 * status, the error text and what was stored. Each test builds its own RawBackend and signs up its
 * own users, so no account, row or limit counter carries over from one test to another. Setup such
 * as buckets, function fixtures and earlier uploads comes before the request under test, so that a
 * refusal can be put down to the request itself. Requests at or under a limit stand beside those
 * over it, to show that ordinary use still gets through.
 */
#include "raw_backend_fixture.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using lectorio::test::errorMessage;
using lectorio::test::RawBackend;

namespace {

// Wraps the inner text in matching brackets without recursion: nested(2) gives "[[1]]", and
// nested(20000) gives 40,001 bytes of valid JSON. The text has no spaces, which lets a test search
// for it in compact JSON output.
QByteArray nested(int levels, const QByteArray &inner = "1")
{
    return QByteArray(levels, '[') + inner + QByteArray(levels, ']');
}

// Writes the request head by hand, with no Content-Length, and appends the chunks exactly as
// given. The caller must therefore supply the size lines, the line ends and the closing zero
// chunk.
QByteArray chunkedUpload(const QByteArray &target, const QString &key, const QByteArray &bearer, const QByteArray &chunks)
{
    return "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " + key.toUtf8() + "\r\nAuthorization: Bearer " +
           bearer + "\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n" + chunks;
}

} // namespace

// QTest runs a slot once for each row of the slot of the same name ending in _data, and QFETCH
// reads that row's columns by name and type. Q_OBJECT in a .cpp file needs the .moc include at the
// end, after the class is complete.
class HostileRequestsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void deepNestingIsRefused_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("body");
        // Tens of thousands of levels, within the 64 KB an auth body may have.
        const QByteArray deep = nested(20000);
        // Values are wrapped in QByteArray because QTest stores a plain literal as a QString,
        // which would not match the column's type.
        QTest::newRow("table body") << QByteArray("POST") << QByteArray("/rest/v1/user_notes") << deep;
        // Here the nesting sits in one column of an otherwise plausible row, so the depth has to
        // be counted inside the object as well as at the top of the body. USER is a placeholder,
        // filled in once the test has signed up.
        QTest::newRow("JSON column") << QByteArray("POST") << QByteArray("/rest/v1/user_passages")
                                     << QByteArray(R"({"id":"p","user_id":"USER","data":)") + deep + '}';
        QTest::newRow("function body") << QByteArray("POST") << QByteArray("/functions/v1/echo") << deep;
        QTest::newRow("rpc body") << QByteArray("POST") << QByteArray("/rest/v1/rpc/anything") << QByteArray(R"({"a":)") + deep + '}';
        QTest::newRow("auth body") << QByteArray("POST") << QByteArray("/auth/v1/token?grant_type=password") << deep;
        QTest::newRow("sign body") << QByteArray("POST") << QByteArray("/storage/v1/object/sign/files/a.txt")
                                   << QByteArray(R"({"expiresIn":)") + deep + '}';
    }
    void deepNestingIsRefused()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, body);
        RawBackend backend;
        // The bucket, the "echo" fixture and the "anything" function give the data rows real
        // targets. Without them a request could be refused for an unknown name instead of its
        // depth.
        backend.server().registerBucket("files", false);
        backend.server().setFunctionFixture("echo", local::Json{{"status", 200}, {"body", {{"ok", true}}}});
        backend.server().registerFunction("anything", [](local::BackendContext &, const local::Caller &, const local::Json &) {
            return local::Json::object();
        });
        const auto user = backend.signUp("deep@example.org");
        QVERIFY(!user.accessToken.isEmpty());
        // The "sign body" row asks for a URL to a.txt, so the object has to exist before that
        // request is sent.
        QVERIFY(backend.send("POST", "/storage/v1/object/files/a.txt", user.accessToken, "x").status == 200);
        // Only the "JSON column" row contains USER; for the others this changes nothing.
        body.replace("USER", user.userId.toUtf8());
        const local::RawAnswer answer = backend.send(method, target, user.accessToken, body);
        QCOMPARE(answer.status, 400);
        // Comparing the whole message matters, since a 400 alone could also come from a missing
        // field or a wrong type.
        QCOMPARE(errorMessage(answer), QStringLiteral("JSON nested deeper than 512 levels"));
        QVERIFY(backend.alive());
    }

    // The accepted side of the 512-level limit: 500 arrays inside the row object make 501 levels.
    // The value must also survive being written, stored and read back, not merely be parsed.
    void nestingWithinTheLimitIsStored()
    {
        RawBackend backend;
        const auto user = backend.signUp("shallow@example.org");
        const QByteArray row = "{\"id\":\"p\",\"user_id\":\"" + user.userId.toUtf8() + "\",\"data\":" + nested(500) + '}';
        QCOMPARE(backend.send("POST", "/rest/v1/user_passages", user.accessToken, row).status, 201);
        const local::RawAnswer read = backend.send("GET", "/rest/v1/user_passages?select=data", user.accessToken);
        QCOMPARE(read.status, 200);
        // The 1,001 bytes of brackets and digit must appear unbroken, so a value cut short, or
        // stored as an escaped string inside other text, is told apart only by this search and not
        // by the status.
        QVERIFY(read.body.contains(nested(500)));
    }

    void signedUrlLifetimeIsBounded_data()
    {
        // The value is kept as raw JSON text, because the rows include numbers no single C++
        // integer type could carry, a fraction and a quoted string.
        QTest::addColumn<QByteArray>("expiresIn");
        QTest::addColumn<int>("status");
        QTest::newRow("one second") << QByteArray("1") << 200;
        // 365 days of 86,400 seconds make 31,536,000, the largest lifetime accepted; the row with
        // one second more pins the boundary.
        QTest::newRow("one year") << QByteArray("31536000") << 200;
        QTest::newRow("absent: a minute") << QByteArray() << 200;
        QTest::newRow("integer limit") << QByteArray("9223372036854775807") << 400;
        // This fits a signed 64-bit integer with only 807 to spare, so adding a present-day Unix
        // time to it would overflow. The range has to be checked before any expiry is computed.
        QTest::newRow("near the integer limit") << QByteArray("9223372036854775000") << 400;
        // This is 2^64 - 1, which JSON parsers may hold as unsigned; converted to a signed 64-bit
        // integer it would turn into -1.
        QTest::newRow("beyond signed integers") << QByteArray("18446744073709551615") << 400;
        QTest::newRow("a year and a second") << QByteArray("31536001") << 400;
        QTest::newRow("zero") << QByteArray("0") << 400;
        QTest::newRow("negative") << QByteArray("-5") << 400;
        QTest::newRow("fraction") << QByteArray("1.5") << 400;
        // A valid JSON number far outside any 64-bit integer, so it must be refused before a
        // conversion, whose result C++ leaves undefined.
        QTest::newRow("huge real") << QByteArray("1e300") << 400;
        QTest::newRow("text") << QByteArray("\"60\"") << 400;
    }
    void signedUrlLifetimeIsBounded()
    {
        QFETCH(QByteArray, expiresIn);
        QFETCH(int, status);
        RawBackend backend;
        backend.server().registerBucket("files", false);
        const auto user = backend.signUp("sign@example.org");
        QCOMPARE(backend.send("POST", "/storage/v1/object/files/a.txt", user.accessToken, "x").status, 200);
        // An empty column means the field is left out altogether, giving "{}" and the default
        // lifetime, rather than an empty value, which would be invalid JSON.
        const QByteArray body = expiresIn.isEmpty() ? QByteArray("{}") : "{\"expiresIn\":" + expiresIn + '}';
        const local::RawAnswer answer = backend.send("POST", "/storage/v1/object/sign/files/a.txt", user.accessToken, body);
        QCOMPARE(answer.status, status);
        // The refusal must name the accepted range, whatever the reason the value failed.
        if (status == 400)
            QVERIFY(errorMessage(answer).contains("1 to 31536000"));
        QVERIFY(backend.alive());
    }

    // Checks decoding end to end: sizes, a chunk extension and a trailer are framing and must not
    // reach the stored object.
    void chunkedUploadIsStoredWhole()
    {
        RawBackend backend;
        backend.server().registerBucket("files", false);
        const auto user = backend.signUp("chunk@example.org");
        const QString key = backend.server().options().publishableKey;
        // The first chunk holds the 5 bytes "hello" and the second the 7 bytes ", world", its size
        // read up to the semicolon. The zero chunk ends the data and the X-Trailer line is
        // consumed, leaving 12 bytes.
        const local::RawAnswer upload = backend.sendBytes(chunkedUpload("/storage/v1/object/files/c.txt", key, user.accessToken,
                                                                        "5\r\nhello\r\n7;ext=1\r\n, world\r\n0\r\nX-Trailer: y\r\n\r\n"));
        QCOMPARE(upload.status, 200);
        const local::RawAnswer read = backend.send("GET", "/storage/v1/object/files/c.txt", user.accessToken);
        QCOMPARE(read.status, 200);
        QCOMPARE(read.body, QByteArray("hello, world"));
    }

    void brokenBodiesAreRefusedAndNothingIsStored_data()
    {
        QTest::addColumn<QByteArray>("framing");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::newRow("chunk size not hex") << QByteArray("Transfer-Encoding: chunked\r\n") << QByteArray("zz\r\nabc\r\n0\r\n\r\n") << 400;
        // Library routines such as strtol accept a 0x prefix and a sign in base 16, so a decoder
        // built on them would read 3 here and in the next two rows. Chunk sizes may hold hex
        // digits only.
        QTest::newRow("chunk size with 0x") << QByteArray("Transfer-Encoding: chunked\r\n") << QByteArray("0x3\r\nabc\r\n0\r\n\r\n") << 400;
        QTest::newRow("chunk size with 0X") << QByteArray("Transfer-Encoding: chunked\r\n") << QByteArray("0X3\r\nabc\r\n0\r\n\r\n") << 400;
        QTest::newRow("chunk size signed") << QByteArray("Transfer-Encoding: chunked\r\n") << QByteArray("+3\r\nabc\r\n0\r\n\r\n") << 400;
        // After the 2 bytes "ab" a line end is due, but "c" comes instead.
        QTest::newRow("chunk longer than said") << QByteArray("Transfer-Encoding: chunked\r\n") << QByteArray("2\r\nabc\r\n0\r\n\r\n") << 400;
        // 0x800 is 2,048 bytes, twice the 1,024 this test allows. No Content-Length announces it,
        // so the limit has to be applied to the chunks themselves.
        QTest::newRow("chunked over the size limit") << QByteArray("Transfer-Encoding: chunked\r\n")
                                                     << QByteArray("800\r\n") + QByteArray(0x800, 'a') + "\r\n0\r\n\r\n" << 413;
        QTest::newRow("another transfer coding") << QByteArray("Transfer-Encoding: gzip\r\n") << QByteArray("abc") << 501;
        // The two headers disagree on where the body ends: by length it is the 3 bytes "3\r\n", by
        // chunks it is "abc". Choosing either would risk reading leftover body as the next
        // request.
        QTest::newRow("length and chunked together") << QByteArray("Content-Length: 3\r\nTransfer-Encoding: chunked\r\n")
                                                     << QByteArray("3\r\nabc\r\n0\r\n\r\n") << 400;
        QTest::newRow("length not a number") << QByteArray("Content-Length: 3abc\r\n") << QByteArray("abc") << 400;
        QTest::newRow("negative length") << QByteArray("Content-Length: -1\r\n") << QByteArray("abc") << 400;
        // The first length fits the body, so a server that looked only at the first header would
        // accept this.
        QTest::newRow("two different lengths") << QByteArray("Content-Length: 3\r\nContent-Length: 2\r\n") << QByteArray("abc") << 400;
        // Only 3 bytes are sent, so the refusal has to rest on the declared length.
        QTest::newRow("length over the limit") << QByteArray("Content-Length: 4096\r\n") << QByteArray("abc") << 413;
    }
    void brokenBodiesAreRefusedAndNothingIsStored()
    {
        QFETCH(QByteArray, framing);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        local::LocalBackendOptions options;
        options.limits.maxBodyBytes = 1024;
        RawBackend backend(options);
        backend.server().registerBucket("files", false);
        const auto user = backend.signUp("broken@example.org");
        // Each framing line brings its own line end, so the "\r\n" added after it is the blank
        // line that closes the head.
        const QByteArray request = "POST /storage/v1/object/files/b.txt HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " +
                                   options.publishableKey.toUtf8() + "\r\nAuthorization: Bearer " + user.accessToken + "\r\n" +
                                   framing + "\r\n" + body;
        const local::RawAnswer answer = backend.sendBytes(request);
        QCOMPARE(answer.status, status);
        QVERIFY(!errorMessage(answer).isEmpty());
        // The 404 shows that no partial object was left under the name, and the same account can
        // still make requests.
        QCOMPARE(backend.send("GET", "/storage/v1/object/files/b.txt", user.accessToken).status, 404);
        QVERIFY(backend.alive());
    }

    void largeFiltersAreRefusedNamingTheLimit_data()
    {
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QByteArray ids;
        // Builds "0,1,2" and so on; the first item gets no comma, because an empty item would be a
        // different kind of bad filter.
        for (int i = 0; i < 5000; ++i)
            ids += (i ? "," : "") + QByteArray::number(i);
        QByteArray fewIds;
        for (int i = 0; i < 1000; ++i)
            fewIds += (i ? "," : "") + QByteArray::number(i);
        QByteArray terms;
        for (int i = 0; i < 1000; ++i)
            terms += QByteArray(i ? ",id.eq." : "id.eq.") + QByteArray::number(i);
        QByteArray conditions;
        for (int i = 0; i < 300; ++i)
            conditions += "&id=neq." + QByteArray::number(i);
        QTest::newRow("thousands of ids") << "id=in.(" + ids + ')' << 400 << "too many values in an in list: at most 1000";
        // Exactly at the limit, so the check must refuse more than 1,000 values and not 1,000
        // itself.
        QTest::newRow("a thousand ids") << "id=in.(" + fewIds + ')' << 200 << QString();
        QTest::newRow("or of a thousand terms") << "or=(" + terms + ')' << 400 << "too many terms in an or group: at most 100";
        QTest::newRow("hundreds of conditions") << "select=id" + conditions << 400 << "too many filter conditions: at most 200";
        QTest::newRow("a 50,000-byte like pattern") << "title=like." + QByteArray(50000, 'a') << 400
                                                    << "like pattern too long (characters): at most 1000";
        // Forty repeats of "id," and a final "id" make 41 terms, over the 32 allowed.
        QTest::newRow("many order terms") << "order=" + QByteArray("id,").repeated(40) + "id" << 400 << "too many order terms: at most 32";
    }
    void largeFiltersAreRefusedNamingTheLimit()
    {
        QFETCH(QByteArray, query);
        QFETCH(int, status);
        QFETCH(QString, message);
        RawBackend backend;
        const auto user = backend.signUp("filter@example.org");
        const local::RawAnswer answer = backend.send("GET", "/rest/v1/user_notes?" + query, user.accessToken);
        QCOMPARE(answer.status, status);
        // An empty message marks the accepted row, which has no error to compare.
        if (!message.isEmpty())
            QCOMPARE(errorMessage(answer), message);
        QVERIFY(backend.alive());
    }

    // The server runs every statement on its one thread: a pattern that
    // backtracks over large rows of the caller's own is stopped when its
    // request's work is spent, and everyone else is served meanwhile.
    void oneReadsWorkIsBounded_data()
    {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QByteArray>("filter");
        const QByteArray text(200 * 1000, 'a');
        // 1 + 998 + 1 characters make exactly the 1,000 a like pattern may have, so the length
        // check lets it through. In a text of 200,000 a's, a simple matcher compares up to 998
        // letters at nearly every start before missing the "b": some 200 million comparisons.
        const QByteArray backtracking = "*" + QByteArray(998, 'a') + "b";
        const QByteArray note = "{\"id\":\"n\",\"user_id\":\"USER\",\"content\":\"" + text + "\"}";
        const QByteArray synced = "{\"collection\":\"notes\",\"id\":\"s\",\"user_id\":\"USER\",\"data\":{\"text\":\"" + text + "\"}}";
        QTest::newRow("like over notes") << QByteArray("user_notes") << note << "content=like." + backtracking;
        QTest::newRow("ilike over notes") << QByteArray("user_notes") << note << "content=ilike." + backtracking;
        QTest::newRow("like over a JSON column") << QByteArray("user_synced_rows") << synced << "data=like." + backtracking;
    }
    void oneReadsWorkIsBounded()
    {
        QFETCH(QByteArray, table);
        QFETCH(QByteArray, row);
        QFETCH(QByteArray, filter);
        local::LocalBackendOptions options;
        options.workPerRequest = 2'000'000;
        RawBackend backend(options);
        const auto user = backend.signUp("patterns@example.org");
        row.replace("USER", user.userId.toUtf8());
        QCOMPARE(backend.send("POST", "/rest/v1/" + table, user.accessToken, row).status, 201);

        const local::RawAnswer spent = backend.send("GET", "/rest/v1/" + table + "?select=id&" + filter, user.accessToken);
        QCOMPARE(spent.status, 503);
        QCOMPARE(errorMessage(spent), QStringLiteral("The request took more work than one request may"));
        // A pattern that matches at once reads the same rows within the budget.
        const local::RawAnswer cheap =
            backend.send("GET", "/rest/v1/" + table + "?select=id&" + filter.left(filter.indexOf('.') + 1) + "*aaa*",
                         user.accessToken);
        QCOMPARE(cheap.status, 200);
        QVERIFY(cheap.body.contains("\"id\""));
        // A sign-up by someone else has to succeed after the stopped read, which shows that the
        // spent budget belonged to that one request.
        QVERIFY(!backend.signUp("other@example.org").accessToken.isEmpty());
    }

    // What one account stores in a table is bounded, for inserts, upserts
    // and updates alike; a refused write changes nothing, and another
    // account stores as before.
    void anAccountsRowsAreBoundedPerTable()
    {
        local::LocalBackendOptions options;
        options.maxAccountTableBytes = 100 * 1000;
        RawBackend backend(options);
        const auto user = backend.signUp("hoarder@example.org");
        const auto other = backend.signUp("other@example.org");
        // The content alone is the given number of bytes; the id, user id and JSON syntax come on
        // top.
        auto note = [](const test::SignedUp &owner, const char *id, int bytes) {
            return "{\"id\":\"" + QByteArray(id) + "\",\"user_id\":\"" + owner.userId.toUtf8() + "\",\"content\":\"" +
                   QByteArray(bytes, 'x') + "\"}";
        };
        QCOMPARE(backend.send("POST", "/rest/v1/user_notes", user.accessToken, note(user, "a", 60 * 1000)).status, 201);
        // Each note fits alone, but two of 60,000 bytes would make 120,000 against the 100,000
        // allowed.
        const local::RawAnswer full = backend.send("POST", "/rest/v1/user_notes", user.accessToken, note(user, "b", 60 * 1000));
        QCOMPARE(full.status, 413);
        QCOMPARE(errorMessage(full), QStringLiteral("This account's user_notes hold more than 100000 bytes"));
        // Here a single existing row would outgrow the limit, so counting only new rows would miss
        // it.
        const local::RawAnswer grown = backend.send("PATCH", "/rest/v1/user_notes?id=eq.a", user.accessToken,
                                                    "{\"content\":\"" + QByteArray(120 * 1000, 'y') + "\"}");
        QCOMPARE(grown.status, 413);
        // Reading back tells a clean refusal from one that came after the write: the old x's are
        // still there and row "b" is not.
        const local::RawAnswer read = backend.send("GET", "/rest/v1/user_notes?select=id,content", user.accessToken);
        QCOMPARE(read.status, 200);
        QVERIFY(read.body.contains(QByteArray(60 * 1000, 'x')));
        QVERIFY(!read.body.contains("\"b\""));
        QCOMPARE(backend.send("POST", "/rest/v1/user_notes", other.accessToken, note(other, "c", 60 * 1000)).status, 201);
        // A smaller value in its place fits.
        QCOMPARE(backend.send("PATCH", "/rest/v1/user_notes?id=eq.a", user.accessToken, "{\"content\":\"short\"}").status, 204);
        // The insert refused earlier now succeeds, so the bound follows what is currently held and
        // not everything ever written.
        QCOMPARE(backend.send("POST", "/rest/v1/user_notes", user.accessToken, note(user, "b", 60 * 1000)).status, 201);
    }

    void testHooksKeepOnlyWhatIsBounded()
    {
        RawBackend backend;
        backend.server().setFunctionFixture("echo", local::Json{{"status", 200}, {"body", local::Json::object()}});
        const auto user = backend.signUp("hooks@example.org");
        QCOMPARE(backend.send("POST", "/functions/v1/missing", user.accessToken, "{\"a\":1}").status, 404);
        // A call to a name with no fixture must leave no record behind.
        QVERIFY(backend.server().lastFunctionRequest("missing").is_null());
        QCOMPARE(backend.send("POST", "/functions/v1/echo", user.accessToken, "{\"a\":1}").status, 200);
        QCOMPARE(backend.server().lastFunctionRequest("echo"), local::Json({{"a", 1}}));
        // The two quotes make the body 2 bytes longer than the most that is remembered. The call
        // is still answered, but the record keeps only the size, and it replaces the earlier small
        // body.
        const QByteArray big = "\"" + QByteArray(local::FunctionEndpoints::kMaxRememberedBody, 'x') + "\"";
        QCOMPARE(backend.send("POST", "/functions/v1/echo", user.accessToken, big).status, 200);
        QCOMPARE(backend.server().lastFunctionRequest("echo"), local::Json({{"omitted_bytes", big.size()}}));
    }
};

LECTORIO_TEST(HostileRequestsTest)
#include "hostile_requests_test.moc"
