/*
 * Relaunches the test executable as a child process and there boots the app into a 420x860 window
 * to check the quick-swap card and the settings screen for the bottom links. The parent slot
 * judges only the child's exit code, while the checks on the widgets run in the child mode that is
 * registered at static initialization. There the steps build on each other: boot, go to the
 * studies page, hold a slot, dismiss the card, hold the seal, inspect the page that opens. Widgets
 * are polled for and the window settles before a picture is saved, since the boot and the
 * transitions finish asynchronously.
 */
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "bootstrap/app_bootstrap.h"
#include "features/settings/presentation/screens/settings_bottom_links_screen.h"
#include "features/settings/presentation/widgets/bottom_bar/nav_bar_replica.h"
#include "features/settings/presentation/widgets/bottom_bar/nav_slot_customizer.h"
#include "features/settings/presentation/widgets/bottom_bar/nav_swap_option_list.h"
#include "platform/motion_preference.h"
#include "shared/navigation/page_hero.h"
#include "shared/navigation/router.h"
#include "shared/widgets/navigation/nav_entries.h"
#include "shared/widgets/navigation/nav_slot_quick_swap.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "shared/widgets/shell/bottom_nav_bar.h"
#include "shared/widgets/shell/drawer_utility_scaffold.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_window.h"
#include "support/run_task.h"
#include "support/settled_window.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Skips hidden scaffolds and ones in the desktop layout, because findChildren returns widgets
// whether or not they are shown. The result is null until a narrow scaffold is visible, so the
// caller polls before it dereferences.
TabScaffold *shownScaffold(QWidget *root)
{
    for (TabScaffold *scaffold : root->findChildren<TabScaffold *>())
        if (scaffold->isVisible() && !scaffold->desktopLayout())
            return scaffold;
    return nullptr;
}

// Collects hidden texts as well, since findChildren does not look at visibility; a match shows
// that the text exists under the root, not that it is on screen.
QStringList kitTextsIn(QWidget *root)
{
    QStringList texts;
    for (KitText *text : root->findChildren<KitText *>())
        texts.append(text->text());
    return texts;
}

} // namespace

