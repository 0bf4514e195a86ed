/*
 * Reads a stored object over HTTP from a running local backend and checks how it answers Range
 * headers and HEAD requests. A table row gives the method and Range value to send, with the
 * status, body and headers to expect; readRange sends the request and copies the reply into a
 * RangeAnswer. Qt Test runs the slot once per row, so each row gets its own server, and the reads
 * counted at its end are its own.
 */
#include "local_backend.h"
#include "support/test_registry.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

using namespace lectorio;

namespace {

struct RangeAnswer {
    // Stays 0 when no HTTP answer came in time, which matches no expected status.
    int status = 0;
    QByteArray body;
    QByteArray contentRange;
    QByteArray contentLength;
    QByteArray acceptRanges;
};

RangeAnswer readRange(QNetworkAccessManager &network, const QUrl &url, const QByteArray &method, const QByteArray &range)
{
    QNetworkRequest request(url);
    // An empty range means the header is not sent, which is how the rows "whole" and "head" ask
    // for the entire object.
    if (!range.isEmpty())
        request.setRawHeader("Range", range);
    QNetworkReply *reply = network.sendCustomRequest(request, method);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!reply->isFinished())
        finished.wait(10'000);
    // The parts are copied out of the reply before it is given up for deletion, so the answer can
    // outlive it.
    RangeAnswer answer;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.body = reply->readAll();
    answer.contentRange = reply->rawHeader("Content-Range");
    answer.contentLength = reply->rawHeader("Content-Length");
    answer.acceptRanges = reply->rawHeader("Accept-Ranges");
    reply->deleteLater();
    return answer;
}

} // namespace

class LocalBackendRangesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storageReadsAnswerRanges_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("range");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentRange");
        QTest::addColumn<QByteArray>("contentLength");
        QTest::newRow("whole") << QByteArray("GET") << QByteArray() << 200 << QByteArray("0123456789") << QByteArray() << QByteArray("10");
        // The object is ten bytes long and each digit is its own offset, so a body can be read off
        // its range. Both ends are included: 0-3 is four bytes.
        QTest::newRow("first bytes") << QByteArray("GET") << QByteArray("bytes=0-3") << 206 << QByteArray("0123")
                                     << QByteArray("bytes 0-3/10") << QByteArray("4");
        QTest::newRow("open end") << QByteArray("GET") << QByteArray("bytes=4-") << 206 << QByteArray("456789")
                                  << QByteArray("bytes 4-9/10") << QByteArray("6");
        // A suffix counts back from the end: 10 - 3 = 7, so offsets 7 to 9 are sent.
        QTest::newRow("suffix") << QByteArray("GET") << QByteArray("bytes=-3") << 206 << QByteArray("789")
                                << QByteArray("bytes 7-9/10") << QByteArray("3");
        // The end is cut to the last offset, 9, leaving two bytes, and Content-Range names the
        // range sent, not the one asked for.
        QTest::newRow("end past the object") << QByteArray("GET") << QByteArray("bytes=8-99") << 206 << QByteArray("89")
                                             << QByteArray("bytes 8-9/10") << QByteArray("2");
        // Offset 20 lies past the last byte, so nothing can be sent and Content-Range gives only
        // the size, 10.
        QTest::newRow("outside") << QByteArray("GET") << QByteArray("bytes=20-") << 416 << QByteArray()
                                 << QByteArray("bytes */10") << QByteArray("0");
        // A list of ranges is answered as if no Range had been sent: status 200, all ten bytes and
        // no Content-Range.
        QTest::newRow("several ranges: whole") << QByteArray("GET") << QByteArray("bytes=0-1,4-5") << 200
                                               << QByteArray("0123456789") << QByteArray() << QByteArray("10");
        QTest::newRow("head") << QByteArray("HEAD") << QByteArray() << 200 << QByteArray() << QByteArray() << QByteArray("10");
        // HEAD carries the status and headers a GET would, so Content-Length is 4 for offsets 2 to
        // 5 although the body is empty.
        QTest::newRow("head of a range") << QByteArray("HEAD") << QByteArray("bytes=2-5") << 206 << QByteArray()
                                         << QByteArray("bytes 2-5/10") << QByteArray("4");
    }

    void storageReadsAnswerRanges()
    {
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, range);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentRange);
        QFETCH(QByteArray, contentLength);
        local::LocalBackend server;
        local::registerDefaultSchema(server);
        server.registerBucket(QStringLiteral("test-audio"), true);
        QVERIFY(server.start());
        server.putObject(QStringLiteral("test-audio"), QStringLiteral("clip.mp3"), "0123456789", QStringLiteral("audio/mpeg"));
        QNetworkAccessManager network;
        const QUrl url(server.url().toString() + QStringLiteral("/storage/v1/object/public/test-audio/clip.mp3"));
        const RangeAnswer answer = readRange(network, url, method, range);
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.body, body);
        QCOMPARE(answer.contentRange, contentRange);
        QCOMPARE(answer.contentLength, contentLength);
        // A 416 answer is not required to carry Accept-Ranges.
        if (status != 416)
            QCOMPARE(answer.acceptRanges, QByteArray("bytes"));
        // Only GETs count in the read log the tests look at; HEAD probes do not.
        QCOMPARE(server.takePublicReads().size(), method == "GET" ? 1 : 0);
    }

    void signedReadsAnswerHeadToo()
    {
        local::LocalBackend server;
        local::registerDefaultSchema(server);
        server.registerBucket(QStringLiteral("journal-audio"), false);
        QVERIFY(server.start());
        QNetworkAccessManager network;
        // The token is deliberately bad. Status 400 shows that the request got as far as being
        // checked; a method that is not allowed would be 405 in HTTP.
        const QUrl url(server.url().toString() + QStringLiteral("/storage/v1/object/sign/journal-audio/u/e.mp3?token=bad"));
        QCOMPARE(readRange(network, url, "HEAD", {}).status, 400); // checked like a GET, not refused as a method
    }
};

LECTORIO_TEST(LocalBackendRangesTest)
#include "local_backend_ranges_test.moc"
