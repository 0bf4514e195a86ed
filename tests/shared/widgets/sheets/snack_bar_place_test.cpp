// A snack bar over an open sheet or dialog keeps clear of its panel, whose
// controls (a Start or Save at its foot) the user still needs; with none open
// it stands at the window's foot.

#include "platform/motion_preference.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "support/test_registry.h"
#include "utils/async.h"

#include <QLabel>
#include <QPointer>
#include <QTest>

using namespace lectorio;

namespace {

const QString kReason =
    QStringLiteral("Couldn't reach the account server for the topic scan. Check your connection and try again.");

QWidget *contentOf(int height)
{
    auto *label = new QLabel(QStringLiteral("Scan with AI"));
    label->setFixedHeight(height);
    return label;
}

QCoro::Task<> awaitedSheet(QCoro::Task<std::optional<QVariant>> task) { co_await std::move(task); }

// The open surface's panel as drawn in the window; empty with none.
QRect panelIn(QWidget &window)
{
    if (auto *sheet = window.findChild<ModalSheet *>())
        return {sheet->panel()->mapTo(&window, QPoint(0, 0)), sheet->panel()->size()};
    if (auto *dialog = window.findChild<BarrierDialog *>())
        return {dialog->panel()->mapTo(&window, QPoint(0, 0)), dialog->panel()->size()};
    return {};
}

} // namespace

class SnackBarPlaceTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { MotionPreference::instance().setAnimationsDisabled(true); }
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    // content 0: nothing open; dialog: a centred dialog instead of a sheet.
    void theBarStandsClearOfTheOpenPanel_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("content");
        QTest::addColumn<bool>("dialog");
        QTest::newRow("nothing open") << QSize(1280, 800) << 0 << false;
        QTest::newRow("a tall sheet standing above the edge") << QSize(1280, 800) << 620 << false;
        QTest::newRow("a short sheet standing above the edge") << QSize(1280, 800) << 100 << false;
        QTest::newRow("a sheet as wide as the window") << QSize(420, 860) << 300 << false;
        QTest::newRow("a sheet at its tallest") << QSize(420, 600) << 2000 << false;
        QTest::newRow("a tall dialog") << QSize(800, 700) << 520 << true;
        QTest::newRow("a small dialog") << QSize(800, 600) << 120 << true;
    }
    void theBarStandsClearOfTheOpenPanel()
    {
        QFETCH(QSize, window);
        QFETCH(int, content);
        QFETCH(bool, dialog);
        QWidget host;
        host.resize(window);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        if (content > 0 && dialog)
            startDetached(awaitedSheet(showBarrierDialog(&host, [content](BarrierDialog &) { return contentOf(content); })));
        else if (content > 0)
            startDetached(awaitedSheet(showModalBottomSheet(&host, [content](ModalSheet &) { return contentOf(content); })));
        const QRect panel = panelIn(host);
        QCOMPARE(panel.isEmpty(), content == 0);

        SnackBar *bar = showSnackBarUntilDismissed(&host, kReason, {});
        QVERIFY(bar);
        const QRect drawn(bar->mapTo(&host, QPoint(0, 0)), bar->size());
        QVERIFY2(host.rect().contains(drawn), qPrintable(QStringLiteral("the bar at y %1 leaves the window").arg(drawn.top())));
        QVERIFY2(!drawn.intersects(panel), qPrintable(QStringLiteral("the bar at y %1-%2 covers the panel at y %3-%4")
                                                          .arg(drawn.top()).arg(drawn.bottom())
                                                          .arg(panel.top()).arg(panel.bottom())));
        // Where nothing is in its way, it stands at the foot.
        const int foot = host.height() - SnackBar::kMargin - bar->height();
        if (content == 0 || foot > panel.bottom())
            QCOMPARE(drawn.top(), foot);
        bar->dismiss();
        if (auto *sheet = host.findChild<ModalSheet *>())
            sheet->close();
        if (auto *open = host.findChild<BarrierDialog *>())
            open->close();
    }

    // Once the sheet has closed, the bar goes back to the foot of the window.
    void theBarReturnsToTheFootWhenTheSheetCloses()
    {
        QWidget host;
        host.resize(1280, 800);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        startDetached(awaitedSheet(showModalBottomSheet(&host, [](ModalSheet &) { return contentOf(620); })));
        const QPointer<ModalSheet> sheet = host.findChild<ModalSheet *>();
        QVERIFY(sheet);
        SnackBar *bar = showSnackBarUntilDismissed(&host, kReason, {});
        const int foot = host.height() - SnackBar::kMargin - bar->height();
        QVERIFY(bar->y() < foot);
        sheet->close();
        QTRY_VERIFY(!sheet || !sheet->isVisible());
        QCOMPARE(bar->y(), foot);
        bar->dismiss();
    }

    // A panel with no room left around it leaves the bar at the top of the
    // window, over the panel's head rather than its foot.
    void aPanelFillingTheWindowLeavesTheBarAtTheTop()
    {
        const QRect placed = snackBarPlace(QSize(420, 600), QSize(388, 56), 0, QRect(0, 10, 420, 590));
        QCOMPARE(placed, QRect(16, SnackBar::kMargin, 388, 56));
        // Without a panel, or clear of it, the foot.
        QCOMPARE(snackBarPlace(QSize(420, 600), QSize(388, 56), 0, QRect()), QRect(16, 528, 388, 56));
        QCOMPARE(snackBarPlace(QSize(420, 600), QSize(388, 56), 0, QRect(0, 100, 420, 200)), QRect(16, 528, 388, 56));
    }
};

LECTORIO_TEST(SnackBarPlaceTest)
#include "snack_bar_place_test.moc"
