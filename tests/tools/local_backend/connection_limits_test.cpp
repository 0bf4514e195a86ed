#include "raw_backend_fixture.h"
#include "support/test_registry.h"

#include <QTcpSocket>
#include <QTest>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <vector>

using namespace lectorio;
using lectorio::test::RawBackend;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Room for both ends of many loopback connections in this one process.
void raiseOpenFileLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// Takes every free descriptor of the process (under a lowered limit, so that
// it stays quick) until release() or the end of the scope.
class DescriptorsUsedUp {
public:
    DescriptorsUsedUp()
    {
        getrlimit(RLIMIT_NOFILE, &_limit);
        const int spare = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        rlimit lowered = _limit;
        lowered.rlim_cur = rlim_t(spare + 64);
        setrlimit(RLIMIT_NOFILE, &lowered);
        _taken.push_back(spare);
        for (int fd = ::fcntl(spare, F_DUPFD_CLOEXEC, 0); fd >= 0; fd = ::fcntl(spare, F_DUPFD_CLOEXEC, 0))
            _taken.push_back(fd);
    }
    ~DescriptorsUsedUp() { release(); }
    void release()
    {
        for (const int fd : _taken)
            ::close(fd);
        _taken.clear();
        setrlimit(RLIMIT_NOFILE, &_limit);
    }

private:
    rlimit _limit{};
    std::vector<int> _taken;
};

// Connections that send a request head and stop before its end.
std::vector<std::unique_ptr<QTcpSocket>> openStalled(quint16 port, int count, const QByteArray &start)
{
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    for (int i = 0; i < count; ++i) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QStringLiteral("127.0.0.1"), port);
        socket->write(start);
        sockets.push_back(std::move(socket));
    }
    return sockets;
}

constexpr qsizetype kMiB = 1024 * 1024;

// `connections` slots, none of which a deadline or a rate cuts within the test:
// bodies that stop coming and readers that take nothing stay.
local::LocalBackendOptions patientOptions(int connections)
{
    local::LocalBackendOptions options;
    options.limits.maxConnections = connections;
    options.limits.transferGraceMs = 120000;
    options.limits.requestTimeoutMs = 120000;
    options.limits.minReadBytesPerSecond = 0;
    return options;
}

} // namespace

class ConnectionLimitsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { raiseOpenFileLimit(); }

    void tricklingConnectionsAreClosedAtTheDeadline()
    {
        local::LocalBackendOptions options;
        options.limits.requestTimeoutMs = 1500;
        RawBackend backend(options);
        constexpr int kConnections = 300;
        const auto figures = local::runSlowConnections(backend.port(), kConnections, 100, 10000);
        QCOMPARE(figures.opened, kConnections);
        QCOMPARE(figures.closed, kConnections);
        QVERIFY2(figures.lastClosedAfterSeconds < 6.0, qPrintable(QString::number(figures.lastClosedAfterSeconds)));
        QVERIFY(backend.alive());
        QTRY_COMPARE(backend.server().openConnections(), 0);
    }

    // Slots held by requests that are not being answered yet (a whole head
    // whose body is still to come, a read waiting for answer room) make way
    // for a newcomer too, the oldest first.
    void aWaitingRequestMakesWayForANewcomer_data()
    {
        QTest::addColumn<bool>("waitingForRoom");
        QTest::newRow("whole heads waiting for their bodies") << false;
        QTest::newRow("reads waiting for answer room") << true;
    }
    void aWaitingRequestMakesWayForANewcomer()
    {
        QFETCH(bool, waitingForRoom);
        constexpr int kSlots = 20;
        local::LocalBackendOptions options = patientOptions(kSlots);
        // One large answer unread fills it: more than loopback buffers take in.
        options.limits.answerBudgetBytes = 32 * kMiB;
        options.limits.smallAnswerReserveBytes = kMiB;
        RawBackend backend(options);
        backend.server().putObject("bibles", "large/a.bin", QByteArray(24 * kMiB, 'a'), "application/octet-stream");
        const QByteArray start =
            waitingForRoom ? local::rawRequest("GET", "/storage/v1/object/public/bibles/large/a.bin", QString())
                           : QByteArray("POST /rest/v1/user_devices HTTP/1.1\r\nContent-Length: 100\r\n\r\n");
        std::vector<std::unique_ptr<QTcpSocket>> held;
        for (int i = 0; i < kSlots; ++i) {
            auto more = openStalled(backend.port(), 1, start);
            // The first reader takes nothing of its answer, so that it holds the room.
            if (waitingForRoom && i == 0)
                more.front()->setReadBufferSize(1);
            QTRY_COMPARE(backend.server().openConnections(), i + 1);
            if (waitingForRoom)
                QTRY_COMPARE(backend.server().answersWaiting(), i);
            held.push_back(std::move(more.front()));
        }
        QTRY_COMPARE(backend.server().connectionsWithoutHead(), 0);
        // The first of the reads holds the room; every later one waits for it.
        const size_t oldestWaiting = waitingForRoom ? 1 : 0;
        const local::RawAnswer served = backend.send("GET", "/rest/v1/confession_proof_index?limit=1");
        QVERIFY2(served.status == 200, qPrintable(QString::number(served.status)));
        QTRY_COMPARE(held[oldestWaiting]->state(), QAbstractSocket::UnconnectedState);
        for (size_t i = 0; i < held.size(); ++i)
            if (i != oldestWaiting)
                QCOMPARE(held[i]->state(), QAbstractSocket::ConnectedState);
        held.clear();
        QTRY_COMPARE(backend.server().openConnections(), 0);
        QVERIFY(backend.alive());
    }

    // Slots whose answers are going out are not taken from their readers:
    // with every slot answering, a newcomer is refused.
    void connectionsBeyondTheCapAreRefused()
    {
        constexpr int kSlots = 3;
        RawBackend backend(patientOptions(kSlots));
        // Larger than loopback buffers take in, so each answer stays going out.
        backend.server().putObject("bibles", "large/a.bin", QByteArray(16 * kMiB, 'a'), "application/octet-stream");
        auto answering = openStalled(backend.port(), kSlots,
                                     local::rawRequest("GET", "/storage/v1/object/public/bibles/large/a.bin", QString()));
        for (const auto &socket : answering)
            socket->setReadBufferSize(1);
        QTRY_COMPARE(backend.server().answerBytesHeld(), qint64(kSlots * 16 * kMiB));
        QCOMPARE(backend.server().openConnections(), kSlots);
        QCOMPARE(backend.send("GET", "/rest/v1/confession_proof_index?limit=1").status, 503);
        for (const auto &socket : answering)
            QCOMPARE(socket->state(), QAbstractSocket::ConnectedState);
        answering.clear();
        QTRY_COMPARE(backend.server().openConnections(), 0);
        QVERIFY(backend.alive());
    }

    void aHeadWaitedForLongestMakesWayForANewcomer_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("nothing sent") << QByteArray();
        QTest::newRow("part of a head") << QByteArray("GET /rest/v1/user_devices HTTP/1.1\r\n");
    }

    void aHeadWaitedForLongestMakesWayForANewcomer()
    {
        QFETCH(QByteArray, start);
        local::LocalBackendOptions options;
        options.limits.maxConnections = 20;
        RawBackend backend(options);
        // One client takes every slot with heads it never ends.
        std::vector<std::unique_ptr<QTcpSocket>> stalled;
        for (int i = 0; i < 20; ++i) {
            auto more = openStalled(backend.port(), 1, start);
            QTRY_COMPARE(backend.server().openConnections(), i + 1);
            stalled.push_back(std::move(more.front()));
        }
        // A newcomer is served: the one waiting longest for its head is let go for it, and only that one.
        for (size_t round = 0; round < 2; ++round) {
            QVERIFY(backend.alive());
            QTRY_COMPARE(stalled[round]->state(), QAbstractSocket::UnconnectedState);
            QCOMPARE(stalled[round + 1]->state(), QAbstractSocket::ConnectedState);
            QTRY_COMPARE(backend.server().openConnections(), 19);
            // The client takes the slot again.
            stalled.push_back(std::move(openStalled(backend.port(), 1, start).front()));
            QTRY_COMPARE(backend.server().openConnections(), 20);
        }
    }

    void unfinishedBodiesShareOneBudget()
    {
        local::LocalBackendOptions options;
        options.limits.bodyBudgetBytes = 1024 * 1024;
        options.limits.transferGraceMs = 120000;
        RawBackend backend(options);
        backend.server().registerBucket("files", false);
        const auto user = backend.signUp("budget@example.org");
        const QByteArray head = "POST /storage/v1/object/files/%1 HTTP/1.1\r\nHost: 127.0.0.1\r\napikey: " +
                                options.publishableKey.toUtf8() + "\r\nAuthorization: Bearer " + user.accessToken +
                                "\r\nContent-Length: 800000\r\n\r\n";
        auto first = openStalled(backend.port(), 1, QByteArray(head).replace("%1", "a.bin") + QByteArray(600000, 'a'));
        QTRY_COMPARE(backend.server().openConnections(), 1);
        // What has come of it is held against the budget, not what it announced.
        QTRY_COMPARE(backend.server().bodyBytesHeld(), qint64(600000));
        const QByteArray second = QByteArray(head).replace("%1", "b.bin") + QByteArray(800000, 'b');
        QCOMPARE(backend.sendBytes(second).status, 503);
        first.clear();
        QTRY_COMPARE(backend.server().openConnections(), 0);
        QCOMPARE(backend.sendBytes(second).status, 200);
    }

    void announcedBodiesHoldNothingUntilTheyCome()
    {
        local::LocalBackendOptions options;
        options.limits.bodyBudgetBytes = 1024 * 1024;
        options.limits.transferGraceMs = 120000;
        RawBackend backend(options);
        // Eight heads announce bodies that pass the budget together, and send none of them.
        auto announced =
            openStalled(backend.port(), 8,
                        "POST /rest/v1/user_devices HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 524288\r\n\r\n");
        QTRY_COMPARE(backend.server().openConnections(), 8);
        QCOMPARE(backend.server().bodyBytesHeld(), qint64(0));
        // Sign-ins and row pushes still get in.
        QVERIFY(!backend.signUp("in@example.org").accessToken.isEmpty());
        QCOMPARE(backend.server().openConnections(), 8);
    }

    void aBodyThatStopsComingIsCutAtTheMinimumRate_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("part");
        QTest::newRow("with a length") << QByteArray("Content-Length: 800000\r\n") << QByteArray(1000, 'a');
        QTest::newRow("chunked") << QByteArray("Transfer-Encoding: chunked\r\n") << "fffff\r\n" + QByteArray(1000, 'a');
    }

    void aBodyThatStopsComingIsCutAtTheMinimumRate()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, part);
        local::LocalBackendOptions options;
        // Far beyond the test: only the rate cuts it.
        options.limits.requestTimeoutMs = 120000;
        options.limits.transferGraceMs = 100;
        RawBackend backend(options);
        auto stalled = openStalled(backend.port(), 1,
                                   "POST /rest/v1/user_devices HTTP/1.1\r\nHost: 127.0.0.1\r\n" + head + "\r\n" + part);
        QByteArray answer;
        QObject::connect(stalled.front().get(), &QTcpSocket::readyRead, stalled.front().get(),
                         [&] { answer += stalled.front()->readAll(); });
        QTRY_VERIFY(answer.startsWith("HTTP/1.1 408"));
        QTRY_COMPARE(backend.server().openConnections(), 0);
        QCOMPARE(backend.server().bodyBytesHeld(), qint64(0));
    }

    void outOfDescriptorsPausesAcceptingUntilOneFrees()
    {
        RawBackend backend;
        QVERIFY(backend.alive());
        // The client's end is made while descriptors are still free.
        const int client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(client >= 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(backend.port());
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);

        DescriptorsUsedUp usedUp;
        QCOMPARE(::connect(client, reinterpret_cast<const sockaddr *>(&address), sizeof(address)), 0);
        // The waiting connection cannot be taken: the listener stops trying.
        QTRY_VERIFY(backend.server().isAcceptPaused());
        usedUp.release();

        QTcpSocket socket;
        QVERIFY(socket.setSocketDescriptor(client));
        socket.write(local::rawRequest("GET", "/rest/v1/user_notes", backend.server().options().publishableKey));
        QByteArray answer;
        QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [&] { answer += socket.readAll(); });
        QTRY_VERIFY(answer.startsWith("HTTP/1.1 401"));
        QVERIFY(!backend.server().isAcceptPaused());
        QVERIFY(backend.alive());
    }

    // The full figures (200 clients for 30 s, 1,000 trickling connections
    // against the 30 s limit) come from bench/local_backend_load_bench on the
    // optimised build; here they are scaled to the test budget.
    void manyClientsSignInAndReadWithoutAFailure()
    {
        local::LocalBackendOptions options;
        options.limits.requestTimeoutMs = 120000;
        RawBackend backend(options);
        // Password hashing under the sanitizer costs tens of times more.
        const int clients = kSanitized ? 10 : 200;
        const int durationMs = kSanitized ? 2000 : 10000;
        const auto figures = local::runSignInLoad(backend.port(), options.publishableKey, clients, durationMs);
        qInfo("sign-in load: %d clients, %d requests in %.1f s, slowest %.0f ms", figures.clients, figures.requests,
              figures.seconds, figures.slowestMs);
        // Each client signed up, then signed in and read at least once, and every answer came.
        QVERIFY(figures.requests >= clients * 3);
        QCOMPARE((figures.requests - clients) % 2, 0);
        QCOMPARE(figures.failed, 0);
        QVERIFY(backend.alive());
        QTRY_COMPARE(backend.server().openConnections(), 0);
    }
};

LECTORIO_TEST(ConnectionLimitsTest)
#include "connection_limits_test.moc"
