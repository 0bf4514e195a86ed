// The catechism list of the paths screen over the 12-path fixture, the
// devotional card, the picker lists with their reset, and the journey's
// node rules.

#include "../devotional/devotional_store_fixture.h"
#include "services/devotional/progress/devotional_streak_store.h"
#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/paths_for_set.h"
#include "features/paths/application/trivia_progress_store.h"
#include "features/paths/application/trivia_play_request.h"
#include "features/paths/application/trivia_providers.h"
#include "features/paths/presentation/screens/paths_screen.h"
#include "features/paths/presentation/widgets/path_list_tile.h"
#include "features/paths/presentation/widgets/path_tile_parts.h"
#include "features/paths/presentation/widgets/paths_devotional_card.h"
#include "features/paths/presentation/widgets/paths_mode_switch.h"
#include "features/paths/presentation/widgets/paths_pickers.h"
#include "features/paths/presentation/widgets/trivia_hub.h"
#include "features/paths/presentation/widgets/trivia_journey_map.h"
#include "features/paths/presentation/widgets/paths_settings_sheet.h"
#include "features/paths/presentation/widgets/trivia_settings_sheet.h"
#include "features/living_scene/application/living_scene_settings.h"
#include "features/paths/application/trivia_settings.h"
#include "services/audio/quiz_sfx.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/controls/kit_switch.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/controls/settings_switch_row.h"
#include "features/paths/presentation/widgets/trivia_book_band.h"
#include "features/paths/presentation/widgets/trivia_chapter_node.h"
#include "features/paths/presentation/widgets/trivia_chapter_path.h"
#include "features/paths/presentation/widgets/trivia_level_band.h"
#include "features/paths/presentation/widgets/trivia_level_path.h"
#include "features/paths/presentation/widgets/trivia_node_effects.h"
#include "features/paths/presentation/widgets/trivia_stats_row.h"
#include "services/settings/widget_preferences_store.h"
#include "models/confessions/confession_document.h"
#include "platform/motion_preference.h"
#include "shared/navigation/router.h"
#include "services/session/user_session.h"
#include "shared/state/bottom_nav_visibility_store.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "support/kit_pointer.h"
#include "services/sync/user_row_sync_refresh.h"
#include "support/row_sync_backend.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "utils/animation_controller.h"
#include "utils/json.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The id of the set that most tests here walk. The pickers list it as an option, and routes and
// progress keys are built from it.
const QString kStatesSet = QStringLiteral("westminster-shorter-catechism");

// The argument is ignored, so every set asked for gets the same shorter catechism fixture. Its 12
// paths begin with Q. 1–3 and Q. 4–6, the numbers the expected texts below rely on.
QCoro::Task<ConfessionDocument> twelvePathStatesFixture(QString)
{
    // The fixture is read from the source tree, so LECTORIO_SOURCE_DIR has to be set. A wrong
    // folder ends in the exception below, not in an empty document.
    QFile file(QDir(qEnvironmentVariable("LECTORIO_SOURCE_DIR"))
                       .filePath(QStringLiteral("tests/fixtures/paths/shorter_catechism_107.json")));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing paths fixture");
    co_return ConfessionDocument::fromJson(json::parseObject(file.readAll()));
}

// There is no co_ keyword here, so this is a plain function and the exception leaves the call
// itself. In the fixture loader above it is carried by the task instead.
QCoro::Task<ConfessionDocument> failingStatesDocument(QString) { throw std::runtime_error("unreadable"); }

// Pages are empty widgets because the tests read only the router's location. It starts at /paths,
// so a tap that must open nothing is checked by the location still being /paths.
std::unique_ptr<Router> pathsStatesRouter()
{
    Router::Config config;
    for (const char *path : {"/paths", "/paths/:set/:n"}) {
        RouteEntry route;
        route.path = QString::fromLatin1(path);
        route.name = route.path;
        route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
        config.routes.append(route);
    }
    config.initialLocation = QStringLiteral("/paths");
    return std::make_unique<Router>(std::move(config));
}

// One signed-out user's stores around a paths screen over the fixture.
struct PathsScreenRig {
    // The clock lambda reads now at each call, so the store's date comes from the rig and not from
    // the machine. That keeps "done today" stable whenever the tests run.
    explicit PathsScreenRig(PathsForSet::Loader loader = twelvePathStatesFixture)
        : progress(&prefs.store(), [this] { return now; }, [](QString) -> QCoro::Task<bool> { co_return false; }),
          paths(std::move(loader)), streak(streakPrefs.keys(), streakPrefs.clock()), router(pathsStatesRouter())
    {
        // The store is loaded and its remote work settled before a test seeds anything, so the
        // start-up cannot overlap with the test's own writes.
        runWithin(progress.initialize(), 5s);
        QTRY_VERIFY(!progress.hasPendingRemoteWork());
        // The mode provider is shared by the whole process and some tests leave it on trivia, so
        // each rig sets it back to the catechism before a screen is built.
        pathsModeProvider().setMode(PathsMode::catechism);
    }
    // The screen is built here and not in the constructor, so a test can seed progress first and
    // see it in the first body. The rig keeps ownership of the returned pointer.
    PathsScreen *open()
    {
        screen = std::make_unique<PathsScreen>(*router, PathsScreen::Deps{visibility, streak, preferences, nullptr,
                                                                          &progress, &paths});
        screen->resize(760, 900);
        screen->show();
        return screen.get();
    }
    // Gives each tile's state as its enum number in text, in list order, so a whole screen can be
    // compared with one list. Needs open() to have been called.
    [[nodiscard]] QStringList states() const
    {
        QStringList out;
        for (PathListTile *tile : screen->tiles())
            out.append(QString::number(int(tile->content().state)));
        return out;
    }
    // The key under which progress is kept for path n, counted from 1: key(2) is
    // "westminster-shorter-catechism:2". Tiles are indexed from 0, so that path is tiles().at(1).
    QString key(int n) const { return kStatesSet + QStringLiteral(":%1").arg(n); }

