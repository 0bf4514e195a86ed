/*
 * Takes one verse card through two ways of saving it, by the menu under Share and a file dialog,
 * then by the Save button into a picture gallery. A single slot runs the whole path, and a step
 * begins only once the widget it needs has been polled for and found, because menus, dialogs and
 * toasts appear some time after the click that asks for them. One temporary folder serves both
 * saves: the named file lies in it directly and the gallery gets a subfolder. The gallery is a
 * process-wide setting, so it is put back when the slot ends, however it ends.
 */
#include "journey_boot.h"
#include "journey_reader.h"

#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/share_card/presentation/share_card_actions.h"
#include "features/share_card/presentation/share_card_composer.h"
#include "platform/picture_gallery.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Menus and dialogs are windows of their own, so a search below the main window could miss them. A
// hidden instance does not count, which lets the same call wait for a dialog to appear and later
// for it to be gone. The result is null when there is no match, and it is a borrowed pointer.
template <typename Top> Top *shownTopLevel()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *widget = qobject_cast<Top *>(top); widget && widget->isVisible())
            return widget;
    return nullptr;
}

// Types into whatever has the focus of the dialog's own window.
void typeOnDialog(QWidget &dialog, const QString &text)
{
    // A character outside Latin-1 turns into a zero here, so the text has to stay within that set.
    // The keys go to the dialog's window handle, which exists once the dialog has been shown.
    for (const QChar c : text)
        QTest::keyClick(dialog.windowHandle(), c.toLatin1());
}

} // namespace

