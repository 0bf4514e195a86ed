#include "shared/widgets/layout/hide_and_delete_later.h"
#include "support/queued_work.h"
#include "support/test_registry.h"

#include <QPointer>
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
};

LECTORIO_TEST(HideAndDeleteLaterTest)
#include "hide_and_delete_later_test.moc"
