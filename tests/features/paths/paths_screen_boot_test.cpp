// The paths tab over the real boot: reached from the rail, the trivia hub over
// the shipped bank, the catechism list over the Shorter Catechism, the
// settings sheet, with screenshots.

#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/paths/application/trivia_providers.h"
#include "features/paths/presentation/screens/paths_screen.h"
#include "features/paths/presentation/widgets/path_list_tile.h"
#include "features/paths/presentation/widgets/paths_mode_switch.h"
#include "features/paths/presentation/widgets/paths_settings_sheet.h"
#include "features/paths/presentation/widgets/trivia_book_band.h"
#include "features/paths/presentation/widgets/trivia_chapter_node.h"
#include "features/paths/presentation/widgets/trivia_hub.h"
#include "features/paths/presentation/widgets/trivia_journey_hero.h"
#include "features/paths/presentation/widgets/trivia_journey_map.h"
#include "features/paths/presentation/widgets/trivia_journey_strip.h"
#include "features/paths/presentation/widgets/trivia_level_band.h"
#include "features/paths/presentation/widgets/trivia_level_path.h"
#include "features/paths/presentation/widgets/trivia_settings_sheet.h"
#include "features/paths/presentation/widgets/trivia_stats_row.h"
#include "routes/router.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "support/booted_rail.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

TriviaBookBand *pathsBandOf(TriviaJourneyMap *map, const QString &bookId)
{
    for (TriviaBookBand *band : map->bands())
        if (band->book().id == bookId)
            return band;
    return nullptr;
}

} // namespace

