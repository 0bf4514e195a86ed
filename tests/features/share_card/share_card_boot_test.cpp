/*
 * Boots the app once into a window that both tests share, then follows two paths a reader can
 * take: from a verse sheet to the share card composer, and from the sync page to the export
 * screen. Qt Test runs the slots in the order they are declared, so the first test closes its
 * composer before the second navigates away. Waits of up to ten seconds cover screens that are
 * built after the navigation call returns.
 */
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/auth/presentation/screens/drawer_sync_backup_screen.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "features/export/presentation/screens/export_screen.h"
#include "features/export/presentation/screens/export_screen_widgets.h"
#include "features/share_card/presentation/share_card_composer.h"
#include "features/share_card/presentation/share_card_style_carousel.h"
#include "platform/preference_store.h"
#include "shared/navigation/router.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/booted_backend.h"
#include "support/booted_rail.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Made for polling: a reader that is not there yet gives false instead of a crash. Book and
// chapter can match before any text is on screen, so at least one built row and a lifted veil are
// required too.
bool bootReaderShows(QWidget &window, const QString &bookId, int chapter)
{
    BibleScreen *reader = shownWidgetOf<BibleScreen>(window);
    return reader && reader->bookId() == bookId && reader->chapter() == chapter && reader->scrollView()
           && reader->scrollView()->builtRowCount() > 0 && !reader->veiled();
}

// Returns the first action whose label matches exactly, or null; the caller must check before
// tapping.
SourceHeaderAction *headerAction(VerseSheetBody &body, const QString &label)
{
    for (SourceHeaderAction *action : body.header()->findChildren<SourceHeaderAction *>())
        if (action->label() == label)
            return action;
    return nullptr;
}

} // namespace

// The composer and the export screen over the real boot past onboarding.
class ShareCardBootTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The order is fixed: the backend exists before the boot, and the coachmark flag is stored
    // before the window is created, so it is already set when the app starts. If a check fails
    // here, Qt Test skips the test slots, which is why they use the window and the app unchecked.
    void initTestCase()
    {
        _backend = std::make_unique<BootedBackend>();
        QVERIFY(_data.isValid());
        prepareBootedWindow(_data, ConnectionKind::wifi);
        PreferenceStore::open(_data.filePath(QStringLiteral("preferences.sqlite")))->setBool(BibleCoachmarkFlag::kKey, true);
        _window = std::make_unique<MainWindow>();
        _app = bootIntoWindow(*_window);
        QVERIFY(_app);
    }

    void cleanupTestCase()
    {
        // Taken down in reverse: the window goes while the backend still exists, and the booted
        // state is released last.
        _window.reset();
        _backend.reset();
        releaseBootedWindow();
    }

    void theVerseSheetSharesJohnThreeSixteen()
    {
        MainWindow &window = *_window;
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<TabScaffold>(window), 10000);
        TabScaffold *scaffold = shownWidgetOf<TabScaffold>(window);
        // The rail item tapped below belongs to the desktop layout, so that layout is waited for;
        // on failure the message prints the route the app was on.
        QTRY_VERIFY2(scaffold->desktopLayout(), qPrintable(_app->router().location()));
        DesktopRailItem *bible = railItemLabelled(scaffold, QStringLiteral("Bible"));
        QVERIFY(bible);
        tap(bible);
        // John 3 with verse 16's sheet asked for, as a tap on the verse asks the reader.
        _app->router().go(QStringLiteral("/bible?book=john&chapter=3&verse=16&translation=kjv&drawer=open"));
        // The chapter and the sheet are waited for separately, so a failure tells which of them
        // did not arrive.
        QTRY_VERIFY_WITH_TIMEOUT(bootReaderShows(window, QStringLiteral("john"), 3), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<VerseSheetBody>(window), 10000);
        VerseSheetBody &body = *shownWidgetOf<VerseSheetBody>(window);
        QCOMPARE(body.inputs().reference(), QStringLiteral("John 3:16"));
        SourceHeaderAction *share = headerAction(body, QStringLiteral("Share"));
        QVERIFY(share);
        tap(share);
        QTRY_VERIFY_WITH_TIMEOUT(ShareCardComposer::shownOver(&window), 10000);
        ShareCardComposer &composer = *ShareCardComposer::shownOver(&window);
        QCOMPARE(composer.content().reference, QStringLiteral("John 3:16"));
        QVERIFY(composer.content().text.startsWith(QStringLiteral("For God so loved the world")));
        QCOMPARE(composer.content().translation, QStringLiteral("KJV"));
        // The composer must cover its parent completely.
        QCOMPARE(composer.geometry(), composer.parentWidget()->rect());
        QCOMPARE(composer.carousel()->counterText(), QStringLiteral("STYLE 1 / 6"));
        QVERIFY(saveSettledShot(window, QStringLiteral("share-composer-from-reader-1280x800.png")));
        // The key is sent straight to the composer, so the step does not depend on which widget
        // has the focus.
        QTest::keyClick(&composer, Qt::Key_Escape);
        QTRY_VERIFY(!ShareCardComposer::shownOver(&window));
    }

    void syncAndBackupOpensTheExportScreen()
    {
        MainWindow &window = *_window;
        _app->router().go(QStringLiteral("/sync-backup"));
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<DrawerSyncBackupScreen>(window), 10000);
        tap(shownWidgetOf<DrawerSyncBackupScreen>(window)->action(QStringLiteral("Export Study")));
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<ExportScreen>(window), 10000);
        QCOMPARE(_app->router().location(), QStringLiteral("/export"));
        ExportScreen &screen = *shownWidgetOf<ExportScreen>(window);
        // Nothing has been chosen yet, so these are the defaults the screen opens with: PDF as the
        // format and all content.
        QVERIFY(screen.formatOption(QStringLiteral("pdf"))->isSelected());
        QVERIFY(screen.contentChip(QStringLiteral("all"))->isSelected());
        QVERIFY(saveSettledShot(window, QStringLiteral("export-1280x800.png")));
    }

private:
    std::unique_ptr<BootedBackend> _backend;
    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    // A plain pointer filled in by initTestCase and not deleted by this class; it must not be used
    // once cleanupTestCase has destroyed the window.
    LectorioApp *_app = nullptr;
};

LECTORIO_TEST(ShareCardBootTest)
#include "share_card_boot_test.moc"