// The real boot in a narrow window, past onboarding, in the default palette.
class BottomLinksScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase()
    {
        // The switch belongs to a process-wide instance. It is restored here and not in the test
        // slot, because a failed check returns from the slot early and would skip a reset at its
        // end.
        MotionPreference::instance().setAnimationsDisabled(false);
        releaseBootedWindow();
    }

    void quickSwapAndCustomiser()
    {
        // Declared before the window, so the directory is removed only after the window has been
        // destroyed.
        QTemporaryDir data;
        QVERIFY(data.isValid());
        prepareBootedWindow(data, ConnectionKind::wifi);
        MainWindow window;
        window.resize(420, 860);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(runWithin(_boot(QPointer<MainWindow>(&window)), 30s));
        auto *app = qobject_cast<LectorioApp *>(window.centralWidget());
        QVERIFY(app);
        QCOMPARE(AppColors::paletteId(), QStringLiteral("peach"));
        app->router().go(QStringLiteral("/studies"));
        QTRY_VERIFY(shownScaffold(&window));
        BottomNavBar *bar = shownScaffold(&window)->bottomBar();
        QTRY_VERIFY(bar->isVisible());
        QVERIFY(waitUntilSettled(window));

        OvalNavItem *first = bar->slotItems().constFirst();
        QTest::mousePress(first, Qt::LeftButton, {}, first->rect().center());
        // The button stays down until the card exists: holding the slot is what opens it, so
        // releasing earlier could turn the gesture into a plain click.
        QTRY_VERIFY(window.findChild<NavSlotQuickSwapCard *>());
        QTest::mouseRelease(first, Qt::LeftButton, {}, first->rect().center());
        auto *card = window.findChild<NavSlotQuickSwapCard *>();
        auto *dialog = window.findChild<BarrierDialog *>();
        // Geometry is read only once the dialog is fully shown, so that an entrance still in
        // progress cannot shift the measured chips.
        QTRY_COMPARE(dialog->shown(), 1.0);
        QCOMPARE(card->options().size(), 6);
        // The slot's own coordinates start at its corner; mapping them into the window makes them
        // comparable with the chips' window rectangles.
        const QRectF slot(QPointF(first->mapTo(&window, QPoint(0, 0))), QSizeF(first->size()));
        const QRectF chip0 = card->chipWindowRect(0);
        const QRectF chip5 = card->chipWindowRect(5);
        QCOMPARE(chip0.top(), chip5.top()); // one row
        QVERIFY(chip5.bottom() < slot.top());
        QVERIFY(waitUntilSettled(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("quick-swap-420x860.png")));
        // The click lands on the barrier high above the bottom bar, outside the card, which
        // dismisses the dialog.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(200, 120));
        QTRY_VERIFY(!window.findChild<BarrierDialog *>());

        // A still hint, so that the picture shows it where it stands.
        MotionPreference::instance().setAnimationsDisabled(true);
        CenterSealNavItem *seal = bar->seal();
        const QPoint at = seal->circleRect().center().toPoint();
        QTest::mousePress(seal, Qt::LeftButton, {}, at);
        // The route changes while the button is still held, so the release comes afterwards and
        // only ends the gesture.
        QTRY_COMPARE(app->router().location(), QStringLiteral("/settings/bottom-links"));
        QTest::mouseRelease(seal, Qt::LeftButton, {}, at);
        // A page hero flight still under way would draw over the page, so its widget has to be
        // gone before the page is examined.
        QTRY_VERIFY(!window.findChild<PageHeroFlight *>());
        auto *page = window.findChild<SettingsBottomLinksScreen *>();
        QVERIFY(page);
        QTRY_VERIFY(page->isVisible());
        NavSlotCustomizer *customizer = page->customizer();
        const QStringList texts = kitTextsIn(page);
        QVERIFY(texts.contains(QStringLiteral("Customize Bottom Links")));
        QVERIFY(texts.contains(QStringLiteral("Nothing here is permanent — tap and hold slots.")));
        bool explained = false;
        for (const QString &text : texts)
            explained |= text.startsWith(QStringLiteral("Choose what appears in all four slots of your bottom bar — "));
        QVERIFY(explained);
        const QList<NavOptionCard *> &cards = customizer->optionList()->cards();
        QCOMPARE(cards.size(), 6);
        // Cards in one row share a y, so collecting the values in a set counts the rows: six cards
        // with three distinct values stand in three rows.
        QSet<int> rows;
        for (NavOptionCard *option : cards)
            rows.insert(option->y());
        QCOMPARE(rows.size(), 3);
        QVERIFY(customizer->replica()->item(2)->isSelected());
        QVERIFY(waitUntilSettled(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("settings-bottom-links-420x860.png")));
    }
};

namespace {

// Initializing this constant registers the mode before main runs, so the child finds it when it
// reads its arguments. The lambda passes its own argument list to qExec, which keeps the --child
// switch away from Qt's parser.
const bool kScreensChild = registerChildMode("bottom-links-screens", [](const QStringList &) {
    BottomLinksScreens screens;
    return QTest::qExec(&screens, QStringList{QStringLiteral("bottom-links-screens")});
});

} // namespace

// The boot opens the preferences once per process: the screens boot in a child.
class BottomLinksScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bootedScreens()
    {
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QStringLiteral("bottom-links-screens")});
        // Four minutes cover the boot and the waits in the child. The call also returns false when
        // the child could not be started.
        QVERIFY(child.waitForFinished(240000));
        const QByteArray output = child.readAll();
        // The child's merged output is printed only on failure, where it names the check that
        // failed inside the child.
        if (child.exitCode() != 0)
            qWarning().noquote() << QString::fromUtf8(output);
        QCOMPARE(child.exitCode(), 0);
    }
};

LECTORIO_TEST(BottomLinksScreenTest)
#include "bottom_links_screen_test.moc"
