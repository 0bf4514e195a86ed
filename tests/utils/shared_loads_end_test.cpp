#include "support/gate.h"
#include "support/program_idle.h"
#include "support/test_registry.h"
#include "utils/async.h"

#include <QSemaphore>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <memory>
#include <optional>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Kept in a waiting caller's steps: its end says those steps were let go.
struct Probe {
    explicit Probe(int *ended) : _ended(ended) {}
    ~Probe() { ++*_ended; }
    Probe(const Probe &) = delete;
    Probe &operator=(const Probe &) = delete;

private:
    int *_ended;
};

QCoro::Task<int> readBehind(Gate *gate, int value)
{
    co_await gate->passed();
    co_return value;
}

// A read done on a background thread, as the program's asset reads are.
QCoro::Task<int> readOnAThread(QSemaphore *release, int value)
{
    auto reading = QtConcurrent::run([release, value] {
        release->acquire();
        return value;
    });
    co_return co_await reading;
}

// Awaits each shared read in turn, the next one started once the one before has answered.
QCoro::Task<int> sumOfReadsInTurn(int count, QSemaphore *release)
{
    int sum = 0;
    for (int i = 1; i <= count; ++i) {
        const SharedTask<int> read(readOnAThread(release, i));
        sum += co_await read.get();
    }
    co_return sum;
}

QCoro::Task<> waitingCaller(QCoro::Task<int> load, int *ended, QString *got)
{
    const Probe probe(ended);
    try {
        *got = QString::number(co_await std::move(load));
    } catch (const LoadAbandoned &) {
        *got = QStringLiteral("given up");
    }
}

} // namespace

class SharedLoadsEndTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The program's end leaves no caller of a shared load suspended: what can
    // still finish does, what waits for what will not come is given up.
    void theEndLetsEveryWaitingCallerGo_data()
    {
        QTest::addColumn<QString>("read");
        QTest::addColumn<bool>("ownerGoesFirst");
        QTest::addColumn<QString>("answer");
        QTest::newRow("held, owner kept") << QStringLiteral("held") << false << QStringLiteral("given up");
        QTest::newRow("held, owner gone") << QStringLiteral("held") << true << QStringLiteral("given up");
        QTest::newRow("on a thread, done") << QStringLiteral("thread") << false << QStringLiteral("7");
        QTest::newRow("on a thread, owner gone") << QStringLiteral("thread") << true << QStringLiteral("7");
        QTest::newRow("reads in turn on a thread") << QStringLiteral("in turn") << false << QStringLiteral("6");
    }
    void theEndLetsEveryWaitingCallerGo()
    {
        QFETCH(QString, read);
        QFETCH(bool, ownerGoesFirst);
        QFETCH(QString, answer);
        Gate gate;
        QSemaphore release;
        int ended = 0;
        QString got;
        std::shared_ptr<SharedTask<int>> owner;
        if (read == QStringLiteral("in turn")) {
            owner = std::make_shared<SharedTask<int>>(sumOfReadsInTurn(3, &release));
        } else if (read == QStringLiteral("thread")) {
            owner = std::make_shared<SharedTask<int>>(readOnAThread(&release, 7));
        } else {
            owner = std::make_shared<SharedTask<int>>(readBehind(&gate, 7));
        }
        startDetached(waitingCaller(owner->get(), &ended, &got));
        QCOMPARE(ended, 0);
        QVERIFY(sharedLoadsUnderWay() > 0);
        if (ownerGoesFirst)
            owner.reset();
        // The threads' reads have what they need; the held read does not.
        release.release(3);

        endSharedLoads();

        QCOMPARE(got, answer);
        QCOMPARE(ended, 1);
        // A held read that ends after its callers were let go changes nothing.
        gate.open();
        drainQueuedWork();
        QCOMPARE(got, answer);
        QCOMPARE(sharedLoadsUnderWay(), 0);
    }

    // The wait a test makes before it ends sees a shared load under way, even when
    // no thread and no request is busy with it.
    void theIdleWaitSeesASharedLoadUnderWay()
    {
        Gate gate;
        int ended = 0;
        QString got;
        auto owner = std::make_shared<SharedTask<int>>(readBehind(&gate, 5));
        startDetached(waitingCaller(owner->get(), &ended, &got));
        QVERIFY(!nothingUnderWay());
        gate.open();
        QVERIFY(waitUntilIdle());
        QCOMPARE(got, QStringLiteral("5"));
        QCOMPARE(ended, 1);
    }
};

LECTORIO_TEST(SharedLoadsEndTest)
#include "shared_loads_end_test.moc"
