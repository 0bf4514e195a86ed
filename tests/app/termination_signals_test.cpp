#include "app/termination_signals.h"
#include "support/test_registry.h"

#include <QObject>
#include <QTest>

#include <csignal>

using namespace lectorio;

// A logout's SIGTERM, a closed terminal's SIGHUP and Ctrl+C's SIGINT each become one Quit on the
// event loop, instead of ending the process where it stands.
class TerminationSignalsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachSignalQuitsOnTheEventLoop_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
    }
    void eachSignalQuitsOnTheEventLoop()
    {
        QFETCH(int, signal);
        QObject context;
        int quits = 0;
        quitOnTerminationSignals(&context, [&quits] { ++quits; });
        QCOMPARE(::raise(signal), 0);
        // The handler only notes it: Quit runs once the event loop turns.
        QCOMPARE(quits, 0);
        QTRY_COMPARE(quits, 1);
    }
};

LECTORIO_TEST(TerminationSignalsTest)
#include "termination_signals_test.moc"
