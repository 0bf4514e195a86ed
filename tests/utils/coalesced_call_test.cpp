/*
 * Checks that CoalescedCall folds the requests of one event-loop turn into a single run after it,
 * and that a queued run is dropped once its owner is gone. The work stays queued until
 * drainQueuedWork turns the loop.
 */
#include "support/queued_work.h"
#include "support/test_registry.h"
#include "utils/coalesced_call.h"

#include <QTest>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;

class CoalescedCallTest : public QObject {
    Q_OBJECT
private slots:
    void requestsOfOneTurnRunTheWorkOnceAfterIt()
    {
        QObject owner;
        int runs = 0;
        CoalescedCall call(&owner, [&] { ++runs; });
        call.request();
        call.request();
        QVERIFY(call.isQueued());
        QCOMPARE(runs, 0);
        drainQueuedWork();
        QCOMPARE(runs, 1);
        QVERIFY(!call.isQueued());

        // A request from inside the work is the next turn's.
        std::unique_ptr<CoalescedCall> again;
        again = std::make_unique<CoalescedCall>(&owner, [&] {
            // runs is 1 from the first part, so this work brings it to 2 and 3, asking again both
            // times, and stops at 4.
            if (++runs < 4)
                again->request();
        });
        again->request();
        drainQueuedWork();
        QCOMPARE(runs, 4);
    }

    void nothingRunsOnceTheOwnerIsGone()
    {
        auto owner = std::make_unique<QObject>();
        int runs = 0;
        auto call = std::make_unique<CoalescedCall>(owner.get(), [&] { ++runs; });
        call->request();
        owner.reset();
        call.reset();
        drainQueuedWork();
        QCOMPARE(runs, 0);
    }
};

LECTORIO_TEST(CoalescedCallTest)
#include "coalesced_call_test.moc"