    // The order of these members matters. They are built from the top, so prefs and now exist
    // before progress, which uses both. They are destroyed from the bottom, so the screen goes
    // before the router and the stores it was given.
    TempPreferences prefs;
    DevotionalStoreFixture streakPrefs;
    QDateTime now = QDateTime(QDate(2026, 3, 4), QTime(9, 30));
    PathProgressStore progress;
    PathsForSet paths;
    DevotionalStreakStore streak;
    WidgetPreferencesStore preferences;
    BottomNavVisibilityStore visibility;
    std::unique_ptr<Router> router;
    std::unique_ptr<PathsScreen> screen;
};

// A settings sheet's rows on a window of their own, and the switch row a test presses.
struct SwitchRowRig {
    // Owns everything behind window and row, with its type erased so that both kinds of controls
    // fit one struct. The other two members are valid only while this is held.
    std::shared_ptr<void> held;
    QWidget *window = nullptr;
    // A function and not a pointer, because a settings change may put another row in place of the
    // first. Each call asks the controls for the row they have now.
    std::function<SettingsSwitchRow *()> row;
};

using SwitchRowFactory = std::function<SwitchRowRig()>;

// All three settings objects write to the preferences store of the one paths rig. The controls
// come last, so they are destroyed before the stores they point to.
struct SettingsStores {
    PathsScreenRig paths;
    QuizSfx sounds{&paths.prefs.store()};
    TriviaSettings trivia{&paths.prefs.store()};
    LivingSceneSettings scenes{&paths.prefs.store()};
    std::unique_ptr<QWidget> controls;
};

// Builds the stores and one sheet's controls, and returns them with a way to find the row under
// test. Usable for PathsSettingsControls and TriviaSettingsControls only, because any other type
// would fall into the trivia branch and be cast wrongly.
template <typename Controls> SwitchRowRig switchRowOf(std::function<SettingsSwitchRow *(Controls &)> row)
{
    auto stores = std::make_shared<SettingsStores>();
    if constexpr (std::is_same_v<Controls, PathsSettingsControls>) {
        PathsSettingsSources sources;
        sources.progress = &stores->paths.progress;
        sources.paths = &stores->paths.paths;
        sources.widgetPreferences = &stores->paths.preferences;
        sources.sounds = &stores->sounds;
        sources.options = [] {
            return QList<CatechismSourceOption>{{kStatesSet, QStringLiteral("catechism"), QStringLiteral("WSC")}};
        };
        stores->controls = std::make_unique<PathsSettingsControls>(sources);
    } else {
        stores->controls = std::make_unique<TriviaSettingsControls>(
            TriviaSettingsSources{&stores->trivia, &stores->sounds, &stores->scenes});
    }
    // The cast is sound because the branch above has just made an object of this very type.
    // Ownership stays with stores.
    auto *controls = static_cast<Controls *>(stores->controls.get());
    controls->resize(500, 420);
    // The lambda keeps the raw controls pointer, which is good for as long as held lives, and its
    // own copy of the row function.
    return {.held = stores, .window = controls, .row = [controls, row] { return row(*controls); }};
}


// A change of the paths screen's body while it is on screen: the step that
// leads to it, the control given the keys before it, the change, whether it
// has been made, the controls a user presses after it, and the control that
// should then hold the keys (none: the one that held them).
struct BodyChange {
    // Runs before the focus is placed. By default it does nothing, for a change that starts from
    // the catechism list as opened.
    std::function<void(PathsScreen &)> reach = [](PathsScreen &) {};
    std::function<QWidget *(PathsScreen &)> keys;
    std::function<void(PathsScreenRig &)> change;
    // Asked after each turn of the event loop, so it has to turn true in the very turn the new
    // body comes. A later sign would give a hidden control time to be shown.
    std::function<bool(PathsScreen &)> arrived;
    std::function<QList<QWidget *>(PathsScreen &)> controls;
    // Null means that the widget which had the keys before the change must have them still, as the
    // same object. A change that rebuilds that widget has to name its successor here.
    std::function<QWidget *(PathsScreen &)> keysAfter = [](PathsScreen &) { return nullptr; };
};

using BodyChangeFactory = std::function<BodyChange()>;

// Copies the tiles into a list of plain widgets, the type that the controls of a BodyChange are
// given in. The order is the one on screen.
QList<QWidget *> tilesOf(PathsScreen &screen)
{
    QList<QWidget *> tiles;
    for (PathListTile *tile : screen.tiles())
        tiles.append(tile);
    return tiles;
}

// The focus is put on a segment of the mode switch, and keysAfter is left at null. So the switch
// has to survive the change of body as the same widget, with its focus.
BodyChange triviaChosen()
{
    return {.keys = [](PathsScreen &screen) { return screen.modeSwitch()->segment(PathsMode::trivia); },
            .change = [](PathsScreenRig &rig) { rig.screen->setMode(PathsMode::trivia); },
            .arrived = [](PathsScreen &screen) { return screen.hub() != nullptr; },
            .controls = [](PathsScreen &screen) { return QList<QWidget *>{screen.hub(), screen.hub()->scroll()}; }};
}

