/*
 * Moves keyboard focus from a button outside a QScrollArea to a row inside it and checks that the
 * row comes into view. The one data-driven slot stacks a button, a scroll area with twenty rows
 * and a second button, then scrolls the area to the end far from the row that the key will reach.
 * One Tab or Shift+Tab must then leave that row focused and unclipped. The setup call for the tab
 * order runs once, ahead of the cases, which count on a single key press reaching a row directly.
 */
#include "shared/widgets/layout/scroll_area_focus.h"
#include "support/test_registry.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using namespace lectorio;

class ScrollAreaFocusTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { keepScrollRegionsOutOfTabOrder(); }

    // Tab coming into a scroll area from a control outside it, as from the rail to a page, shows
    // the control it reached, scrolled away as it was.
    void aControlReachedFromOutsideIsScrolledIntoView_data()
    {
        QTest::addColumn<bool>("back");
        QTest::newRow("Tab from above to the first") << false;
        QTest::newRow("Shift+Tab from below to the last") << true;
    }
    void aControlReachedFromOutsideIsScrolledIntoView()
    {
        QFETCH(bool, back);
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *above = new QPushButton(QStringLiteral("Above"));
        column->addWidget(above);
        auto *area = new QScrollArea;
        area->setWidgetResizable(true);
        // Twenty rows of 60 px need at least 1200 px, so in 200 px the first and the last row are
        // not in view together.
        area->setFixedHeight(200);
        auto *page = new QWidget;
        auto *rows = new QVBoxLayout(page);
        QList<QPushButton *> buttons;
        for (int i = 0; i < 20; ++i) {
            buttons.append(new QPushButton(QStringLiteral("Row %1").arg(i)));
            buttons.last()->setFixedHeight(60);
            rows->addWidget(buttons.last());
        }
        area->setWidget(page);
        column->addWidget(area);
        auto *below = new QPushButton(QStringLiteral("Below"));
        column->addWidget(below);
        // StrongFocus puts both outer buttons in the tab chain, whatever policy the platform's
        // style gives a push button.
        for (QPushButton *button : {above, below})
            button->setFocusPolicy(Qt::StrongFocus);
        window.resize(300, 400);
        window.show();
        window.activateWindow();
        // hasFocus() is true only in the active window, so the key must wait for activation.
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QScrollBar *bar = area->verticalScrollBar();
        // Going forward the bar stands at its maximum, which hides the first row; going back it
        // stands at its minimum, which hides the last.
        bar->setValue(back ? bar->minimum() : bar->maximum());
        QPushButton *from = back ? below : above;
        QPushButton *reached = back ? buttons.last() : buttons.first();
        from->setFocus(Qt::OtherFocusReason);
        // Were the row already in view, the final check would pass without any scrolling.
        QVERIFY(reached->visibleRegion().isEmpty());

        // Qt names Shift+Tab Key_Backtab and still reports the Shift modifier with it.
        QTest::keyClick(window.windowHandle(), back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY(reached->hasFocus());
        // The visible region is in the row's own coordinates, so its bounds equal rect() when the
        // viewport clips no edge.
        QCOMPARE(reached->visibleRegion().boundingRect(), reached->rect());
    }
};

LECTORIO_TEST(ScrollAreaFocusTest)
#include "scroll_area_focus_test.moc"
