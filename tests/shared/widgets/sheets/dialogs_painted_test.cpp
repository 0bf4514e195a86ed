// Every dialog and sheet of the kit, and the Journal's link dialog built on
// it, comes in painted whole: once it has come in, what the window shows of
// it, with no pointer moved over it, is its own opaque ground and every
// label, field and button on it.

#include "features/journal/presentation/widgets/journal_youtube_dialog.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/app_review_thanks_dialog.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/sheets/option_sheet.h"
#include "shared/widgets/sheets/playback_speed_sheet.h"
#include "shared/widgets/sheets/top_sheet.h"
#include "shared/widgets/text/kit_text.h"
#include "support/painted_whole.h"
#include "support/run_task.h"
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
    // A child QWidget paints no background by default. With this flag it fills itself with the
    // palette's Window colour, set just below.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, AppColors::surface());
    panel->setPalette(palette);
    // Installed on the panel, the layout makes the label and buttons children of the panel, which
    // deletes them with itself. The panel has no parent yet when it is returned.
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

// Opens one surface over the window and answers its panel once it is there.
using Opener = std::function<void(QWidget &window)>;

// Null means not there yet. A dialog still fading in, say at 0.6, also gives null, so its
// half-transparent panel is never handed out.
QWidget *barrierPanel(QWidget &window)
{
    auto *dialog = window.findChild<BarrierDialog *>();
    return dialog && dialog->shown() >= 1.0 ? dialog->panel() : nullptr;
}

// Tests no progress, unlike barrierPanel: the panel is answered as soon as the sheet is found,
// even if it is still moving.
QWidget *sheetPanel(QWidget &window)
{
    auto *sheet = window.findChild<ModalSheet *>();
    return sheet ? sheet->panel() : nullptr;
}

// Found by object name, which the "top sheet" row sets on its panel; the two strings must stay the
// same.
QWidget *topSheetPanel(QWidget &window) { return window.findChild<QWidget *>(QStringLiteral("TopSheetContent")); }

} // namespace

// Both function types travel as test data columns, which Qt keeps by metatype. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace and before the first
// use.
Q_DECLARE_METATYPE(Opener)
Q_DECLARE_METATYPE(PanelOf)

class DialogsPaintedTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Style sheet, palette and caret flash time belong to the whole application, so they are read
    // before anything here changes them and put back in cleanupTestCase.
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
        // The colour palette is not saved beforehand like the other settings; it is set to "dark"
        // by name.
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
    }

    // Qt Test runs this first and then the test once for each row. A row pairs the call that opens
    // a surface with the function that finds its panel, so a new row needs the finder that fits
    // its kind of surface.
    void comesInPaintedWhole_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<PanelOf>("panelOf");
        QTest::newRow("alert dialog") << Opener([](QWidget &window) {
            const QList<AlertAction> actions{{QStringLiteral("Cancel")},
                                             {QStringLiteral("Remove"), AlertAction::Tone::destructive}};
            // The dialog's result comes only when it closes. Starting the task detached lets the
            // opener return while the dialog is still up, so that it can be looked at.
            startDetached(awaited(showAlertDialog(&window, QStringLiteral("Remove from device?"),
                                                  QStringLiteral("It can be downloaded again."), actions)));
        }) << PanelOf(barrierPanel);
        QTest::newRow("dialog of a plain panel") << Opener([](QWidget &window) {
            startDetached(awaited(showBarrierDialog(&window, [](BarrierDialog &) { return plainPanel(); })));
        }) << PanelOf(barrierPanel);
        QTest::newRow("journal YouTube link dialog") << Opener([](QWidget &window) {
            startDetached(awaited(showJournalYoutubeDialog(&window)));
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
                // Replaces the name plainPanel gave, since topSheetPanel searches for this one.
                panel->setObjectName(QStringLiteral("TopSheetContent"));
                return panel;
            }, QStringLiteral("Close"));
        }) << PanelOf(topSheetPanel);
    }

    void comesInPaintedWhole()
    {
        QFETCH(Opener, open);
        QFETCH(PanelOf, panelOf);
        // A new window for each row: the surfaces are found as its children, so one left open goes
        // with its window and cannot be mistaken for the next row's.
        QWidget window;
        window.setAutoFillBackground(true);
        window.resize(900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        open(window);
        // The answer is the reason for a failure, and an empty string means the panel was painted
        // whole. The reason becomes the test's failure message.
        const QString why = waitPaintedWhole(window, panelOf);
        QVERIFY2(why.isEmpty(), qPrintable(why));
    }

private:
    // The application's settings as they were before initTestCase, held until the last row has
    // run.
    QString _sheet;
    QPalette _palette;
    int _flash = 0;
};

LECTORIO_TEST(DialogsPaintedTest)
#include "dialogs_painted_test.moc"
