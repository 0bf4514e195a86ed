#include "shared/widgets/layout/hide_and_delete_later.h"
#include "support/queued_work.h"
#include "support/test_registry.h"

#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using namespace lectorio;
using namespace lectorio::test;

class HideAndDeleteLaterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The widget may be running the tap that replaced it: it stays alive and
    // parented, only hidden, until the event loop deletes it.
    void hiddenAtOnceDeletedLaterParentedUntilThen()
    {
        QWidget host;
        auto *layout = new QVBoxLayout(&host);
        QPointer<QWidget> old = new QWidget;
        layout->addWidget(old);
        host.show();

        hideAndDeleteLater(old);
        hideAndDeleteLater(nullptr);
        QVERIFY(old);
        QVERIFY(old->isHidden());
        QCOMPARE(old->parentWidget(), &host);
        QCOMPARE(layout->indexOf(old), 0);

        drainQueuedWork();
        QVERIFY(!old);
    }

    // A part replaced while it holds the keyboard focus lets the focus go:
    // Qt would hand it to the next control and scroll the page down to it.
    void aFocusedPartLeavesThePageWhereItWas()
    {
        QScrollArea page;
        page.resize(300, 200);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        auto *part = new QLineEdit;
        column->addWidget(part);
        column->addSpacing(600);
        auto *below = new QLineEdit;
        column->addWidget(below);
        page.setWidget(content);
        page.setWidgetResizable(true);
        page.show();
        QVERIFY(QTest::qWaitForWindowActive(&page));
        part->setFocus();
        QTRY_VERIFY(part->hasFocus());
        QCOMPARE(page.verticalScrollBar()->value(), 0);

        hideAndDeleteLater(part);
        drainQueuedWork();
        QCOMPARE(page.verticalScrollBar()->value(), 0);
        QVERIFY(!below->hasFocus());
    }
};

LECTORIO_TEST(HideAndDeleteLaterTest)
#include "hide_and_delete_later_test.moc"