BodyChange catechismChosen()
{
    // Waits until the hub is up, so the change under test runs from a finished trivia body to the
    // catechism and not from one still on its way.
    return {.reach = [](PathsScreen &screen) {
                screen.setMode(PathsMode::trivia);
                QTRY_VERIFY(screen.hub());
            },
            .keys = [](PathsScreen &screen) { return screen.modeSwitch()->segment(PathsMode::catechism); },
            .change = [](PathsScreenRig &rig) { rig.screen->setMode(PathsMode::catechism); },
            .arrived = [](PathsScreen &screen) { return !screen.tiles().isEmpty(); },
            .controls = tilesOf};
}

// Looks the card up afresh at each call. That lets one function name the old card before the
// change and the one in its place afterwards.
QWidget *secondTileCard(PathsScreen &screen) { return screen.tiles().value(1)->card(); }

// The tile the user is on stands at the same place of the body built again.
BodyChange progressHeard()
{
    // The lambdas outlive this function, so the list they share lives on the heap: reach fills it
    // and arrived reads it. Each call of the factory makes a list of its own.
    auto before = std::make_shared<QList<QWidget *>>();
    return {.reach = [before](PathsScreen &screen) { *before = tilesOf(screen); },
            .keys = secondTileCard,
            .change = [](PathsScreenRig &rig) { emit rig.progress.changed(); },
            .arrived = [before](PathsScreen &screen) { return tilesOf(screen) != *before; },
            .controls = tilesOf,
            .keysAfter = secondTileCard};
}

// The first control in the second band that can take the keys. It is null while the hub has no map
// yet, which is what the step below waits on.
QWidget *secondBandControl(PathsScreen &screen)
{
    return screen.hub()->map() ? focusableWithin(screen.hub()->map()->bands().value(1)).value(0) : nullptr;
}

// New headings build the hub again, the band the user is on at the same place.
BodyChange triviaHeadingsHeard()
{
    // Holds the hub's build count from before the change. The hub is built again in place, so a
    // higher count marks the arrival where a test for the hub's presence would be true from the
    // start.
    auto builds = std::make_shared<int>();
    return {.reach = [builds](PathsScreen &screen) {
                screen.setMode(PathsMode::trivia);
                QTRY_VERIFY_WITH_TIMEOUT(screen.hub() && secondBandControl(screen), 15000);
                *builds = screen.hub()->builds();
            },
            .keys = secondBandControl,
            .change = [](PathsScreenRig &) { emit triviaHeadingsProvider().changed(); },
            .arrived = [builds](PathsScreen &screen) { return screen.hub()->builds() > *builds; },
            .controls = [](PathsScreen &screen) {
                QList<QWidget *> bands;
                for (TriviaBookBand *band : screen.hub()->map()->bands())
                    bands.append(band);
                return bands;
            },
            .keysAfter = secondBandControl};
}

} // namespace

