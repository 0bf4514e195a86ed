#include "platform/motion_preference.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

QWidget *tallContent(int height)
{
    auto *label = new QLabel(QStringLiteral("Pick a font"));
    label->setFixedHeight(height);
    return label;
}

ModalSheet *openSheet(QWidget &window) { return window.findChild<ModalSheet *>(); }

} // namespace

class ModalSheetTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { MotionPreference::instance().setAnimationsDisabled(true); }
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void contentClosesWithAResult()
    {
        QWidget window;
        window.resize(800, 600);
        window.show();
        QTimer::singleShot(0, &window, [&window] {
            ModalSheet *sheet = openSheet(window);
            QVERIFY(sheet);
            QCOMPARE(sheet->panel()->width(), 640);
            QCOMPARE(sheet->panel()->height(), 200 + ModalSheet::kHandleArea);
            QCOMPARE(sheet->panel()->geometry().bottom(), 599);
            sheet->close(QVariant(QStringLiteral("Lora")));
        });
        const auto result = runWithin(
            showModalBottomSheet(&window, [](ModalSheet &) { return tallContent(200); }), 5s);
        QVERIFY(result);
        QCOMPARE(result->toString(), QStringLiteral("Lora"));
        QTRY_VERIFY(!openSheet(window));
    }

    void heightStopsAtTheCallersLimit()
    {
        QWidget window;
        window.resize(500, 600);
        window.show();
        QTimer::singleShot(0, &window, [&window] {
            ModalSheet *sheet = openSheet(window);
            QCOMPARE(sheet->panel()->width(), 500);
            QCOMPARE(sheet->panel()->height(), 300);
            sheet->close();
        });
        const auto result = runWithin(showModalBottomSheet(&window, [](ModalSheet &) { return tallContent(900); },
                                                           {.maxHeightFraction = 0.85, .maxHeight = 300}),
                                      5s);
        QVERIFY(!result);
    }

    void barrierAndEscapeDismiss_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("barrier tap") << false;
        QTest::newRow("escape") << true;
    }
    void barrierAndEscapeDismiss()
    {
        QFETCH(bool, escape);
        MotionPreference::instance().setAnimationsDisabled(false);
        QWidget window;
        window.resize(800, 600);
        window.show();
        QTimer::singleShot(50, &window, [&window, escape] {
            ModalSheet *sheet = openSheet(window);
            if (escape)
                QTest::keyClick(sheet, Qt::Key_Escape);
            else
                QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(400, 20));
        });
        const auto result = runWithin(showModalBottomSheet(&window, [](ModalSheet &) { return tallContent(120); }), 5s);
        QVERIFY(!result);
    }

    void tapOnThePanelKeepsItOpen()
    {
        QWidget window;
        window.resize(800, 600);
        window.show();
        QTimer::singleShot(0, &window, [&window] {
            ModalSheet *sheet = openSheet(window);
            QTest::mouseClick(sheet->panel(), Qt::LeftButton, {}, QPoint(300, 10));
            QVERIFY(openSheet(window)->isVisible());
            sheet->close(42);
        });
        const auto result = runWithin(showModalBottomSheet(&window, [](ModalSheet &) { return tallContent(120); }), 5s);
        QVERIFY(result);
        QCOMPARE(result->toInt(), 42);
    }

    void closingTheWindowAnswersTheCaller()
    {
        auto *window = new QWidget;
        window->resize(400, 400);
        window->show();
        QTimer::singleShot(0, window, [window] { delete window; });
        const auto result = runWithin(showModalBottomSheet(window, [](ModalSheet &) { return tallContent(80); }), 5s);
        QVERIFY(!result);
    }
};

LECTORIO_TEST(ModalSheetTest)
#include "modal_sheet_test.moc"