// A verse's share card saved to a file the user names in the save dialog.
class ShareJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saveCardAs()
    {
        std::unique_ptr<Journey> journey = bootPastFirstRun();
        QVERIFY(journey);
        MainWindow &window = journey->window();
        BibleScreen *reader = nullptr;
        // The assignment is part of the polled condition, so the search is repeated until it
        // succeeds and the pointer kept is the one from the last poll.
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("genesis"), 1, 1)), 30000);

        // A word of the verse, then the sheet's "Share".
        const QString tapped = tapWordAsShown(window, *reader, QStringLiteral("genesis:1:1"), QStringLiteral("created"));
        QVERIFY2(tapped.isEmpty(), qPrintable(tapped));
        VerseSheetBody *sheet = nullptr;
        // Waiting for the panel to stop resizing matters because the sheet's controls move with
        // it, and a click aimed earlier could land beside Share.
        QTRY_VERIFY_WITH_TIMEOUT((sheet = shownWidgetOf<VerseSheetBody>(window)) && !reader->inspectorPanel()->isResizing(),
                                 10000);
        JOURNEY_CLICK_FOUND(window, [&] { return shownControlNamed(*sheet, QStringLiteral("Share")); });
        ShareCardComposer *composer = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((composer = ShareCardComposer::shownOver(&window)) && composer->actions(), 20000);
        QTRY_VERIFY(pagesSettledIn(window));

        // SHARE, then "Save as…" in its menu.
        JOURNEY_CLICK_FOUND(window, [&] { return composer->actions()->shareButton(); });
        QMenu *menu = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((menu = shownTopLevel<QMenu>()), 20000);
        // At its button, not in the middle of the page, and not over it.
        QWidget *share = composer->actions()->shareButton();
        // The geometry of a top-level menu is in screen coordinates, so the button's corner is
        // mapped to the screen before the two are compared.
        const QRect button(share->mapToGlobal(QPoint(0, 0)), share->size());
        QTRY_VERIFY(menu->isVisible() && menu->width() > 0);
        // The menu grown by 8 pixels must touch the button while its true rectangle must not. For
        // a button covering y 600 to 639, a menu starting at y 644 passes, since its grown top is
        // 636; one starting at 655 fails with a grown top of 647, and one starting at 630 fails
        // because it covers the button.
        QVERIFY2(menu->geometry().adjusted(-8, -8, 8, 8).intersects(button) && !menu->geometry().intersects(button),
                 qPrintable(QStringLiteral("menu at %1,%2, button at %3,%4")
                                .arg(menu->x()).arg(menu->y()).arg(button.x()).arg(button.y())));
        QAction *saveAs = nullptr;
        // The entry is matched by its exact text, which ends in the single ellipsis character and
        // not in three dots. Without a match the pointer stays null and the check after the loop
        // stops the test.
        for (QAction *action : menu->actions())
            if (action->text() == QStringLiteral("Save as\u2026"))
                saveAs = action;
        QVERIFY(saveAs);
        JOURNEY_CLICK_AT(window, menu, menu->actionGeometry(saveAs).center());

        // The dialog's name field: a path, then Enter.
        QFileDialog *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = shownTopLevel<QFileDialog>()), 10000);
        // Reading with value(0) gives an empty string for an empty filter list, so a dialog
        // without filters fails the comparison instead of reading out of range.
        QCOMPARE(dialog->nameFilters().value(0), QStringLiteral("PNG image (*.png)"));
        QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("PNG image (*.png)"));
        // This is the object name Qt gives the name field in its own dialog. A native platform
        // dialog has no such child, so the test depends on the Qt one being used.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        JOURNEY_CLICK(window, name);
        QTRY_VERIFY(name->hasFocus());
        // The folder is deleted with this object at the end of the slot, so it has to outlive both
        // the saved file and the gallery below.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("genesis-card.png"));
        // Selecting everything first makes the typed path replace whatever name the dialog already
        // suggests.
        QTest::keyClick(dialog->windowHandle(), Qt::Key_A, Qt::ControlModifier);
        typeOnDialog(*dialog, path);
        QTRY_COMPARE(name->text(), path);
        QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);

        // Written whole; the dialog gone and the composer still answering.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 10000);
        QTRY_VERIFY(!shownTopLevel<QFileDialog>());
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // These are the eight bytes that open a PNG file, so a file that merely has the right
        // suffix does not pass.
        QVERIFY(written.readAll().startsWith("\x89PNG\r\n\x1a\n"));
        QTRY_VERIFY(!composer->busy());
        QVERIFY(saveSettledShot(window, QStringLiteral("share-save-as-done-1280x800.png")));

        // SAVE puts the card among the pictures; the toast that says where stands clear of the actions.
        FolderPictureGallery pictures(folder.filePath(QStringLiteral("Pictures")));
        PictureGallery::setCurrentForTesting(&pictures);
        // The guard is declared after the gallery and therefore runs before the gallery is
        // destroyed, so the global pointer does not outlive its target. It also runs when a failed
        // check returns early.
        const auto restoreGallery = qScopeGuard([] { PictureGallery::setCurrentForTesting(nullptr); });
        JOURNEY_CLICK_FOUND(window, [&] { return composer->actions()->saveButton(); });
        SnackBar *toast = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((toast = SnackBar::shownOver(composer)) && toast->message().startsWith(QStringLiteral("Saved to ")),
                                 10000);
        // Only the gallery's own folder is counted. The card saved through the dialog lies one
        // level up, so a single entry here comes from the Save button.
        QCOMPARE(QDir(pictures.folder()).entryList({QStringLiteral("*.png")}).size(), 1);
        QVERIFY(saveSettledShot(window, QStringLiteral("share-toast-clear-of-actions-1280x800.png")));
        // The toast must still be the same one after the screenshot, as its pointer is used for
        // the geometry that follows.
        QVERIFY(SnackBar::shownOver(composer) == toast);
        // The toast and the buttons sit under different parents, so both are mapped to the main
        // window before their rectangles are compared.
        const QRect shownToast(toast->mapTo(&window, QPoint(0, 0)), toast->size());
        for (QWidget *action : {composer->actions()->copyButton(), composer->actions()->saveButton(),
                                composer->actions()->shareButton()}) {
            const QRect box(action->mapTo(&window, QPoint(0, 0)), action->size());
            QVERIFY2(!shownToast.intersects(box), qPrintable(QStringLiteral("toast %1,%2 %3x%4 over %5,%6 %7x%8")
                                                                 .arg(shownToast.x()).arg(shownToast.y())
                                                                 .arg(shownToast.width()).arg(shownToast.height())
                                                                 .arg(box.x()).arg(box.y()).arg(box.width())
                                                                 .arg(box.height())));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!SnackBar::shownOver(composer), 10000);
        JOURNEY_CLICK_FOUND(window, [&] { return composer->closeButton(); });
        QTRY_VERIFY(!ShareCardComposer::shownOver(&window));
        QVERIFY(journey->saveScreen(QStringLiteral("share")));
    }
};

LECTORIO_JOURNEY_STAGE("share", ShareJourney)
namespace {
// The constant exists for the call that initialises it, which registers the journey as the program
// starts.
const bool kShareJourney = registerJourney("share", {QStringLiteral("share")});
}
#include "share_journey_test.moc"
