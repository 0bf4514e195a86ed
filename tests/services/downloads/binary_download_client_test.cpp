/*
 * Exercises BinaryDownloadClient against local servers that refuse, stall, drip, redirect or
 * flood, and checks its pool of concurrent tasks with plain timers. The time limits are static
 * state of the client: they are shortened before a test and put back to the defaults after it, and
 * a test that needs other limits sets them first thing in its body. Downloads to a file are judged
 * by three things: the error, the untouched destination and the absence of a leftover .part file.
 */
#include "services/downloads/binary_download_client.h"
#include "support/file_bytes.h"
#include "support/flooding_http_server.h"
#include "support/loopback_http_server.h"
#include "support/resident_memory.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QFile>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Notes its value before the first suspension, so the list shows the order of starting even when
// tasks finish in another order. The shared pointer is held by the coroutine, which keeps the list
// alive across the sleep.
QCoro::Task<int> valueAfter(std::chrono::milliseconds delay, int value, std::shared_ptr<QList<int>> started)
{
    started->push_back(value);
    co_await sleepFor(delay);
    co_return value;
}

// The co_await makes this a coroutine, so the exception reaches whoever awaits the task and is not
// thrown at the call.
QCoro::Task<int> failAfter(std::chrono::milliseconds delay)
{
    co_await sleepFor(delay);
    throw std::runtime_error("task failed");
}

// The address is taken by value, because the coroutine still needs it after suspending. The reply
// stays owned here while its length is looked up.
QCoro::Task<qint64> lengthOf(QString url, std::optional<qint64> fallback)
{
    ReplyPtr reply = co_await BinaryDownloadClient::openResponse(url);
    co_return BinaryDownloadClient::expectedLength(*reply, fallback);
}

// 1 MiB, or 1048576 bytes, for tests whose outcome should not hang on the size cap.
constexpr qint64 kAnySize = 1024 * 1024;

// Returns 0 if the task succeeds, which matches no HTTP status. Failures of another type are not
// caught and pass on to the test.
int statusOfFailure(QCoro::Task<QByteArray> task)
{
    try {
        runToEnd(std::move(task));
    } catch (const HttpStatusException &error) {
        return error.status();
    }
    return 0;
}

} // namespace

class BinaryDownloadClientTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. The first limit is for the
    // response head and the second for silence in the body; 300 ms keeps the stall tests quick.
    void init() { BinaryDownloadClient::setTimeLimits({5000ms, 300ms}); }
    void cleanup() { BinaryDownloadClient::setTimeLimits({}); }

    void pooledResultsKeepTaskOrder()
    {
        auto started = std::make_shared<QList<int>>();
        QList<std::function<QCoro::Task<int>()>> tasks;
        // The delays run 50, 40, 30, 20 and 10 ms, so with two at a time task 1 finishes before
        // task 0. Results collected in order of completion would come out wrong.
        for (int i = 0; i < 5; ++i)
            tasks.push_back([i, started] { return valueAfter(std::chrono::milliseconds(50 - i * 10), i, started); });
        const QList<int> results = runToEnd(BinaryDownloadClient::runPooled(tasks, 2));
        QCOMPARE(results, (QList<int>{0, 1, 2, 3, 4}));
        // Tasks are also taken from the list in order, whichever worker becomes free.
        QCOMPARE(*started, (QList<int>{0, 1, 2, 3, 4}));
    }

    void pooledRunOfNothingStartsNothing()
    {
        // The result type is spelled out because an empty list gives the compiler nothing to
        // deduce it from.
        QCOMPARE(runToEnd(BinaryDownloadClient::runPooled<int>({})), QList<int>{});
    }

    void pooledRunStartsAtMostItsConcurrency()
    {
        auto started = std::make_shared<QList<int>>();
        QList<std::function<QCoro::Task<int>()>> tasks;
        for (int i = 0; i < 3; ++i)
            tasks.push_back([i, started] { return valueAfter(30ms, i, started); });
        // All three start before any finishes: three workers for three tasks.
        runToEnd(BinaryDownloadClient::runPooled(tasks, 6));
        // A count of exactly three also shows that allowing more workers than tasks runs none of
        // them twice.
        QCOMPARE(started->size(), 3);
    }

    void pooledFailureEndsRunAfterOthersFinish()
    {
        auto started = std::make_shared<QList<int>>();
        QList<std::function<QCoro::Task<int>()>> tasks;
        // Fails at about 5 ms, while task 1 is still asleep and tasks 2 and 3 have not started.
        tasks.push_back([] { return failAfter(5ms); });
        for (int i = 1; i < 4; ++i)
            tasks.push_back([i, started] { return valueAfter(20ms, i, started); });
        QCOMPARE(failureTextOf(BinaryDownloadClient::runPooled(tasks, 2)), QStringLiteral("task failed"));
        // A failure does not cancel the rest: the remaining tasks still start, and the error is
        // reported once they are done.
        QCOMPARE(*started, (QList<int>{1, 2, 3}));
    }

    // The expected count is one first request plus the retries actually used: a 503 with one retry
    // makes 2, while a 404 stays at 1 although a retry was allowed.
    void downloadRetriesOnlyServerErrors_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("retries");
        QTest::addColumn<int>("requests");
        QTest::newRow("404 is final") << 404 << 1 << 1;
        QTest::newRow("503 retried once") << 503 << 1 << 2;
        QTest::newRow("503 without retries") << 503 << 0 << 1;
    }

    void downloadRetriesOnlyServerErrors()
    {
        QFETCH(int, status);
        QFETCH(int, retries);
        QFETCH(int, requests);
        LoopbackHttpServer server([status](const HttpRequest &) { return HttpAnswer{status, "refused"}; });
        QTemporaryDir dir;
        // The folders a and b do not exist in the new directory.
        const QString target = dir.filePath("a/b/file.bin");
        // Stays 0 if the download wrongly succeeds, so the comparison with the status fails.
        int failedWith = 0;
        try {
            runToEnd(BinaryDownloadClient::download(server.url("/f"), target, kAnySize, retries));
        } catch (const HttpStatusException &error) {
            failedWith = error.status();
        }
        QCOMPARE(failedWith, status);
        QCOMPARE(server.countFor("/f"), requests);
        QVERIFY(!QFile::exists(target));
        QVERIFY(!QFile::exists(target + ".part"));
    }

    void downloadReplacesExistingFile()
    {
        LoopbackHttpServer server([](const HttpRequest &) { return HttpAnswer{200, "new content"}; });
        QTemporaryDir dir;
        const QString target = dir.filePath("nested/file.json");
        // The folder has to exist already in this test, so that an old file can be placed where
        // the download will go.
        QDir().mkpath(dir.filePath("nested"));
        QVERIFY(writeFileBytes(target, "old"));
        // The result is the number of bytes written: "new content" has 11.
        QCOMPARE(runToEnd(BinaryDownloadClient::download(server.url("/f"), target, kAnySize)), qint64(11));
        QCOMPARE(readFileBytes(target), QByteArray("new content"));
        QVERIFY(!QFile::exists(target + ".part"));
    }

    // A body past its cap is stopped there, never retried, and replaces nothing.
    void downloadStopsAtItsCap_data()
    {
        QTest::addColumn<HttpAnswer>("answer");
        QTest::addColumn<bool>("kept");
        // One byte over the cap of 1000, with the length announced in the head.
        QTest::newRow("announced past the cap") << HttpAnswer{200, QByteArray(1001, 'a')} << false;
        // The first byte is followed by pieces of 4096 without end, so the cap can be noticed only
        // by counting what arrives.
        QTest::newRow("growing past it without a length")
            << HttpAnswer{.status = 200, .body = "x", .endless = QByteArray(4096, 'b')} << false;
        // The cap is inclusive: exactly 1000 bytes are accepted.
        QTest::newRow("the cap itself") << HttpAnswer{200, QByteArray(1000, 'c')} << true;
        HttpAnswer unannounced{200, QByteArray(1000, 'd')};
        // The same 1000 bytes with no length announced, so reaching the cap must not be mistaken
        // for passing it.
        unannounced.withoutLength = true;
        QTest::newRow("the cap itself without a length") << unannounced << true;
    }
    void downloadStopsAtItsCap()
    {
        QFETCH(HttpAnswer, answer);
        QFETCH(bool, kept);
        LoopbackHttpServer server([answer](const HttpRequest &) { return answer; });
        QTemporaryDir dir;
        const QString target = dir.filePath("file.bin");
        // An earlier file is in place for all rows, so a refused download can be seen to leave it
        // alone and an accepted one to replace it.
        QVERIFY(writeFileBytes(target, "keep me"));
        if (kept) {
            QCOMPARE(runToEnd(BinaryDownloadClient::download(server.url("/f"), target, 1000)), qint64(1000));
            QCOMPARE(readFileBytes(target), answer.body);
        } else {
            // Three retries are allowed here, which makes the single request counted below
            // meaningful: a body that is too large is final.
            QCOMPARE(failureTextOf(BinaryDownloadClient::download(server.url("/f"), target, 1000, 3)),
                     QStringLiteral("Download too large: more than 1000 bytes"));
            QCOMPARE(readFileBytes(target), QByteArray("keep me"));
            // Not asked again. (A body ended by the close alone may be asked
            // twice by Qt's own transport under load, so only refusals count.)
            QCOMPARE(server.countFor("/f"), 1);
        }
        QVERIFY(!QFile::exists(target + ".part"));
    }

    void stalledBodyLeavesNoPartAndKeepsDestination()
    {
        LoopbackHttpServer server([](const HttpRequest &) {
            HttpAnswer answer{200, QByteArray(4096, 'x')};
            // The server sends 100 of the 4096 bytes and then falls silent, so the stall limit of
            // 300 ms from init ends the download.
            answer.stallAfter = 100;
            return answer;
        });
        QTemporaryDir dir;
        const QString target = dir.filePath("file.bin");
        QVERIFY(writeFileBytes(target, "keep me"));
        QCOMPARE(failureTextOf(BinaryDownloadClient::download(server.url("/f"), target, kAnySize, 0)),
                 QStringLiteral("Download stalled"));
        // The bytes that did arrive must not have touched the destination, which is replaced by a
        // finished download alone.
        QCOMPARE(readFileBytes(target), QByteArray("keep me"));
        QVERIFY(!QFile::exists(target + ".part"));
    }

    void readBytesGivesWholeBodyAndReportsActivity()
    {
        const QByteArray body(300000, 'b');
        LoopbackHttpServer server([body](const HttpRequest &) { return HttpAnswer{200, body}; });
        int activity = 0;
        const QByteArray read = runToEnd(BinaryDownloadClient::readBytes(server.url("/big"), [&] { ++activity; }));
        QCOMPARE(read, body);
        // How many times the callback runs depends on how the network splits the 300000 bytes, so
        // the test asks for at least one call.
        QVERIFY(activity >= 1);
    }

    void readBytesOf404ThrowsStatusWithoutActivity()
    {
        LoopbackHttpServer server([](const HttpRequest &) { return HttpAnswer{404, "missing"}; });
        int activity = 0;
        QCOMPARE(statusOfFailure(BinaryDownloadClient::readBytes(server.url("/x"), [&] { ++activity; })), 404);
        // The body of a refusal is not progress, so the callback must stay silent although the
        // server did send some bytes.
        QCOMPARE(activity, 0);
        QCOMPARE(QString::fromUtf8(HttpStatusException(404).what()), QStringLiteral("HTTP 404"));
    }

    // A refusal whose body has no end is read for its message only: the call
    // fails with the status and lets the connection go, the server little past
    // where the client stopped.
    void aRefusalsEndlessBodyIsReadOnlyForItsMessage_data()
    {
        QTest::addColumn<bool>("toAFile");
        QTest::newRow("a read") << false;
        QTest::newRow("a download to a file") << true;
    }
    void aRefusalsEndlessBodyIsReadOnlyForItsMessage()
    {
        QFETCH(bool, toAFile);
        // The body is 256 MiB in chunked framing, so no length in the head warns the client of its
        // size.
        FloodingHttpServer server(
            FloodAnswer{.status = 500, .bodyBytes = 256LL * 1024 * 1024, .framing = FloodAnswer::Framing::chunked});
        QTemporaryDir dir;
        const QString target = dir.filePath("file.bin");
        int status = 0;
        try {
            if (toAFile)
                runToEnd(BinaryDownloadClient::download(server.url(), target, kAnySize, 0));
            else
                runToEnd(BinaryDownloadClient::readBytes(server.url()));
        } catch (const HttpStatusException &error) {
            status = error.status();
        }
        QCOMPARE(status, 500);
        // The server learns of the closed connection a little later than the client fails, so this
        // waits and does not check just once.
        QTRY_COMPARE(server.connectionsEnded(), 1);
        // The server can be ahead of the client by whatever the buffers between them hold. The
        // bound of 16 MiB leaves room for that and is still a sixteenth of the full body.
        QVERIFY2(server.bodyBytesSent() < 16 * 1024 * 1024, qPrintable(QString::number(server.bodyBytesSent())));
        QVERIFY(!QFile::exists(target) && !QFile::exists(target + ".part"));
    }

    // A body that never falls silent for the stall limit but comes far slower
    // than the least rate a download may keep (here 4 KB/s after 200 ms): it
    // fails long before its end, about 5 s away, and replaces nothing.
    void aBodyTooSlowForItsSizeFailsAtItsDeadline_data()
    {
        QTest::addColumn<bool>("toAFile");
        QTest::newRow("a read") << false;
        QTest::newRow("a download to a file") << true;
    }
    void aBodyTooSlowForItsSizeFailsAtItsDeadline()
    {
        QFETCH(bool, toAFile);
        // Replaces the limits from init for this test: the stall limit stays at 300 ms, and a
        // least rate that applies after the grace time is added.
        BinaryDownloadClient::setTimeLimits(
            {.responseHead = 5000ms, .stall = 300ms, .grace = 200ms, .leastBytesPerSecond = 4096});
        LoopbackHttpServer server([](const HttpRequest &) {
            HttpAnswer answer{200, QByteArray(2000, 'x')};
            // 8 bytes every 20 ms is 400 bytes a second, about a tenth of the 4096 required. The
            // 2000 bytes would take 250 pieces, or 5 s, and the gaps stay far below the stall
            // limit.
            answer.drip = 20ms;
            answer.dripBytes = 8;
            return answer;
        });
        QTemporaryDir dir;
        const QString target = dir.filePath("file.bin");
        QVERIFY(writeFileBytes(target, "keep me"));
        // Yields the text of the error, or an empty string if the transfer succeeds, so both cases
        // end in one comparison.
        const QString failure = [&]() -> QString {
            try {
                // The outer bound of 10 s is longer than the whole body needs, so a missing
                // deadline shows up as a wrong result and not as a hang.
                if (toAFile)
                    runWithin(BinaryDownloadClient::download(server.url("/f"), target, kAnySize, 0), 10s);
                else
                    runWithin(BinaryDownloadClient::readBytes(server.url("/f")), 10s);
            } catch (const std::exception &error) {
                return QString::fromUtf8(error.what());
            }
            return {};
        }();
        QCOMPARE(failure, QStringLiteral("Download too slow: under 4096 bytes a second"));
        QCOMPARE(readFileBytes(target), QByteArray("keep me"));
        QVERIFY(!QFile::exists(target + ".part"));
    }

    // A chain of redirects shares one limit to its answer's head.
    void redirectsShareOneLimitToTheHead()
    {
        // One hop takes 150 ms and fits easily, but the five redirects before the final answer add
        // up to 750 ms. The chain fails just because the 400 ms are not granted afresh at each
        // hop.
        BinaryDownloadClient::setTimeLimits({.responseHead = 400ms, .stall = 300ms});
        LoopbackHttpServer server([](const HttpRequest &request) {
            // The path carries the hop number: /0 leads to /1 and so on, and /5 would deliver the
            // body.
            const int hop = request.path.mid(1).toInt();
            HttpAnswer answer{
                .status = 302, .headers = {{"Location", "/" + QByteArray::number(hop + 1)}}, .delay = 150ms};
            if (hop == 5)
                answer = HttpAnswer{.body = "whole"};
            return answer;
        });
        QCOMPARE(failureTextOf(BinaryDownloadClient::readBytes(server.url("/0"))),
                 QStringLiteral("no response within 0.4 s"));
        // Answers arrive at about 150 and 300 ms, so the third request is still waiting when 400
        // ms are over and a fourth is never sent.
        QVERIFY2(server.requests().size() <= 3, qPrintable(QString::number(server.requests().size())));
    }

    void readBytesFailsWhenBodyStalls()
    {
        LoopbackHttpServer server([](const HttpRequest &) {
            HttpAnswer answer{200, QByteArray(1000, 'x')};
            // 10 of 1000 bytes arrive, so the body has begun and the limit at work is the one for
            // silence, not the one for the head.
            answer.stallAfter = 10;
            return answer;
        });
        QCOMPARE(failureTextOf(BinaryDownloadClient::readBytes(server.url("/s"))), QStringLiteral("Download stalled"));
    }

    void expectedLengthFallsBack()
    {
        LoopbackHttpServer server([](const HttpRequest &request) {
            HttpAnswer answer{200, "12345"};
            answer.withoutLength = request.path == "/nolength";
            return answer;
        });
        QCOMPARE(runToEnd(lengthOf(server.url("/length"), std::nullopt)), qint64(5));
        // With neither an announced length nor a fallback the result is -1, which stands for an
        // unknown length.
        QCOMPARE(runToEnd(lengthOf(server.url("/nolength"), std::nullopt)), qint64(-1));
        // The fallback counts just when the server gives no length.
        QCOMPARE(runToEnd(lengthOf(server.url("/nolength"), qint64(77))), qint64(77));
    }

    void existsAcceptsSuccessAndRedirects_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("exists");
        QTest::newRow("200") << 200 << true;
        QTest::newRow("301") << 301 << true;
        QTest::newRow("404") << 404 << false;
        QTest::newRow("500") << 500 << false;
    }

    void existsAcceptsSuccessAndRedirects()
    {
        QFETCH(int, status);
        QFETCH(bool, exists);
        LoopbackHttpServer server([status](const HttpRequest &) {
            HttpAnswer answer{status, {}};
            // The redirect target would be answered with 301 as well, so the expected true has to
            // come from the first answer and not from a page at the end.
            if (status == 301)
                answer.headers.push_back({"Location", "/elsewhere"});
            return answer;
        });
        QCOMPARE(runToEnd(BinaryDownloadClient::exists(server.url("/probe"))), exists);
        // value(0) gives a default request if none arrived, so the comparison fails cleanly
        // instead of reading past the end of the list.
        QCOMPARE(server.requests().value(0).method, QByteArray("HEAD"));
    }

    // A download follows where its address leads, never from https to plain
    // http; a redirect it may not follow is the answer.
    void readBytesFollowsRedirects_data()
    {
        QTest::addColumn<QByteArray>("location");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("a relative address") << QByteArray("/file") << QByteArray("whole");
        // The address points back to itself. The client has to give up at some point, and the
        // caller then gets the 302 as a failure.
        QTest::newRow("round and round") << QByteArray("/loop") << QByteArray();
        // A redirect with an empty Location cannot be followed either, so its own status is
        // reported.
        QTest::newRow("to no address") << QByteArray() << QByteArray();
    }
    void readBytesFollowsRedirects()
    {
        QFETCH(QByteArray, location);
        QFETCH(QByteArray, body);
        LoopbackHttpServer server([location](const HttpRequest &request) {
            if (request.path == QStringLiteral("/file"))
                return HttpAnswer{.body = "whole"};
            return HttpAnswer{.status = 302, .headers = {{"Location", location}}};
        });
        // A lambda, because a task is used up by running it; each branch below makes its own.
        const auto read = [&] { return BinaryDownloadClient::readBytes(server.url(QStringLiteral("/loop")), {}, kAnySize); };
        // An empty body column marks the rows where the redirect itself is the expected outcome.
        if (body.isEmpty()) {
            QCOMPARE(statusOfFailure(read()), 302);
            return;
        }
        QCOMPARE(runToEnd(read()), body);
    }

    void aRedirectFromHttpsToPlainHttpIsNotFollowed()
    {
        LoopbackHttpServer plain([](const HttpRequest &) { return HttpAnswer{.body = "whole"}; });
        // The plain server's port is known only once it runs, so the absolute address is built
        // here and copied into the other server's handler.
        const QByteArray location = plain.url(QStringLiteral("/file")).toLatin1();
        LoopbackHttpServer secure(LoopbackHttpServer::Transport::tls, [location](const HttpRequest &) {
            return HttpAnswer{.status = 302, .headers = {{"Location", location}}};
        });
        // Guards the premise: if the first server did not speak https, the test would say nothing
        // about leaving it.
        QVERIFY(secure.url(QString()).startsWith(QStringLiteral("https:")));
        QCOMPARE(statusOfFailure(BinaryDownloadClient::readBytes(secure.url(QStringLiteral("/a")), {}, kAnySize)), 302);
        // The status alone would not show whether the plain server had been contacted, so its
        // requests are counted too.
        QCOMPARE(plain.requests().size(), 0);
    }

    // The second read of one host is flooded on the connection the first left
    // open: it stops at its cap with the server little past it, however late
    // the network layer would have learnt its bound.
    void aFloodOnAKeptConnectionStopsAtTheCap()
    {
        constexpr qint64 kCap = 16 * 1024 * 1024;
        // The first answer on a connection is a short one and the next is the flood, in pieces of
        // 1 MiB, so the cap is reached after about 16 of them.
        FloodingHttpServer server(FloodAnswer{.piece = QByteArray(1024 * 1024, ' '),
                                              .framing = FloodAnswer::Framing::chunked,
                                              .shortAnswersBefore = 1});
        // How far the server gets ahead depends on timing, so the pair of reads is repeated to
        // give an unlucky order 24 chances to show.
        for (int attempt = 1; attempt <= 24; ++attempt) {
            QCOMPARE(runToEnd(BinaryDownloadClient::readBytes(server.url(), {}, kCap)), QByteArray("[]"));
            // The server's counter runs on over all attempts, so the flood of this attempt is
            // measured as a difference.
            const qint64 sentBefore = server.bodyBytesSent();
            // Created after the short read, so the growth it reports belongs to the flooded read.
            const ResidentPeak peak;
            QVERIFY(peak.wasReset());
            QVERIFY_THROWS_EXCEPTION(DownloadTooLarge, runToEnd(BinaryDownloadClient::readBytes(server.url(), {}, kCap)));
            const qint64 sent = server.bodyBytesSent() - sentBefore;
            // Allows 64 MiB on the wire for a cap of 16 MiB, since data already in buffers cannot
            // be called back.
            QVERIFY2(sent < 4 * kCap, qPrintable(QStringLiteral("%1 sent, attempt %2").arg(sent).arg(attempt)));
            // Memory has a wider bound of 256 MiB, which an unstopped flood would pass.
            QVERIFY2(peak.growth() < 16 * kCap, qPrintable(QString::number(peak.growth())));
        }
        // One connection per attempt proves both halves: the second read reused the one left open
        // by the first, and a flooded connection was dropped and not used again.
        QCOMPARE(server.connectionsOpened(), 24);
    }

    void existsOfClosedPortIsFalse()
    {
        // A connection that cannot be made gives false, just as a 404 does, and no exception
        // reaches the caller.
        QCOMPARE(runToEnd(BinaryDownloadClient::exists(QStringLiteral("http://127.0.0.1:1/none"))), false);
    }
};

LECTORIO_TEST(BinaryDownloadClientTest)
#include "binary_download_client_test.moc"