// Each test makes its own rig, so stored progress does not carry over between tests. Slots ending
// in _data supply the rows for the slot of the same name. Most waits poll, while the tests about a
// single turn step the event loop by hand.
class PathsScreenStatesTest final : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test and every data row, also when a check has failed and the function
    // returned early. Without it a failure inside nodeRules could leave animations off for the
    // tests that follow.
    void cleanup()
    {
        MotionPreference::instance().setAnimationsDisabled(false);
        UserRowSyncRefresh::clearForTesting();
    }

    // The picker's reset on one device; the user's other device follows on its next pull.
    void aResetInThePickerReachesTheOtherDevice()
    {
        // The user is signed in before either rig is made, so both stores start up for the same
        // account. The two rigs have separate preferences and can meet only through the backend.
        RowSyncBackend backend;
        backend.signIn(QStringLiteral("paths-picker-reset@example.org"));
        PathsScreenRig phone;
        runWithin(phone.progress.complete(phone.key(1), 3, 3), 5s);
        // The completed path has to reach the backend before the laptop's store is made, because
        // that store learns of it while starting up.
        QTRY_VERIFY(!phone.progress.hasPendingRemoteWork());
        PathsScreenRig laptop;
        // Shows that the laptop did hold the finished path. Without this the last check would also
        // pass on a device that had never heard of it.
        QVERIFY(laptop.progress.progressFor(laptop.key(1)).completed);

        PathsSettingsSources sources;
        sources.progress = &phone.progress;
        sources.paths = &phone.paths;
        sources.widgetPreferences = &phone.preferences;
        sources.options = [] {
            return QList<CatechismSourceOption>{{kStatesSet, QStringLiteral("catechism"), QStringLiteral("WSC")}};
        };
        PathsCatechismList list(kStatesSet, [](const QString &) {}, sources);
        list.resize(500, 300);
        list.show();
        // The reset button hangs on a summary that loads later, so both the row and its button are
        // waited for before the tap.
        QTRY_VERIFY_WITH_TIMEOUT(!list.rows().isEmpty() && isShown(list.rows().at(0)->resetButton()), 10000);
        tap(list.rows().at(0)->resetButton());
        // The dialog is found from the list's window and not from the list. The action must also
        // be shown, since a tap needs something visible to land on.
        QTRY_VERIFY(!list.window()->findChildren<AlertDialogPanel *>().isEmpty()
                    && isShown(list.window()->findChildren<AlertDialogPanel *>().first()->action(QStringLiteral("Reset"))));
        tap(list.window()->findChildren<AlertDialogPanel *>().first()->action(QStringLiteral("Reset")));
        // First the reset shows on the phone itself, then its upload is waited for. A pull by the
        // laptop before that could still fetch the finished row.
        QTRY_VERIFY(!phone.progress.progressFor(phone.key(1)).completed);
        QTRY_VERIFY(!phone.progress.hasPendingRemoteWork());

        runWithin(laptop.progress.syncFromRemote(), 10s);
        QTRY_VERIFY(!laptop.progress.hasPendingRemoteWork());
        QVERIFY(!laptop.progress.progressFor(laptop.key(1)).completed);
    }

    void catechismStates_data()
    {
        // The setup names the progress to seed, and the empty one seeds none. The other columns
        // are the continue card's two texts and the status lines of the first two tiles.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("kicker");
        QTest::addColumn<QString>("sub");
        QTest::addColumn<QString>("firstStatus");
        QTest::addColumn<QString>("secondStatus");
        QTest::newRow("no progress") << "" << "Start" << "Q. 1–3" << "Start here · Q. 1–3" << "Opens after path 1 · Q. 4–6";
        // Two of the three questions are answered, so the one to go on with is number 2 + 1 = 3.
        // Path 2 stays shut until the whole of path 1 is done.
        QTest::newRow("two answers") << "advance" << "Continue" << "Question 3 of 3" << "Question 3 of 3 · Q. 1–3"
                                     << "Opens after path 1 · Q. 4–6";
        // The rig's clock stands still, so path 1 counts as finished today. The card then speaks
        // of rest, yet names path 2 with Q. 4–6 as the next one, and the second tile is open.
        QTest::newRow("path 1 done today") << "complete1" << "Today’s path done"
                                           << "Next up · Q. 4–6 · whenever you like" << "Complete · 3 of 3 first try"
                                           << "Start here · Q. 4–6";
        QTest::newRow("all done") << "all" << "Set complete"
                                  << "Every path walked. Replay any path, or pick another catechism in Customize."
                                  << "Complete · 3 of 3 first try" << "Complete · 3 of 3 first try";
    }

    void catechismStates()
    {
        QFETCH(QString, setup);
        QFETCH(QString, kicker);
        QFETCH(QString, sub);
        QFETCH(QString, firstStatus);
        QFETCH(QString, secondStatus);
        PathsScreenRig rig;
        // Progress is seeded before the screen opens, so its first body already has to show the
        // right state without hearing of a change.
        if (setup == QLatin1String("advance"))
            runWithin(rig.progress.advance(rig.key(1), 2, 2, 3), 5s);
        if (setup == QLatin1String("complete1"))
            runWithin(rig.progress.complete(rig.key(1), 3, 3), 5s);
        if (setup == QLatin1String("all"))
            for (int n = 1; n <= 12; ++n)
                runWithin(rig.progress.complete(rig.key(n), 3, 3), 5s);
        PathsScreen *screen = rig.open();
        // The card appears only once the document has loaded, so the tiles and texts can be read
        // directly after this wait.
        QTRY_VERIFY_WITH_TIMEOUT(screen->continueCard(), 10000);
        QCOMPARE(screen->tiles().size(), 12);
        PathsContinueCard *card = screen->continueCard();
        QCOMPARE(PathsContinueCard::kicker(card->mode()), kicker);
        QCOMPARE(card->_sub(), sub);
        QCOMPARE(pathTileStatusLine(screen->tiles().at(0)->content()), firstStatus);
        QCOMPARE(pathTileStatusLine(screen->tiles().at(1)->content()), secondStatus);
        if (setup == QLatin1String("advance")) {
            // Two answers out of three fill 2/3 of the bar, although the text beside it already
            // says question 3.
            QCOMPARE(*card->barFraction(), 2.0 / 3.0);
            QCOMPARE(pathTileStartLabel(screen->tiles().at(0)->content().progress), QStringLiteral("Continue"));
        }
        if (setup == QLatin1String("complete1")) {
            QVERIFY(screen->tiles().at(1)->rail()->upperLit());
            QVERIFY(!screen->tiles().at(0)->rail()->lowerLit());
            // Path 1 is done, so a tap on the card leads to path 2 even though the card's text
            // says there is no hurry.
            card->tap();
            QTRY_COMPARE(rig.router->location(), QStringLiteral("/paths/") + kStatesSet + QStringLiteral("/2"));
        }
        if (setup == QLatin1String("all")) {
            QCOMPARE(card->title(), QStringLiteral("Westminster Shorter Catechism"));
            // With all 12 paths walked there is no next one to open. The card shows no arrow, and
            // a tap leaves the router where it started.
            QVERIFY(!card->hasArrow());
            card->tap();
            QCOMPARE(rig.router->location(), QStringLiteral("/paths"));
            // Every tile must be in the same state, the one numbered 0, which is also the state
            // behind the "Complete" line checked above.
            QCOMPARE(rig.states(), QStringList(12, QStringLiteral("0")));
        }
    }

    void aLockedPathHintsAndOpensNothing()
    {
        PathsScreenRig rig;
        // With path 1 done, path 2 is the one to start and the later ones stay locked. The tile at
        // index 4 is path 5, so the hint has to name path 4, the one just before it.
        runWithin(rig.progress.complete(rig.key(1), 3, 3), 5s);
        PathsScreen *screen = rig.open();
        QTRY_VERIFY_WITH_TIMEOUT(screen->tiles().size() == 12, 10000);
        QCOMPARE(screen->tiles().at(4)->content().state, PathTileState::locked);
        // Calls the screen's tap handler with the path and its state, so the locked case is tested
        // without depending on where the tile lies in the scrolled list.
        screen->_tap(screen->tiles().at(4)->content().path, PathTileState::locked);
        QTRY_VERIFY(!screen->window()->findChildren<SnackBar *>().isEmpty());
        QCOMPARE(screen->window()->findChildren<SnackBar *>().last()->message(),
                 QStringLiteral("Finish path 4 to open this one."));
        QCOMPARE(rig.router->location(), QStringLiteral("/paths"));
    }

    void loadFailureAndEmptyCatechism()
    {
        // The loader throws, and the screen must turn that into a message for the reader instead
        // of waiting forever.
        PathsScreenRig failing(failingStatesDocument);
        PathsScreen *screen = failing.open();
        QTRY_COMPARE_WITH_TIMEOUT(screen->message(), QStringLiteral("This catechism could not be loaded."), 10000);

        PathsScreenRig larger;
        // The set is chosen before the screen is made, so the first load already asks for the
        // Larger Catechism. A document that loads without questions gets a different message from
        // one that fails to load.
        runWithin(larger.progress.chooseSet(QStringLiteral("westminster-larger-catechism")), 5s);
        PathsForSet builtIn; // the library's own header-only Larger Catechism
        larger.screen = std::make_unique<PathsScreen>(
                *larger.router, PathsScreen::Deps{larger.visibility, larger.streak, larger.preferences, nullptr,
                                                  &larger.progress, &builtIn});
        QTRY_COMPARE_WITH_TIMEOUT(larger.screen->message(), QStringLiteral("This catechism has no questions to walk."),
                                  15000);
    }

    void devotionalCardLines()
    {
        PathsScreenRig rig;
        PathsDevotionalCard card(rig.router.get(), rig.preferences, &rig.progress, &rig.paths);
        QTRY_COMPARE_WITH_TIMEOUT(card.line(), QStringLiteral("Path 1 · Man’s Chief End"), 10000);
        QCOMPARE(card.namedPathNumber(), std::optional<int>(1));
        // One answer of three puts the reader on question 1 + 1 = 2, and the line changes from
        // naming the path to giving the place in it.
        runWithin(rig.progress.advance(rig.key(1), 1, 1, 3), 5s);
        QTRY_COMPARE(card.line(), QStringLiteral("Man’s Chief End · question 2 of 3"));
        for (int n = 1; n <= 12; ++n)
            runWithin(rig.progress.complete(rig.key(n), 3, 3), 5s);
        QTRY_COMPARE(card.line(), QStringLiteral("Set complete · pick another catechism"));
        // A finished set has no path to name, so the number is empty and open() below goes to the
        // list instead of to a numbered path.
        QVERIFY(!card.namedPathNumber());
        // The card speaks of the catechism: Paths opens on it, whatever the tab showed last.
        pathsModeProvider().setMode(PathsMode::trivia);
        card.open();
        // The router was at /paths from the start, so this alone would not show that the card did
        // anything. The switch of mode from trivia to catechism is the telling check.
        QCOMPARE(rig.router->location(), QStringLiteral("/paths"));
        QCOMPARE(pathsModeProvider().mode(), PathsMode::catechism);
        pathsModeProvider().setMode(PathsMode::trivia);
    }

    // The devotional's card is pressed by the pointer, and reached by Tab and worked by its keys as well.
    void devotionalCardOnTheKeys_data()
    {
        QTest::addColumn<Qt::Key>("key");
        // Return is the key of the main block and Enter that of the number pad. Qt reports them as
        // different keys, so each needs a row of its own.
        QTest::newRow("Return") << Qt::Key_Return;
        QTest::newRow("Enter") << Qt::Key_Enter;
        QTest::newRow("Space") << Qt::Key_Space;
    }
    void devotionalCardOnTheKeys()
    {
        QFETCH(Qt::Key, key);
        PathsScreenRig rig;
        PathsDevotionalCard card(rig.router.get(), rig.preferences, &rig.progress, &rig.paths);
        QVERIFY(card.focusPolicy() & Qt::TabFocus);
        // The card must have its path before the key is pressed, since the location expected below
        // ends in that path's number.
        QTRY_COMPARE_WITH_TIMEOUT(card.line(), QStringLiteral("Path 1 · Man’s Chief End"), 10000);
        // The mode is set away from the catechism so that the press has something to change back.
        pathsModeProvider().setMode(PathsMode::trivia);
        QTest::keyClick(&card, key);
        // Paths opens on the catechism, on the path the card names.
        QCOMPARE(rig.router->location(), QStringLiteral("/paths/%1/1").arg(kStatesSet));
        QCOMPARE(pathsModeProvider().mode(), PathsMode::catechism);
        pathsModeProvider().setMode(PathsMode::trivia);
    }

    void catechismPickerLinesAndReset()
    {
        PathsScreenRig rig;
        PathsSettingsSources sources;
        sources.progress = &rig.progress;
        sources.paths = &rig.paths;
        sources.widgetPreferences = &rig.preferences;
        // Four sources, of which two are catechisms. The catechism list must show those two only,
        // and the document list further down shows the creed and the confession.
        sources.options = [] {
            return QList<CatechismSourceOption>{{kStatesSet, QStringLiteral("catechism"), QStringLiteral("WSC")},
                                                {QStringLiteral("nicene-creed"), QStringLiteral("creed"),
                                                 QStringLiteral("Nicene Creed")},
                                                {QStringLiteral("westminster-confession"),
                                                 QStringLiteral("confession"), QStringLiteral("WCF")},
                                                {QStringLiteral("heidelberg-catechism"), QStringLiteral("catechism"),
                                                 QStringLiteral("HC")}};
        };
        QStringList picked;
        PathsCatechismList list(kStatesSet, [&picked](const QString &id) { picked.append(id); }, sources);
        list.resize(500, 400);
        list.show();
        QTRY_VERIFY_WITH_TIMEOUT(list.summariesLoaded() && list.rows().size() == 2, 10000);
        QCOMPARE(*list.rows().at(0)->subtitle(), QStringLiteral("Not started yet"));
        // With no progress there is nothing to reset, so the row has no button at all. It comes
        // with the first finished path and goes again after the reset.
        QVERIFY(!list.rows().at(0)->resetButton());
        QVERIFY(list.rows().at(0)->isCurrent());
        runWithin(rig.progress.complete(rig.key(1), 3, 3), 5s);
        // A row may be replaced while this polls, so an empty list is read as an empty text and
        // tried again. One path of 12 is 8.33 percent, shown as 8%.
        QTRY_COMPARE(list.rows().value(0) ? list.rows().at(0)->subtitle().value_or(QString()) : QString(),
                     QStringLiteral("1 of 12 paths finished · 8%"));
        QVERIFY(list.rows().at(0)->resetButton());
        // "Keep" resets nothing; "Reset" clears the set.
        for (const QString &answer : {QStringLiteral("Keep"), QStringLiteral("Reset")}) {
            // The order of the two answers matters: "Keep" leaves the progress and the button for
            // the second pass, while "Reset" takes both away.
            tap(list.rows().at(0)->resetButton());
            QTRY_VERIFY(!list.findChildren<AlertDialogPanel *>().isEmpty() || !list.window()->findChildren<AlertDialogPanel *>().isEmpty());
            AlertDialogPanel *dialog = list.window()->findChildren<AlertDialogPanel *>().value(0);
            QVERIFY(dialog);
            QCOMPARE(dialog->title(), QStringLiteral("Reset WSC?"));
            tap(dialog->action(answer));
            QTRY_VERIFY(list.window()->findChildren<AlertDialogPanel *>().isEmpty());
            QTRY_VERIFY(!rig.progress.hasPendingRemoteWork());
            // One comparison serves both answers: path 1 must still be completed after "Keep" and
            // must not be after "Reset".
            QCOMPARE(rig.progress.progressFor(rig.key(1)).completed, answer == QLatin1String("Keep"));
        }
        QTRY_COMPARE(list.rows().value(0) ? list.rows().at(0)->subtitle().value_or(QString()) : QString(),
                     QStringLiteral("Not started yet"));
        QVERIFY(!rig.progress.progressFor(rig.key(1)).completed);
        QVERIFY(!list.rows().at(0)->resetButton());
        tap(list.rows().at(0));
        // Exactly one pick is recorded, so neither the reset button nor the dialog's actions were
        // taken for a choice of the row.
        QCOMPARE(picked, QStringList{kStatesSet});

        PathsDocumentList documents(QStringLiteral("westminster-confession"), [](const QString &) {}, sources);
        documents.show();
        // The headers come from the kinds among the sources: the creed stands under the first, the
        // confession under the second. The confession is therefore row 1, the current one.
        QTRY_COMPARE(documents.groupHeaders(), (QStringList{"Creeds", "Confessions & more"}));
        QCOMPARE(documents.rows().size(), 2);
        QVERIFY(documents.rows().at(1)->isCurrent());
    }

    // A row that changes is replaced by one the user can press in the same turn: a press just after a
    // change must not land on nothing.
    void thePickersNewRowsAreShownTheTurnTheyArrive()
    {
        PathsScreenRig rig;
        PathsSettingsSources sources;
        sources.progress = &rig.progress;
        sources.paths = &rig.paths;
        sources.widgetPreferences = &rig.preferences;
        sources.options = [] {
            return QList<CatechismSourceOption>{{kStatesSet, QStringLiteral("catechism"), QStringLiteral("WSC")}};
        };
        PathsCatechismList list(kStatesSet, [](const QString &) {}, sources);
        list.resize(500, 400);
        list.show();
        QTRY_VERIFY_WITH_TIMEOUT(list.summariesLoaded() && list.rows().size() == 1, 10000);
        list.activateWindow();
        // Focus counts only in an active window, so the check of the focus widget at the end would
        // mean nothing without this wait.
        QVERIFY(QTest::qWaitForWindowActive(&list));
        list.rows().at(0)->setFocus(Qt::TabFocusReason);
        runWithin(rig.progress.complete(rig.key(1), 3, 3), 5s);
        const auto subtitle = [&list] {
            return list.rows().value(0) ? list.rows().at(0)->subtitle().value_or(QString()) : QString();
        };
        // One round of events at a time, with the row looked at after each. A waiting macro could
        // run past the turn in which a hidden row stood in the list. The limit of 1000 ends the
        // loop if the text never comes.
        for (int turn = 0; turn < 1000 && subtitle() != QStringLiteral("1 of 12 paths finished · 8%"); ++turn) {
            QCoreApplication::processEvents();
            // Between the old row and the new one the list may be empty. That is allowed, but a
            // row that is in the list must be shown.
            QVERIFY2(list.rows().size() != 1 || isShown(list.rows().at(0)), "a row was replaced by a hidden one");
        }
        QCOMPARE(subtitle(), QStringLiteral("1 of 12 paths finished · 8%"));
        QVERIFY(isShown(list.rows().at(0)->resetButton()));
        // The focus was on the row before the change, so whichever row stands there now must have
        // it, or a user on the keyboard would lose their place.
        QCOMPARE(QApplication::focusWidget(), list.rows().at(0));
    }

    void theNewBodyIsShownTheTurnItArrives_data()
    {
        QTest::addColumn<BodyChangeFactory>("factory");
        QTest::newRow("trivia chosen") << BodyChangeFactory(triviaChosen);
        QTest::newRow("the catechism chosen") << BodyChangeFactory(catechismChosen);
        QTest::newRow("progress heard") << BodyChangeFactory(progressHeard);
        QTest::newRow("trivia hub: new headings") << BodyChangeFactory(triviaHeadingsHeard);
    }

    // Stepped one turn at a time: the turn the new body comes, it is shown, the keys where they were.
    void theNewBodyIsShownTheTurnItArrives()
    {
        // The data row holds a factory and not a finished step, so the state shared by a step's
        // lambdas is made new for this run.
        QFETCH(BodyChangeFactory, factory);
        BodyChange step = factory();
        PathsScreenRig rig;
        PathsScreen *screen = rig.open();
        QTRY_VERIFY_WITH_TIMEOUT(screen->tiles().size() == 12, 10000);
        screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen));
        // The order is fixed: reach may itself replace the body, so the widget to focus is looked
        // up only after it and must be shown before it can take the keys.
        step.reach(*screen);
        QWidget *keys = step.keys(*screen);
        QTRY_VERIFY(isShown(keys));
        keys->setFocus(Qt::TabFocusReason);
        step.change(rig);
        // The loop ends in the turn the new body is there, and no events run between that and the
        // checks. A control that would be shown only one turn later therefore fails here.
        for (int turn = 0; turn < 1000 && !step.arrived(*screen); ++turn)
            QCoreApplication::processEvents();
        QVERIFY(step.arrived(*screen));
        const QList<QWidget *> controls = step.controls(*screen);
        QVERIFY(!controls.isEmpty());
        for (QWidget *control : controls)
            QVERIFY2(isShown(control), qPrintable(QString::fromLatin1(control->metaObject()->className())
                                                  + QStringLiteral(" arrived hidden")));
        QWidget *keysAfter = step.keysAfter(*screen);
        // Compares widgets by identity. Where the step names no successor, the widget focused
        // before the change must have kept the keys.
        QCOMPARE(QApplication::focusWidget(), keysAfter ? keysAfter : keys);
    }

    void aSwitchRowChangesWhereTheUserPressedIt_data()
    {
        QTest::addColumn<SwitchRowFactory>("factory");
        // Each row wraps its sheet in a factory, so the stores and windows are built when the test
        // runs and not while the table is being filled.
        QTest::newRow("paths settings: sound effects") << SwitchRowFactory([] {
            return switchRowOf<PathsSettingsControls>([](PathsSettingsControls &c) { return c.soundRow(); });
        });
        QTest::newRow("trivia settings: sound effects") << SwitchRowFactory([] {
            return switchRowOf<TriviaSettingsControls>([](TriviaSettingsControls &c) { return c.soundRow(); });
        });
        QTest::newRow("trivia settings: scene motion") << SwitchRowFactory([] {
            return switchRowOf<TriviaSettingsControls>([](TriviaSettingsControls &c) { return c.motionRow(); });
        });
    }

    // Space on a focused switch row, then every turn after it: the row the user is on stays shown and keeps the
    // keys, so a second press lands where the first did.
    void aSwitchRowChangesWhereTheUserPressedIt()
    {
        QFETCH(SwitchRowFactory, factory);
        SwitchRowRig rig = factory();
        rig.window->show();
        rig.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(rig.window));
        QVERIFY(isShown(rig.row()));
        const bool before = rig.row()->toggle()->value();
        rig.row()->setFocus(Qt::TabFocusReason);
        // The key goes to the window and not to the row, so Qt hands it to whatever has the focus.
        // A row that had lost the focus would not get it.
        QTest::keyClick(rig.window->windowHandle(), Qt::Key_Space);
        // The row is checked before each round of events, from the very press until its value
        // flips. This catches a replacement that stays hidden for a single turn.
        for (int turn = 0; turn < 1000 && rig.row()->toggle()->value() == before; ++turn) {
            QVERIFY2(isShown(rig.row()), "the pressed row was replaced by a hidden one");
            QCoreApplication::processEvents();
        }
        QCOMPARE(rig.row()->toggle()->value(), !before);
        // Work queued by the change may still be waiting, so five more turns must pass with the
        // row shown and focused.
        for (int turn = 0; turn < 5; ++turn) {
            QVERIFY2(isShown(rig.row()) && isShown(rig.row()->toggle()), "the changed row is hidden");
            QCOMPARE(QApplication::focusWidget(), rig.row());
            QCoreApplication::processEvents();
        }
        // The focus is not set again, so this second press reaches the row only if it kept the
        // keys. It must bring the switch back to its first value.
        QTest::keyClick(rig.window->windowHandle(), Qt::Key_Space);
        QTRY_COMPARE(rig.row()->toggle()->value(), before);
    }

    void statsRowAndMissedRound()
    {
        TriviaStats stats;
        int rounds = 0;
        // With nothing answered there is no share to work out, so the middle tile shows a dash
        // where 0% would mislead. With nothing missed, a tap on the last tile starts no round.
        TriviaStatsRow none(stats, 0, [&rounds] { ++rounds; });
        QCOMPARE(none.tileTexts(), (QStringList{"0|Answered", "—|Right", "0|Missed"}));
        tap(none.missedTile());
        QCOMPARE(rounds, 0);
        stats.answered = 8;
        stats.correct = 5;
        TriviaStatsRow three(stats, 3, [&rounds] { ++rounds; });
        // 5 right of 8 is 62.5 percent, shown rounded up as 63%. Once there are missed questions
        // the last tile's label becomes an invitation, and its tap starts one round.
        QCOMPARE(three.tileTexts(), (QStringList{"8|Answered", "63%|Right", "3|Review missed"}));
        three.resize(400, 80);
        three.show();
        tap(three.missedTile());
        QCOMPARE(rounds, 1);
        const TriviaPlayRequest missed = TriviaPlayRequest::missedQuestions();
        QCOMPARE(missed.level, TriviaLevel::any);
        QCOMPARE(missed.count, 20);
    }

    void nodeRules()
    {
        TriviaProgressStore store(nullptr);
        const QColor tint(0xFF1A4FB0);
        // The store holds no results, so only the last argument decides: chapter 1 equals it and
        // is current, chapter 2 does not and is merely open.
        QCOMPARE(triviaNodeStateOf(store, QStringLiteral("genesis"), 1, 1), TriviaNodeState::current);
        QCOMPARE(triviaNodeStateOf(store, QStringLiteral("genesis"), 2, 1), TriviaNodeState::open);
        TriviaChapterResult done;
        done.best = 4;
        done.total = 5;
        done.runs = 1;
        QCOMPARE(TriviaChapterNode::label(3, TriviaNodeState::done, done), QStringLiteral("Chapter 3, finished, best 4 of 5"));
        QCOMPARE(TriviaChapterNode::label(4, TriviaNodeState::current, {}), QStringLiteral("Chapter 4, next"));
        // The widths differ by 60 and the diameters by 31.2, so between these two the plate grows
        // by 0.52 for each unit of width.
        QCOMPARE(TriviaLevelBand::plateDiameter(420), 183.04);
        QCOMPARE(TriviaLevelBand::plateDiameter(360), 151.84);
        QCOMPARE(TriviaChapterPath::heightFor(5), 130);
        QCOMPARE(TriviaChapterPath::heightFor(0), 0);
        // The trail is cut by 25 at each end to keep clear of the nodes. Points 100 apart leave
        // the piece from 25 to 75, while points 44 apart leave nothing, since the cuts need 50.
        QVERIFY(TriviaChapterPath::trailLines({{0, 0}, {44, 0}}).isEmpty());
        QCOMPARE(TriviaChapterPath::trailLines({{0, 0}, {100, 0}}), (QList<QLineF>{QLineF(25, 0, 75, 0)}));
        QCOMPARE(TriviaLevelPath::insetFor({1, 2, 3, 6}, 1), 30);
        // Chapter 9 is not in the list, and the answer is then an inset of 0.
        QCOMPARE(TriviaLevelPath::insetFor({1, 2, 3, 6}, 9), 0);
        // The preview is a window of four chapters. With no next chapter it shows the last four.
        // With chapter 3 next it starts one before it, and with chapter 1 next it stops at the
        // start of the book instead of reaching past it.
        QCOMPARE(TriviaBookBand::preview({1, 2, 3, 4, 5, 6, 7}, std::nullopt), (QList<int>{4, 5, 6, 7}));
        QCOMPARE(TriviaBookBand::preview({1, 2, 3, 4, 5, 6, 7}, 3), (QList<int>{2, 3, 4, 5}));
        QCOMPARE(TriviaBookBand::preview({1, 2, 3, 4, 5, 6, 7}, 1), (QList<int>{1, 2, 3, 4}));

        int plays = 0;
        // Motion is turned off before the node is made, so it has no halo from the beginning. The
        // bubble stays but rests at offset 0, and the tap still plays, only without its burst.
        MotionPreference::instance().setAnimationsDisabled(true);
        TriviaChapterNode still(1, TriviaNodeState::current, tint, {}, [&plays](std::optional<QRectF>) { ++plays; }, 50, 30);
        QVERIFY(!still.halo());
        QVERIFY(still.bubble());
        QCOMPARE(still.bubble()->offset(), 0.0);
        still._tap();
        QCOMPARE(plays, 1);
        QVERIFY(!still.burst()->isAnimating());
        // The preference is restored before the second node is made, so the same kind of node can
        // be seen with its halo and a running burst.
        MotionPreference::instance().setAnimationsDisabled(false);
        TriviaChapterNode moving(1, TriviaNodeState::current, tint, {}, [&plays](std::optional<QRectF>) { ++plays; }, 50, 30);
        QVERIFY(moving.halo());
        moving._tap();
        QVERIFY(moving.burst()->isAnimating());
        // A finished node has neither halo nor bubble even with motion allowed, since both mark
        // the current chapter. It is never tapped here, so its play callback may be empty.
        TriviaChapterNode finished(1, TriviaNodeState::done, tint, done, {}, 50, 30);
        QVERIFY(!finished.halo() && !finished.bubble());
    }
};

LECTORIO_TEST(PathsScreenStatesTest)

#include "paths_screen_states_test.moc"
