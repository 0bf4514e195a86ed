/*
 * Closes several overlays of the reader in turn and checks that the window still takes clicks
 * afterwards. The slots share one pattern: boot a window, open something over or beside the text,
 * leave it in a particular way, and finish by clicking "Studies" in the rail. A real click is the
 * point of that last step, since a leftover transparent layer would swallow it. Setup and teardown
 * around every slot give it a fresh data folder and window, so no overlay carries over from one to
 * the next.
 */
#include "journey_boot.h"
#include "journey_reader.h"

#include "features/bible/presentation/screens/bible_screen_coachmark.h"
#include "features/bible/presentation/widgets/coachmark/bible_word_verse_coachmark.h"
#include "features/word_study/presentation/widgets/lexicon_header_block.h"
#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "features/word_study/presentation/widgets/word_study_examples_list.h"
#include "features/word_study/presentation/widgets/word_study_verses_drawer.h"
#include "shared/widgets/shell/app_root_overlay.h"
#include "shared/widgets/shell/desktop_account_menu.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/test_registry.h"

#include <QMenu>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A chip counts only when it is visible and its text already begins with "Found ", so polling this
// waits for the count to be filled in as well as for the chip itself.
LexiconVerseCountChip *foundVersesChip(QWidget &root)
{
    for (LexiconVerseCountChip *chip : root.findChildren<LexiconVerseCountChip *>())
        if (chip->isVisible() && chip->text().startsWith(QLatin1String("Found ")))
            return chip;
    return nullptr;
}

} // namespace

// The ways out of the reader's overlays that once left an invisible layer over
// the window: after each, the rail's "Studies" still opens Studies.
class ShellAnswersAfterOverlaysTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test slot and cleanup() after it. Emplacing drops any earlier
    // folder and makes a new one.
    void init()
    {
        QVERIFY(_data.emplace().isValid());
        _window.reset();
    }

    void cleanup()
    {
        // The window goes first, while the data folder it was booted on still exists; the folder
        // is removed last.
        _window.reset();
        releaseBootedWindow();
        _data.reset();
    }

    void afterTheCoachmarkAndTheAccountMenu()
    {
        // This slot boots by hand because it needs the coachmark on screen, whereas
        // bootAtJohnThree() starts past it. The preparation comes before the window is
        // constructed.
        prepareBootedWindow(*_data, ConnectionKind::none);
        _window = std::make_unique<MainWindow>();
        QVERIFY(bootIntoWindow(*_window));
        QTRY_VERIFY_WITH_TIMEOUT(BibleScreen::activeReader() && BibleScreen::activeReader()->coachmark().isShown(), 30000);
        BibleWordVerseCoachmark *coachmark = BibleScreen::activeReader()->coachmark().overlay();
        // The click aims at the middle of the coachmark's hole, mapped from the overlay to the
        // window. The returned text is empty on success and otherwise becomes the failure message.
        const QString why = clickWindowAt(_window->windowHandle(),
                                          coachmark->mapTo(_window.get(), coachmark->hole().center().toPoint()), coachmark);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QTRY_VERIFY(!BibleScreen::activeReader()->coachmark().isShown());

        // The tap on the verse opened its view beside the text.
        BibleScreen *reader = BibleScreen::activeReader();
        QTRY_VERIFY(reader->inspectorPanel()->isOpen() && !reader->inspectorPanel()->isResizing());
        DesktopUtilityMenuButton *account = shell()->rail()->accountButton();
        JOURNEY_CLICK(*_window, account);
        QTRY_VERIFY(account->menu() && account->menu()->isVisible());
        // The menu is a window of its own, so Escape is sent to its handle and not to the main
        // window.
        QTest::keyClick(account->menu()->windowHandle(), Qt::Key_Escape);
        // Either outcome counts as closed: the menu object gone, or still there but hidden.
        QTRY_VERIFY(!account->menu() || !account->menu()->isVisible());
        // Back to reading: the verse view closed.
        const QString closed = closeInspectorOnWindow(*_window, *reader);
        QVERIFY2(closed.isEmpty(), qPrintable(closed));
        expectStudiesOpens();
    }

    void afterTheInspectorIsClosed()
    {
        BibleScreen *reader = bootAtJohnThree();
        QVERIFY(reader);
        // A tap on a word of the verse opens its sources beside the text.
        const ShownWord loved = wordInView(*reader, QStringLiteral("john:3:16"), QStringLiteral("loved"));
        QVERIFY(loved.flow);
        JOURNEY_CLICK_AT(*_window, loved.flow, loved.flow->itemRect(loved.item)->center().toPoint());
        QTRY_VERIFY(reader->inspectorPanel()->isOpen());
        QTRY_VERIFY(!reader->inspectorPanel()->isResizing());
        const QString closed = closeInspectorOnWindow(*_window, *reader);
        QVERIFY2(closed.isEmpty(), qPrintable(closed));
        expectStudiesOpens();
    }

    void afterAVerseOpenedFromTheVersesDrawer()
    {
        BibleScreen *reader = bootAtJohnThree();
        QVERIFY(reader);
        const QString held = holdWordOnWindow(*_window, *reader, QStringLiteral("john:3:16"), QStringLiteral("loved"));
        QVERIFY2(held.isEmpty(), qPrintable(held));
        QTRY_VERIFY_WITH_TIMEOUT(foundVersesChip(*reader->inspectorPanel()), 30000);
        // The chip is looked up again for the click instead of being kept from the wait, so a
        // panel rebuilt in between does not leave a stale pointer.
        JOURNEY_CLICK(*_window, foundVersesChip(*reader->inspectorPanel()));
        WordStudyVersesDrawerContent *drawer = nullptr;
        QTRY_VERIFY((drawer = _window->findChild<WordStudyVersesDrawerContent *>()));
        QTRY_VERIFY_WITH_TIMEOUT(drawer->examples() && !drawer->examples()->cards().isEmpty(), 30000);
        QTRY_VERIFY(drawer->examples()->cards().constFirst()->isVisible());
        JOURNEY_CLICK(*_window, drawer->examples()->cards().constFirst());
        // findChild also finds hidden widgets, so this passes only when the drawer has left the
        // window's object tree. A drawer merely hidden would still fail.
        QTRY_VERIFY(!_window->findChild<WordStudyVersesDrawerContent *>());
        expectStudiesOpens();
    }

    void afterASelectionEndedByATapElsewhere()
    {
        BibleScreen *reader = bootAtJohnThree();
        QVERIFY(reader);
        const QString held = holdWordOnWindow(*_window, *reader, QStringLiteral("john:3:16"), QStringLiteral("world"));
        QVERIFY2(held.isEmpty(), qPrintable(held));
        // The start handle is the sign that the long press made a selection. Without this check
        // the slot could pass with nothing to end.
        QTRY_VERIFY(_window->findChild<QWidget *>(QStringLiteral("SelectionStartHandle")));
        QTRY_VERIFY(reader->inspectorPanel()->isOpen() && !reader->inspectorPanel()->isResizing());
        // A tap on a plain word of another verse ends the selection.
        const ShownWord other = wordInView(*reader, QStringLiteral("john:3:17"), QStringLiteral("For"));
        QVERIFY(other.flow);
        JOURNEY_CLICK_AT(*_window, other.flow, other.flow->itemRect(other.item)->center().toPoint());
        QTRY_VERIFY(!reader->wordLayer().hasActiveWordSelection());
        expectStudiesOpens();
    }