class PathsScreenBootTest final : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(_data.isValid());
        prepareBootedWindow(_data, ConnectionKind::wifi);
        _window = std::make_unique<MainWindow>();
        _app = bootIntoWindow(*_window);
        QVERIFY(_app);
    }

    void cleanupTestCase()
    {
        _window.reset();
        releaseBootedWindow();
    }

    void triviaHubFromTheRail()
    {
        Router &router = _app->router();
        QTRY_VERIFY(shownWidgetOf<TabScaffold>(*_window));
        DesktopRailItem *entry = railItemLabelled(shownWidgetOf<TabScaffold>(*_window), QStringLiteral("Paths"));
        QVERIFY(entry);
        tap(entry);
        QTRY_COMPARE(router.location(), QStringLiteral("/paths"));
        QTRY_VERIFY(shownWidgetOf<PathsScreen>(*_window));
        PathsScreen *screen = shownWidgetOf<PathsScreen>(*_window);
        QCOMPARE(screen->mode(), PathsMode::trivia);
        QCOMPARE(screen->modeSwitch()->mode(), PathsMode::trivia);
        QTRY_VERIFY_WITH_TIMEOUT(screen->hub() && screen->hub()->hero(), 15000);
        TriviaHub *hub = screen->hub();
        TriviaJourneyHero *hero = hub->hero();
        QCOMPARE(TriviaJourneyStrip::kicker(1), QStringLiteral("Book 01 · Journey"));
        QCOMPARE(hero->strip()->countLine(), QStringLiteral("0 of 5 chapters finished"));
        QVERIFY(hero->band());
        QCOMPARE(hero->band()->bandHeight(), 360);
        QStringList nodes;
        for (TriviaChapterNode *node : hero->band()->path()->nodes())
            nodes.append(node->accessibleName());
        QCOMPARE(nodes, (QStringList{"Chapter 1, next", "Chapter 2", "Chapter 3", "Chapter 6"}));
        QCOMPARE(hub->stats()->tileTexts(), (QStringList{"0|Answered", "—|Right", "0|Missed"}));
        QCOMPARE(hub->achievements()->badges().size(), 6);
        for (QWidget *badge : hub->achievements()->badges())
            QVERIFY(!badge->property("unlocked").toBool());
        QCOMPARE(hub->map()->bands().size(), 66);
        QCOMPARE(pathsBandOf(hub->map(), QStringLiteral("exodus"))->sideText(), QStringLiteral("0 / 1"));
        QCOMPARE(pathsBandOf(hub->map(), QStringLiteral("leviticus"))->sideText(), QStringLiteral("Coming soon"));
        QVERIFY(!pathsBandOf(hub->map(), QStringLiteral("leviticus"))->headerControl());
        QVERIFY(pathsBandOf(hub->map(), QStringLiteral("genesis"))->holdsNext());
        QCOMPARE(pathsBandOf(hub->map(), QStringLiteral("matthew"))->number(), 40);
        QCOMPARE(hub->map()->headerTexts().size(), 2);
        QVERIFY(saveSettledWindow(*_window, QStringLiteral("paths-trivia-1280x800.png")));
        hub->scroll()->ensureWidgetVisible(pathsBandOf(hub->map(), QStringLiteral("exodus")), 0, 300);
        QVERIFY(saveSettledWindow(*_window, QStringLiteral("paths-trivia-map-1280x800.png")));
        hub->scroll()->verticalScrollBar()->setValue(0);
        _window->resize(420, 900);
        QTRY_VERIFY(shownWidgetOf<PathsScreen>(*_window));
        QVERIFY(saveSettledWindow(*_window, QStringLiteral("paths-trivia-420x900.png")));
        _window->resize(1280, 800);
    }

    void catechismModeAndItsSettings()
    {
        QTRY_VERIFY(shownWidgetOf<PathsScreen>(*_window));
        PathsScreen *screen = shownWidgetOf<PathsScreen>(*_window);
        tap(screen->modeSwitch()->segment(PathsMode::catechism));
        QTRY_COMPARE(screen->mode(), PathsMode::catechism);
        QTRY_VERIFY_WITH_TIMEOUT(screen->continueCard(), 15000);
        QVERIFY(!screen->hub());
        PathsContinueCard *card = screen->continueCard();
        QCOMPARE(PathsContinueCard::kicker(card->mode()), QStringLiteral("Start"));
        QCOMPARE(card->title(), QStringLiteral("Man’s Chief End"));
        QVERIFY(card->hasArrow());
        QCOMPARE(screen->tiles().size(), 1);
        PathListTile *tile = screen->tiles().first();
        QCOMPARE(tile->content().state, PathTileState::active);
        QCOMPARE(pathTileStatusLine(tile->content()), QStringLiteral("Start here · Q. 1–3"));
        QCOMPARE(pathTileStartLabel(tile->content().progress), QStringLiteral("Start"));
        QVERIFY(tile->accessibleName().startsWith(QStringLiteral("PATH 01")));
        QTRY_COMPARE(screen->modeSwitch()->segment(PathsMode::catechism)->fill(), 1.0);
        QVERIFY(saveSettledWindow(*_window, QStringLiteral("paths-catechism-1280x800.png")));

        // "Customize" in catechism mode opens the paths settings.
        screen->_customize();
        QTRY_VERIFY(shownWidgetOf<PathsSettingsControls>(*_window));
        PathsSettingsControls *controls = shownWidgetOf<PathsSettingsControls>(*_window);
        QVERIFY(controls->catechismRow() && controls->confessionRow() && controls->soundRow());
        _window->resize(820, 1000);
        QVERIFY(saveSettledWindow(*_window, QStringLiteral("paths-settings-820x1000.png")));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : _window.get(), Qt::Key_Escape);
        QTRY_VERIFY(!shownWidgetOf<PathsSettingsControls>(*_window));
        _window->resize(1280, 800);

        // In trivia mode the same action opens the trivia settings.
        tap(screen->modeSwitch()->segment(PathsMode::trivia));
        QTRY_COMPARE(screen->mode(), PathsMode::trivia);
        screen->_customize();
        QTRY_VERIFY(shownWidgetOf<TriviaSettingsControls>(*_window));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : _window.get(), Qt::Key_Escape);
        QTRY_VERIFY(!shownWidgetOf<TriviaSettingsControls>(*_window));
    }

private:
    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    LectorioApp *_app = nullptr;
};

LECTORIO_TEST(PathsScreenBootTest)

#include "paths_screen_boot_test.moc"
