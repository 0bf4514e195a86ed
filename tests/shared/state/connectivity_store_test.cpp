/*
 * Runs ConnectivityStore against a scripted source placed in the shared ConnectivityService. The
 * source is installed before the store is constructed, so the store's first check reaches the
 * script; deliver() then plays the later changes. The checks follow the online flag and the number
 * of changed signals.
 */
#include "services/connectivity/connectivity_service.h"
#include "shared/state/connectivity_store.h"
#include "support/queued_work.h"
#include "support/scripted_connectivity_source.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

class ConnectivityStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The service is a singleton, so a source left in it would carry over into the next test.
    void cleanup() { ConnectivityService::instance().setSourceForTesting(nullptr); }

    void firstAnswerIsAppliedBeforeChangesAreFollowed()
    {
        auto source = std::make_shared<ScriptedConnectivitySource>(QList<ConnectionKind>{ConnectionKind::none});
        // The delay keeps the first answer pending while the wifi list below is delivered.
        source->answerDelay = std::chrono::milliseconds(30);
        ConnectivityService::instance().setSourceForTesting(source);
        ConnectivityStore store;
        QSignalSpy changed(&store, &ConnectivityStore::changed);
        // Online until the first answer, so nothing warns early; changes are
        // followed only once that answer is in.
        QVERIFY(store.isOnline());
        source->deliver({ConnectionKind::wifi});
        QVERIFY(store.isOnline());
        QCOMPARE(changed.size(), 0);
        QTRY_VERIFY(!store.isOnline());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(source->checks, 1);

        source->deliver({ConnectionKind::wifi});
        QVERIFY(store.isOnline());
        // Another list that is just as online notifies nothing.
        source->deliver({ConnectionKind::ethernet, ConnectionKind::mobile});
        source->deliver({ConnectionKind::ethernet, ConnectionKind::mobile});
        QCOMPARE(changed.size(), 2);
        // An empty list counts as offline, just like one holding none.
        source->deliver({});
        QVERIFY(!store.isOnline());
        QCOMPARE(changed.size(), 3);

        // After dispose() the store keeps its last value, here offline, whatever the source
        // delivers.
        store.dispose();
        source->deliver({ConnectionKind::wifi});
        QVERIFY(!store.isOnline());
    }

    void aFailingSourceCountsAsOnline()
    {
        auto source = std::make_shared<ScriptedConnectivitySource>();
        source->fails = true;
        ConnectivityService::instance().setSourceForTesting(source);
        ConnectivityStore store;
        QSignalSpy changed(&store, &ConnectivityStore::changed);
        QTRY_COMPARE(source->checks, 1);
        // The counter shows that the source was asked; draining the queue lets the failure reach
        // the store before it is examined.
        drainQueuedWork();
        QVERIFY(store.isOnline());
        QCOMPARE(changed.size(), 0);
        source->deliver({ConnectionKind::none});
        QVERIFY(!store.isOnline());
    }
};

LECTORIO_TEST(ConnectivityStoreTest)
#include "connectivity_store_test.moc"