private:
    TabScaffold *shell() const { return shownWidgetOf<TabScaffold>(*_window); }

    // Returns null when the boot fails or the chapter does not show within 20 seconds, so callers
    // check the pointer first. The wait's own result can be dropped, because the last poll leaves
    // the reader null if it found none.
    BibleScreen *bootAtJohnThree()
    {
        LectorioApp *app = bootPastReaderCoachmark(*_data, _window, {1280, 800});
        if (!app)
            return nullptr;
        app->router().go(QStringLiteral("/bible?book=john&chapter=3&translation=kjv"));
        BibleScreen *reader = nullptr;
        (void)QTest::qWaitFor([&] { return (reader = readerShowing(*_window, QStringLiteral("john"), 3, 16)); }, 20000);
        return reader;
    }

    // A failed check here returns from this helper only. That is enough while it stays the last
    // call of a slot; steps added after it would have to test for failure themselves.
    void expectStudiesOpens()
    {
        QVERIFY(pagesSettledIn(*_window));
        DesktopRailItem *studies = railItemLabelled(shell(), QStringLiteral("Studies"));
        JOURNEY_CLICK(*_window, studies);
        QTRY_VERIFY(shownWidgetOfClass(*_window, "ReadScreen"));
    }

    // Declared before the window so that, even without cleanup(), the window is destroyed first
    // and the folder after it.
    std::optional<QTemporaryDir> _data;
    std::unique_ptr<MainWindow> _window;
};

LECTORIO_TEST(ShellAnswersAfterOverlaysTest)
#include "shell_answers_test.moc"
