/*
 * Checks that a loading ring asks for a square that holds its diameter plus its stroke, and that a
 * layout respects that size even in a window too small for it.
 */
#include "shared/widgets/status/loading_ring.h"
#include "support/test_registry.h"

#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;

class LoadingRingTest : public QObject {
    Q_OBJECT
private slots:
    void sizeHoldsTheRingAndItsStroke_data()
    {
        QTest::addColumn<double>("diameter");
        QTest::addColumn<double>("stroke");
        QTest::addColumn<int>("side");
        // The stroke straddles the circle, half of it outside on either side, so the side is
        // diameter + stroke, rounded up: 28 + 3 = 31, and 20 + 2.5 = 22.5 gives 23.
        QTest::newRow("default") << 28.0 << 3.0 << 31;
        QTest::newRow("button spinner") << 16.0 << 2.0 << 18;
        QTest::newRow("part pixel rounds up") << 20.0 << 2.5 << 23;
    }

    void sizeHoldsTheRingAndItsStroke()
    {
        QFETCH(double, diameter);
        QFETCH(double, stroke);
        QFETCH(int, side);
        LoadingRing ring(nullptr, diameter, stroke);
        QCOMPARE(ring.sizeHint(), QSize(side, side));
        QCOMPARE(ring.minimumSizeHint(), QSize(side, side));
    }

    void aLayoutGivesTheRingItsSize()
    {
        // A ring alone in a squeezed column still gets room for the whole arc.
        QWidget host;
        auto *column = new QVBoxLayout(&host);
        column->setContentsMargins(0, 0, 0, 0);
        auto *ring = new LoadingRing(&host);
        column->addWidget(ring);
        // Smaller than the ring on purpose: the layout's minimum size has to win over the 10
        // pixels asked for.
        host.resize(10, 10);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(ring->width() >= 31);
        QVERIFY(ring->height() >= 31);
    }
};

LECTORIO_TEST(LoadingRingTest)
#include "loading_ring_test.moc"
