/*
 * Checks FirstFrameGate: work runs at once while it is open, and otherwise waits until open has
 * been called as often as close. Waiting work is dropped if its context object is destroyed first.
 */
#include "support/test_registry.h"
#include "utils/first_frame_gate.h"

#include <QTest>

using namespace lectorio;

class FirstFrameGateTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void workWaitsForEveryStartsFirstFrame()
    {
        FirstFrameGate gate;
        QObject context;
        QStringList ran;
        gate.whenOpen(&context, [&] { ran << QStringLiteral("at once"); });
        QCOMPARE(ran, QStringList{QStringLiteral("at once")});

        gate.close();
        gate.close();
        gate.whenOpen(&context, [&] { ran << QStringLiteral("waited"); });
        auto *gone = new QObject;
        gate.whenOpen(gone, [&] { ran << QStringLiteral("for a closed screen"); });
        delete gone;
        gate.open();
        // Two closes were made, so the first open leaves one start outstanding and the gate shut.
        QVERIFY(!gate.isOpen());
        QCOMPARE(ran.size(), 1);
        gate.open();
        QVERIFY(gate.isOpen());
        QCOMPARE(ran, (QStringList{QStringLiteral("at once"), QStringLiteral("waited")}));

        // Each waiting piece runs once, and an open too many does not close it.
        gate.close();
        gate.open();
        gate.open();
        QVERIFY(gate.isOpen());
        QCOMPARE(ran.size(), 2);
    }
};

LECTORIO_TEST(FirstFrameGateTest)
#include "first_frame_gate_test.moc"
