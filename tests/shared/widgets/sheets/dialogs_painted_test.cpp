// Every dialog and sheet of the kit comes in painted whole: once it has come
// in, what the window shows of it, with no pointer moved over it, is its own
// opaque ground and every label and button on it.

#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/app_review_thanks_dialog.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/sheets/option_sheet.h"
#include "shared/widgets/sheets/playback_speed_sheet.h"
#include "shared/widgets/sheets/top_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "support/inked_pixels.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/app_theme.h"
#include "utils/async.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QStyleHints>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A panel as the features build theirs: its ground filled from its palette,
// a title and two buttons.
QWidget *plainPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("PlainPanel"));
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, AppColors::surface());
    panel->setPalette(palette);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 20, 20, 12);
    column->addWidget(new KitText(QStringLiteral("Edit Topic"), {.font = kitFont(18, 700), .wrap = false}));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(new QPushButton(QStringLiteral("Cancel")));
    buttons->addWidget(new QPushButton(QStringLiteral("Save")));
    column->addLayout(buttons);
    return panel;
}

// Runs a surface's task to its end, its result left aside.
template <typename T> QCoro::Task<> awaited(QCoro::Task<T> task) { co_await std::move(task); }

// Opens one surface over the window and answers its panel once it is there.
using Opener = std::function<void(QWidget &window)>;
using PanelOf = std::function<QWidget *(QWidget &window)>;

QWidget *barrierPanel(QWidget &window)
{
    auto *dialog = window.findChild<BarrierDialog *>();
    return dialog && dialog->shown() >= 1.0 ? dialog->panel() : nullptr;
}

QWidget *sheetPanel(QWidget &window)
{
    auto *sheet = window.findChild<ModalSheet *>();
    return sheet ? sheet->panel() : nullptr;
}

QWidget *topSheetPanel(QWidget &window) { return window.findChild<QWidget *>(QStringLiteral("TopSheetContent")); }

// The panel has stopped moving: the same place over several turns of the event loop.
bool cameToRest(QWidget &window, const PanelOf &panelOf)
{
    QRect last;
    int still = 0;
    return QTest::qWaitFor(
        [&] {
            QWidget *panel = panelOf(window);
            if (!panel || !panel->isVisible())
                return false;
            const QRect drawn(panel->mapTo(&window, QPoint(0, 0)), panel->size());
            still = drawn == last ? still + 1 : 0;
            last = drawn;
            return still >= 4;
        },
        10000);
}

// The texts and buttons of the panel a user reads.
QList<QWidget *> labelsOf(QWidget *panel)
{
    QList<QWidget *> labels;
    for (QWidget *child : panel->findChildren<QWidget *>())
        if (child->isVisible() && (qobject_cast<KitText *>(child) || qobject_cast<QAbstractButton *>(child))
            && child->width() > 8 && child->height() > 8)
            labels.append(child);
    return labels;
}

// Why the window does not show the panel painted whole (empty when it does).
QString paintedWhy(QWidget &window, QWidget *panel)
{
    const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
    const QImage own = panel->grab().toImage();
    const QPoint at(6, panel->height() / 2);
    const QColor ground = own.pixelColor(at);
    if (ground.alpha() != 255)
        return QStringLiteral("its ground is see-through");
    const QPoint onScreen = panel->mapTo(&window, at);
    if (shown.pixelColor(onScreen) != ground)
        return QStringLiteral("the window shows %1 where its ground is %2")
            .arg(shown.pixelColor(onScreen).name(), ground.name());
    const QList<QWidget *> labels = labelsOf(panel);
    if (labels.isEmpty())
        return QStringLiteral("it has no label to look at");
    for (QWidget *label : labels) {
        const QRect box(label->mapTo(&window, QPoint(0, 0)), label->size());
        if (inkedPixels(shown, box, ground) < 8)
            return QStringLiteral("%1 '%2' is not painted").arg(QString::fromLatin1(label->metaObject()->className()),
                                                                label->objectName());
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Opener)
Q_DECLARE_METATYPE(PanelOf)

class DialogsPaintedTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        _sheet = qApp->styleSheet();
        _palette = QApplication::palette();
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
        // The program's look, style sheet included; no blinking caret repaints a field.
        AppTheme::build().apply();
        _flash = QGuiApplication::styleHints()->cursorFlashTime();
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }
    void cleanupTestCase()
    {
        qApp->setStyleSheet(_sheet);
        QApplication::setPalette(_palette);
        QGuiApplication::styleHints()->setCursorFlashTime(_flash);
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
    }

    void comesInPaintedWhole_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<PanelOf>("panelOf");
        QTest::newRow("alert dialog") << Opener([](QWidget &window) {
            const QList<AlertAction> actions{{QStringLiteral("Cancel")},
                                             {QStringLiteral("Remove"), AlertAction::Tone::destructive}};
            startDetached(awaited(showAlertDialog(&window, QStringLiteral("Remove from device?"),
                                                  QStringLiteral("It can be downloaded again."), actions)));
        }) << PanelOf(barrierPanel);
        QTest::newRow("dialog of a plain panel") << Opener([](QWidget &window) {
            startDetached(awaited(showBarrierDialog(&window, [](BarrierDialog &) { return plainPanel(); })));
        }) << PanelOf(barrierPanel);
        QTest::newRow("review thanks dialog") << Opener([](QWidget &window) {
            startDetached(awaited(showAppReviewThanksDialog(&window)));
        }) << PanelOf(barrierPanel);
        QTest::newRow("option sheet") << Opener([](QWidget &window) {
            const QList<SheetOption> options{{QStringLiteral("Westminster Shorter Catechism"), QStringLiteral("wsc")},
                                             {QStringLiteral("Heidelberg Catechism"), QStringLiteral("hc")}};
            startDetached(awaited(showOptionSheet(&window, QStringLiteral("Catechism"), options, QStringLiteral("wsc"))));
        }) << PanelOf(sheetPanel);
        QTest::newRow("playback speed sheet") << Opener([](QWidget &window) {
            startDetached(showPlaybackSpeedSheet(&window, [](double) {}, 1.0));
        }) << PanelOf(sheetPanel);
        QTest::newRow("bottom sheet of a plain panel") << Opener([](QWidget &window) {
            startDetached(awaited(showModalBottomSheet(&window, [](ModalSheet &) { return plainPanel(); })));
        }) << PanelOf(sheetPanel);
        QTest::newRow("top sheet") << Opener([](QWidget &window) {
            showTopSheet(&window, [] {
                QWidget *panel = plainPanel();
                panel->setObjectName(QStringLiteral("TopSheetContent"));
                return panel;
            }, QStringLiteral("Close"));
        }) << PanelOf(topSheetPanel);
    }

    void comesInPaintedWhole()
    {
        QFETCH(Opener, open);
        QFETCH(PanelOf, panelOf);
        QWidget window;
        window.setAutoFillBackground(true);
        window.resize(900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        open(window);
        QVERIFY(cameToRest(window, panelOf));
        QWidget *panel = panelOf(window);
        QString why;
        (void)QTest::qWaitFor([&] { return (why = paintedWhy(window, panel)).isEmpty(); }, 3000);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

private:
    QString _sheet;
    QPalette _palette;
    int _flash = 0;
};

LECTORIO_TEST(DialogsPaintedTest)
#include "dialogs_painted_test.moc"
