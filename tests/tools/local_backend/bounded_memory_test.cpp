#include "raw_backend_fixture.h"
#include "storage_endpoints.h"
#include "support/test_registry.h"
#include "telemetry_functions.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QFloat16>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

using namespace lectorio;
using lectorio::test::RawBackend;

namespace {

constexpr qsizetype kLargeObjectBytes = 32 * 1024 * 1024;

QByteArray publicRead(const QString &name)
{
    return local::rawRequest("GET", "/storage/v1/object/public/bibles/" + name.toUtf8(), QString());
}

} // namespace

// What the local backend keeps for callers that do not play along stays
// bounded: answers nobody reads, function bodies, the public-read log.
class BoundedMemoryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void unreadAnswersShareABoundedBudget()
    {
        local::LocalBackendOptions options;
        options.limits.answerBudgetBytes = 80LL * 1024 * 1024;
        options.limits.requestTimeoutMs = 3000;
        // Here only the idle limit lets the silent clients go.
        options.limits.minReadBytesPerSecond = 0;
        RawBackend backend(options);
        backend.server().putObject("bibles", "large/a.bin", QByteArray(kLargeObjectBytes, 'a'), "application/octet-stream");
        backend.server().putObject("bibles", "large/b.bin", QByteArray(20 * 1024 * 1024, 'b'), "application/octet-stream");
        QCOMPARE(local::sendRaw(backend.port(), publicRead("large/b.bin")).status, 200);

        // Two silent clients hold 64 MB of answers; a third answer does not fit.
        std::vector<std::unique_ptr<QTcpSocket>> holding;
        for (int i = 0; i < 2; ++i) {
            auto socket = std::make_unique<QTcpSocket>();
            socket->setReadBufferSize(1);
            socket->connectToHost(QHostAddress::LocalHost, backend.port());
            socket->write(publicRead("large/a.bin"));
            holding.push_back(std::move(socket));
        }
        QTRY_COMPARE(backend.server().answerBytesHeld(), qint64(2 * kLargeObjectBytes));
        // A third waits for room, and is held nowhere while it waits.
        const QByteArray probe = publicRead("large/b.bin");
        local::sendRawAsync(backend.port(), probe, [](const local::RawAnswer &) {});
        QTRY_COMPARE(backend.server().answersWaiting(), 1);
        QCOMPARE(backend.server().answerBytesHeld(), qint64(2 * kLargeObjectBytes));
        QVERIFY(backend.alive());
        // Clients that never take their answers are let go at the deadline; the budget comes back.
        QTRY_COMPARE_WITH_TIMEOUT(local::sendRaw(backend.port(), probe).status, 200, 10000);
        const local::RawAnswer whole = local::sendRaw(backend.port(), publicRead("large/a.bin"));
        QCOMPARE(whole.status, 200);
        QCOMPARE(whole.body.size(), kLargeObjectBytes);
    }

    void oneAccountCannotStarveTheRest()
    {
        local::LocalBackendOptions options;
        options.limits.requestTimeoutMs = 5000;
        RawBackend backend(options);
        backend.server().registerBucket("files", false);
        backend.server().putObject("bibles", "large/b.bin", QByteArray(20 * 1024 * 1024, 'b'), "application/octet-stream");
        const auto hoarder = backend.signUp("hoarder@example.org");
        const QByteArray recording = "/storage/v1/object/files/recording.bin";
        QCOMPARE(backend.send("POST", recording, hoarder.accessToken, QByteArray(kLargeObjectBytes, 'r')).status, 200);

        // The account reads its recording and takes nothing; a second read of its own does not fit its share.
        QTcpSocket silent;
        silent.setReadBufferSize(1);
        silent.connectToHost(QHostAddress::LocalHost, backend.port());
        silent.write(local::rawRequest("GET", recording, options.publishableKey, hoarder.accessToken));
        QTRY_COMPARE(backend.server().answerBytesHeld(), qint64(kLargeObjectBytes));
        QCOMPARE(backend.send("GET", recording, hoarder.accessToken).status, 503);
        // Everyone else is served: a sign-up and a large public read.
        QVERIFY(!backend.signUp("other@example.org").accessToken.isEmpty());
        const local::RawAnswer other = local::sendRaw(backend.port(), publicRead("large/b.bin"));
        QCOMPARE(other.status, 200);
        QCOMPARE(other.body.size(), 20 * 1024 * 1024);
    }

    void slowReadersMakeRoomForOthersLargeAnswers()
    {
        constexpr qsizetype kMiB = 1024 * 1024;
        local::LocalBackendOptions options;
        options.limits.answerBudgetBytes = 12 * kMiB;
        options.limits.smallAnswerReserveBytes = 2 * kMiB;
        options.limits.answerShareBytes = 6 * kMiB;
        // Far beyond the test: only falling behind the read rate lets a reader go.
        options.limits.requestTimeoutMs = 120000;
        options.limits.transferGraceMs = 0;
        options.limits.minReadBytesPerSecond = 64 * kMiB;
        RawBackend backend(options);
        backend.server().registerBucket("files", false);
        backend.server().putObject("bibles", "large/commentary.bin", QByteArray(2 * kMiB, 'c'), "application/octet-stream");
        backend.server().putObject("bibles", "large/hymn.mp3", QByteArray(3 * kMiB, 'h'), "audio/mpeg");

        // Two free accounts each read a recording of their own and take
        // nothing: together they hold all the room large answers have.
        std::vector<std::unique_ptr<QTcpSocket>> holding;
        for (const char *owner : {"first", "second"}) {
            const auto user = backend.signUp(QString::fromLatin1(owner) + "@example.org");
            const QByteArray recording = "/storage/v1/object/files/" + QByteArray(owner) + ".bin";
            QCOMPARE(backend.send("POST", recording, user.accessToken, QByteArray(5 * kMiB, 'r')).status, 200);
            auto socket = std::make_unique<QTcpSocket>();
            socket->setReadBufferSize(1);
            socket->connectToHost(QHostAddress::LocalHost, backend.port());
            socket->write(local::rawRequest("GET", recording, options.publishableKey, user.accessToken));
            holding.push_back(std::move(socket));
        }
        QTRY_COMPARE(backend.server().answerBytesHeld(), qint64(10 * kMiB));

        // Everyone else's commentary and hymn are served in full: the reader
        // held longest makes room for both, and no other is let go.
        std::vector<local::RawAnswer> answers;
        for (const char *name : {"large/commentary.bin", "large/hymn.mp3"})
            local::sendRawAsync(backend.port(), publicRead(QString::fromLatin1(name)),
                                [&answers](const local::RawAnswer &answer) { answers.push_back(answer); });
        QTRY_COMPARE(answers.size(), size_t(2));
        for (const local::RawAnswer &answer : answers) {
            QCOMPARE(answer.status, 200);
            QVERIFY(answer.body == QByteArray(2 * kMiB, 'c') || answer.body == QByteArray(3 * kMiB, 'h'));
        }
        QTRY_COMPARE(backend.server().openConnections(), 1);
        QCOMPARE(backend.server().answerBytesHeld(), qint64(5 * kMiB));
    }

    void aSlowReaderIsLetGoAtTheIdleLimit()
    {
        local::LocalBackendOptions options;
        options.limits.requestTimeoutMs = 2000;
        options.limits.outputWindowBytes = 8 * 1024 * 1024;
        RawBackend backend(options);
        // More than the kernel's buffers on both ends take.
        constexpr qsizetype kBytes = kLargeObjectBytes;
        backend.server().putObject("bibles", "large/s.bin", QByteArray(kBytes, 's'), "application/octet-stream");
        // About a MiB a second: a reader that never stops, slower than a window per idle limit.
        QTcpSocket trickling;
        trickling.setReadBufferSize(256 * 1024);
        trickling.connectToHost(QHostAddress::LocalHost, backend.port());
        trickling.write(publicRead("large/s.bin"));
        qint64 read = 0;
        QTimer pace;
        pace.setInterval(100);
        QObject::connect(&pace, &QTimer::timeout, &trickling, [&] { read += trickling.read(128 * 1024).size(); });
        pace.start();
        QTRY_COMPARE(backend.server().answerBytesHeld(), qint64(kBytes));
        // The server lets it go, though what the kernel holds still reaches the client.
        QTRY_COMPARE_WITH_TIMEOUT(backend.server().openConnections(), 0, 10000);
        QCOMPARE(backend.server().answerBytesHeld(), qint64(0));
        QVERIFY2(read < kBytes / 2, qPrintable(QString::number(read)));
        QVERIFY(backend.alive());
    }

    void functionBodiesKeepARecentWindow()
    {
        auto functions = std::make_shared<local::TelemetryFunctions>();
        const QString name = QStringLiteral("record_feature_activity");
        const std::string blob(30000, 'x');
        for (int i = 0; i < 1000; ++i)
            (void)functions->_answer(name, local::Json{{"p_device_id", "d" + std::to_string(i)}, {"p_day", "2026-12-16"}, {"blob", blob}});
        const QList<local::Json> kept = functions->accepted(name);
        QVERIFY(!kept.isEmpty());
        QVERIFY(kept.size() <= local::TelemetryFunctions::kKeptCalls);
        qsizetype bytes = 0;
        for (const local::Json &params : kept)
            bytes += qsizetype(params.dump().size());
        QVERIFY(bytes <= local::TelemetryFunctions::kKeptBytes);
        QCOMPARE(kept.last()["p_device_id"], local::Json("d999"));
        QCOMPARE(functions->callCount(name), 1000);

        for (int i = 0; i < local::TelemetryFunctions::kKeptKeys + 10; ++i)
            (void)functions->_answer(name, local::Json{{"p_device_id", "k" + std::to_string(i)}, {"p_day", "2026-12-16"}});
        QVERIFY(functions->latest(name, QStringLiteral("d999"), QStringLiteral("2026-12-16")).is_null());
        QVERIFY(functions->latest(name, QStringLiteral("k0"), QStringLiteral("2026-12-16")).is_null());
        const QString last = QStringLiteral("k%1").arg(local::TelemetryFunctions::kKeptKeys + 9);
        QCOMPARE(functions->latest(name, last, QStringLiteral("2026-12-16"))["p_device_id"], local::Json(last.toStdString()));
    }

    void thePublicReadLogIsBoundedByItsNames()
    {
        RawBackend backend;
        QString last;
        for (int i = 0; i < 100; ++i) {
            last = QStringLiteral("%1-").arg(i) + QString(30000, QLatin1Char('n'));
            QVERIFY(local::sendRaw(backend.port(), publicRead(last)).status >= 400);
        }
        const QStringList reads = backend.server().takePublicReads();
        QVERIFY(!reads.isEmpty());
        qsizetype chars = 0;
        for (const QString &read : reads)
            chars += read.size();
        QVERIFY2(chars <= local::StorageEndpoints::kMaxPublicReadCharsKept, qPrintable(QString::number(chars)));
        QCOMPARE(reads.last(), QStringLiteral("bibles/") + last);
    }
};

LECTORIO_TEST(BoundedMemoryTest)
#include "bounded_memory_test.moc"
