#include "shared/desktop/share_layer.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

class ShareLayerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The composer's SHARE button sits at the window's foot: its menu opened
    // below it and hung half outside the window.
    void theMenuOpensWhereTheWindowHasRoom_data()
    {
        QTest::addColumn<QRect>("room");
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QPoint>("point");
        const QRect window(100, 100, 800, 600); // bottom 699; the menu is 120 by 60
        QTest::newRow("room below") << window << QRect(200, 300, 80, 30) << QPoint(200, 333);
        QTest::newRow("at the foot: above") << window << QRect(200, 650, 80, 30) << QPoint(200, 586);
        QTest::newRow("no room either way: below") << QRect(100, 100, 800, 90) << QRect(200, 120, 80, 30) << QPoint(200, 153);
        QTest::newRow("no room known: below") << QRect() << QRect(200, 650, 80, 30) << QPoint(200, 683);
    }
    void theMenuOpensWhereTheWindowHasRoom()
    {
        QFETCH(QRect, room);
        QFETCH(QRect, anchor);
        QFETCH(QPoint, point);
        QCOMPARE(shareMenuPoint(room, anchor, QSize(120, 60)), point);
    }
};

LECTORIO_TEST(ShareLayerTest)
#include "share_layer_test.moc"
