/*
 * Lays four fixed-height rows into a column that pulls each row up over the one before it, hides
 * one of them, and checks the height the column asks for, the places of the rows and which row
 * lies on top.
 */
#include "shared/widgets/layout/overlapping_column_layout.h"
#include "support/test_registry.h"

#include <QTest>
#include <QWidget>

using namespace lectorio;

class OverlappingColumnLayoutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachRowReachesIntoTheNextAndTheLastKeepsItsRoom()
    {
        QWidget host;
        auto *layout = new OverlappingColumnLayout(26, &host);
        QList<QWidget *> rows;
        for (int height : {60, 500, 80, 70}) {
            auto *row = new QWidget(&host);
            row->setFixedHeight(height);
            layout->addWidget(row);
            rows.append(row);
        }
        // A hidden row takes no place.
        rows.takeAt(1)->hide();
        // 60 + 80 + 70 less two overlaps of 26 is 158. The tops fall at 0, 60 - 26 = 34 and 34 +
        // 80 - 26 = 88, and the last row ends at 88 + 70 = 158.
        QCOMPARE(layout->heightForWidth(300), 60 + 80 + 70 - 2 * 26);
        host.resize(300, layout->heightForWidth(300));
        layout->activate();
        QCOMPARE(rows[0]->geometry(), QRect(0, 0, 300, 60));
        QCOMPARE(rows[1]->geometry(), QRect(0, 34, 300, 80));
        QCOMPARE(rows[2]->geometry(), QRect(0, 88, 300, 70));
        QCOMPARE(rows[2]->geometry().bottom() + 1, host.height());
        // Later rows lie above the ones they reach over.
        QCOMPARE(host.childAt(10, 50), rows[1]);
    }
};

LECTORIO_TEST(OverlappingColumnLayoutTest)
#include "overlapping_column_layout_test.moc"
