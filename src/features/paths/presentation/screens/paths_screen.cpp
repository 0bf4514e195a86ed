/*
 * Fills the paths tab and keeps it in step with the mode, the progress store and the widget
 * preferences. The constructor lays out the header rows once, and _buildBody then swaps the widget
 * beneath them as state changes. On the paths side, _resolveSet works out the current set and
 * starts _load, which fetches the paths and their question kinds and then schedules a new body.
 * While the set stays the same, a progress change redraws the list from the paths already held.
 * Taps end in _open, which pushes a route, or in a hint for a locked path.
 */
#include "features/paths/presentation/screens/paths_screen.h"

#include "services/devotional/progress/devotional_streak_store.h"
#include "features/devotional/presentation/widgets/devotional_header_actions.h"
#include "features/devotional/presentation/widgets/devotional_streak_chips.h"
#include "shared/widgets/navigation/feature_tour_button.h"
#include "features/paths/application/path_progress_store.h"
#include "features/paths/application/path_questions.h"
#include "features/paths/application/study_path.h"
#include "services/study/bible_study_store.h"
#include "features/paths/application/paths_telemetry.h"
#include "features/paths/application/trivia_providers.h"
#include "features/paths/presentation/widgets/path_list_tile.h"
#include "features/paths/presentation/widgets/paths_mode_switch.h"
#include "features/paths/presentation/widgets/paths_settings_sheet.h"
#include "features/paths/presentation/widgets/quiz_session_top_row.h"
#include "features/paths/presentation/widgets/trivia_hub.h"
#include "features/paths/presentation/widgets/trivia_settings_sheet.h"
#include "services/settings/widget_preferences_store.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/shell/hideable_header.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/status/loading_ring.h"
#include "shared/widgets/text/kit_text.h"
#include "shared/widgets/layout/discard_later.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <utility>

namespace lectorio {
namespace {

constexpr int kPathsMaxWidth = 760;

} // namespace

PathsScreen::PathsScreen(Router &router, Deps deps, QWidget *parent)
    : QWidget(parent), _router(&router), _deps(deps),
      _progress(deps.progress ? *deps.progress : pathProgressStoreProvider()),
      _pathsForSet(deps.paths ? *deps.paths : PathsForSet::instance())
{
    setObjectName(QStringLiteral("PathsScreen"));
    fillBackground(*this, AppColors::scaffold());

    auto *outer = flushRow(this);
    auto *centre = new QWidget;
    // A wider page leaves the column at this width with the spare room split: in a 1000 px row,
    // 120 px stay free on each side.
    centre->setMaximumWidth(kPathsMaxWidth);
    outer->addWidget(centre, 1);
    auto *column = flushColumn(centre, 0);

    auto *tour = new FeatureTourButton(FeatureTour::paths, false, &router);
    // The title keeps the rows' 20 px inset: in the centred column the header's own inset from the page is spent.
    auto *headerRow = new QWidget;
    auto *headerLine = new QHBoxLayout(headerRow);
    headerLine->setContentsMargins(20, 0, 20, 0);
    headerLine->addWidget(new PageHeader(QStringLiteral("Paths"), 28, router, nullptr, tour));
    column->addWidget(new HideableHeader(headerRow, deps.visibility));
    auto *streakRow = new QWidget;
    auto *row = paddedRow(streakRow, QMargins(20, 0, 20, 8), 8);
    row->addWidget(new DevotionalStreakChips(deps.streak.currentStreak(), 60));
    row->addStretch(1);
    // The callbacks below hold this guarded pointer rather than a bare this, so a call after the
    // screen is destroyed does nothing.
    QPointer<PathsScreen> self(this);
    _actions = new DevotionalHeaderActions(
            [self] {
                if (self)
                    self->_showStreakReport();
            },
            [self] {
                if (self)
                    self->_customize();
            });
    row->addWidget(_actions);
    column->addWidget(streakRow);

    PathsModeProvider &modes = pathsModeProvider();
    _switch = new PathsModeSwitch(modes.mode(), [self](PathsMode mode) {
        if (self)
            self->setMode(mode);
    });
    auto *switchRow = new QHBoxLayout;
    switchRow->setContentsMargins(20, 0, 20, 10);
    switchRow->addWidget(_switch);
    column->addLayout(switchRow);
    // Made without a parent because addLayout on the next line hands it to the column. Its stretch
    // of 1 gives the body the height that the header rows leave.
    _bodyHost = flushColumn(nullptr);
    column->addLayout(_bodyHost, 1);

    // The provider is shared, so the mode can change from outside this screen; the switch is set
    // here rather than in setMode to cover both cases. Having this as the context object ends the
    // connection with the screen.
    connect(&modes, &PathsModeProvider::changed, this, [this] {
        _switch->setMode(pathsModeProvider().mode());
        _bodyCall.schedule();
    });
    // Progress can move the current set as well as the states of the tiles. _resolveSet runs
    // first, so the body is rebuilt for the new set.
    connect(&_progress, &PathProgressStore::changed, this, [this] {
        _resolveSet();
        _bodyCall.schedule();
    });
    connect(&deps.widgetPreferences, &WidgetPreferencesStore::changed, this, [this] {
        _resolveSet();
        _bodyCall.schedule();
    });
    PathsTelemetry::instance().pageOpened(modes.mode());
    // The load starts before the first body is built. In the paths mode the user then sees the
    // loading ring until _load schedules a rebuild.
    _resolveSet();
    _buildBody();
}

// Closes the page visit that the constructor reported with pageOpened.
PathsScreen::~PathsScreen() { PathsTelemetry::instance().pageLeft(); }

PathsMode PathsScreen::mode() const { return pathsModeProvider().mode(); }

void PathsScreen::setMode(PathsMode mode)
{
    // Choosing the mode already shown must not store it again or count it in telemetry a second
    // time.
    if (mode == pathsModeProvider().mode())
        return;
    pathsModeProvider().setMode(mode);
    rememberPathsMode(mode);
    PathsTelemetry::instance().modeShown(mode);
}

// Passes on the very stores this screen reads, injected ones included, so that changes made in the
// sheet come back through their changed signals.
PathsSettingsSources PathsScreen::_sources() const
{
    PathsSettingsSources sources;
    sources.progress = &_progress;
    sources.paths = &_pathsForSet;
    sources.widgetPreferences = &_deps.widgetPreferences;
    return sources;
}

// Reloads only when the set id differs from the one held. Clearing _paths and _failed together
// puts the body back to loading, so the old set's paths or its error don't show under the new id.
void PathsScreen::_resolveSet()
{
    const QString setId = pathsCurrentSetId(_progress, _deps.widgetPreferences);
    if (setId == _setId)
        return;
    _setId = setId;
    _paths.reset();
    _failed = false;
    startDetached(_load(QPointer<PathsScreen>(this), setId));
}

// Static, with a guarded pointer and the id by value, because the screen can be destroyed or move
// to another set while the coroutine is suspended. Both arguments live in the coroutine frame,
// whatever the caller does.
QCoro::Task<> PathsScreen::_load(QPointer<PathsScreen> self, QString setId)
{
    if (!self)
        co_return;
    std::optional<QList<StudyPath>> paths;
    try {
        paths = co_await self->_pathsForSet.paths(setId);
    } catch (...) {
        // Any exception becomes an empty result, which ends as _failed below.
        paths.reset();
    }
    // Checked again after each await. If the user goes from set A to set B while A is loading, A's
    // late result is dropped here and cannot replace B's.
    if (!self || self->_setId != setId)
        co_return;
    // The cards name only the kinds of question their paths ask.
    QHash<QString, QList<PathQuestionKind>> kinds;
    if (paths) {
        const QString confessionId = pathsConfessionDocumentId(self->_deps.widgetPreferences.confessionSourceId());
        const QList<Topic> topics = self->_deps.study ? self->_deps.study->topics() : QList<Topic>();
        QCoro::Task<QHash<QString, QList<PathQuestionKind>>> asking = pathKindsAsked(*paths, confessionId, topics);
        kinds = co_await std::move(asking);
        if (!self || self->_setId != setId)
            co_return;
    }
    // Kinds and paths are stored together after both awaits, so the list is not built from paths
    // whose kinds are still on their way.
    self->_kinds = std::move(kinds);
    self->_paths = std::move(paths);
    self->_failed = !self->_paths;
    self->_bodyCall.schedule();
}

void PathsScreen::_buildBody()
{
    const bool trivia = mode() == PathsMode::trivia;
    // Rebuilding would throw away the hub's state each time progress or preferences change, so a
    // hub already on show is kept.
    if (trivia && _hub && _body == _hub)
        return; // the hub follows its own sources
    // The pointers below refer to widgets inside the old body. They are cleared before it is
    // replaced, so the accessors don't hand out widgets of a body no longer shown.
    QWidget *old = std::exchange(_body, nullptr);
    _hub = nullptr;
    _continue = nullptr;
    _tiles.clear();
    _message.clear();
    if (trivia) {
        // Must be tested before the empty _paths below: a failed load leaves _paths empty too, and
        // would otherwise show the ring for good.
        _hub = new TriviaHub(_router, _deps.packs);
        _body = _hub;
    } else if (_failed) {
        _body = _centredText(QStringLiteral("This catechism could not be loaded."));
    } else if (!_paths) {
        auto *waiting = new QWidget;
        auto *centre = new QVBoxLayout(waiting);
        centre->setContentsMargins(0, 60, 0, 0);
        centre->addWidget(new LoadingRing(nullptr, 28, 3), 0, Qt::AlignHCenter);
        centre->addStretch(1);
        _body = waiting;
    } else if (_paths->isEmpty()) {
        _body = _centredText(QStringLiteral("This catechism has no questions to walk."));
    } else {
        _body = _pathList(*_paths);
    }
    replaceLayoutWidget(*_bodyHost, old, _body);
}

// Also records the text for message(), so it has to run after _buildBody has cleared _message.
QWidget *PathsScreen::_centredText(const QString &text)
{
    _message = text;
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(20, 60, 20, 0);
    column->addWidget(new KitText(text, {.font = kitFont(14), .colour = &AppColors::textMuted,
                                         .alignment = Qt::AlignHCenter | Qt::AlignTop}));
    column->addStretch(1);
    return box;
}

// Completion wins over the active number. With paths 1 and 2 completed and 3 active, 1 and 2 are
// done, 3 is active and the rest are locked.
PathTileState PathsScreen::_stateOf(const StudyPath &path, int active) const
{
    if (_progress.progressFor(path.id()).completed)
        return PathTileState::done;
    return path.number == active ? PathTileState::active : PathTileState::locked;
}

// The order of the tests sets the priority. A path left at question 2 gives resume even if another
// was completed today; at question 0 the same day gives todayDone.
PathsContinueMode PathsScreen::_continueMode(const StudyPath &current, int count) const
{
    if (_progress.setComplete(_setId, count))
        return PathsContinueMode::setComplete;
    const PathProgress progress = _progress.progressFor(current.id());
    if (!progress.completed && progress.question > 0)
        return PathsContinueMode::resume;
    if (_progress.completedToday())
        return PathsContinueMode::todayDone;
    return PathsContinueMode::start;
}

// Needs a non-empty list, which _buildBody ensures: with a count of 0 the clamp below would have
// its bounds reversed.
QWidget *PathsScreen::_pathList(const QList<StudyPath> &paths)
{
    auto *scroll = new QScrollArea;
    makePlainVerticalScroll(*scroll);
    scroll->setObjectName(QStringLiteral("PathsList"));
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    const QMarginsF pad = shellContentPadding(ShellMetrics::of(this), 24, 20, 8, 20);
    column->setContentsMargins(int(pad.left()), int(pad.top()), int(pad.right()), int(pad.bottom()));
    column->setSpacing(0);
    column->addWidget(new PathsIntro);
    column->addSpacing(16);
    const int count = int(paths.size());
    const int active = _progress.activeIndex(_setId, count);
    // Path numbers start at 1 and list positions at 0. With 10 paths, an active index of 11 is
    // held to 10 and reads position 9.
    const StudyPath &current = paths.at(std::clamp(active, 1, count) - 1);
    QPointer<PathsScreen> self(this);
    // Stays empty once the set is complete, as the card then has no path to open. The number is
    // copied because current refers into _paths, which a change of set clears.
    std::function<void()> openCurrent;
    if (!_progress.setComplete(_setId, count))
        openCurrent = [self, number = current.number] {
            if (self)
                self->_open(number);
        };
    _continue = new PathsContinueCard(current, _progress.progressFor(current.id()), _continueMode(current, count),
                                      catechismSourceLabel(_setId), std::move(openCurrent));
    column->addWidget(_continue);
    column->addSpacing(16);
    for (const StudyPath &path : paths) {
        PathTileContent content;
        content.path = path;
        content.state = _stateOf(path, active);
        content.progress = _progress.progressFor(path.id());
        content.first = path.number == 1;
        content.last = path.number == count;
        // The neighbours are looked up by id, the set id plus ":" and the number: path 3 asks for
        // ":2" and ":4". The first path has no previous one and the last no next, so those flags
        // stay false.
        content.previousComplete =
                path.number >= 2 && _progress.progressFor(_setId + QStringLiteral(":%1").arg(path.number - 1)).completed;
        content.nextComplete =
                path.number < count && _progress.progressFor(_setId + QStringLiteral(":%1").arg(path.number + 1)).completed;
        // A path without an entry keeps the default kinds of PathTileContent.
        content.kinds = _kinds.value(path.id(), content.kinds);
        const PathTileState state = content.state;
        // Path and state are captured as copies, so the tap does not depend on the list or on
        // content. A state outdated by new progress is renewed when the body is rebuilt.
        auto *tile = new PathListTile(content, [self, path, state] {
            if (self)
                self->_tap(path, state);
        });
        _tiles.append(tile);
        column->addWidget(tile);
    }
    column->addStretch(1);
    scroll->setWidget(page);
    // Must follow setWidget, which turns the page's background filling on; set earlier, it would
    // be undone and the page would cover the scaffold colour.
    page->setAutoFillBackground(false);
    return scroll;
}

void PathsScreen::_tap(const StudyPath &path, PathTileState state)
{
    if (state == PathTileState::locked) {
        _lockedHint(path.number);
        return;
    }
    _open(path.number);
}

// Names the path directly before the tapped one, not the active one: tapping path 5 says to finish
// path 4 even when path 2 is active.
void PathsScreen::_lockedHint(int number)
{
    startDetached(showSnackBar(this, QStringLiteral("Finish path %1 to open this one.").arg(number - 1),
                               std::chrono::milliseconds(2000)));
}

// Takes the path's own number, counted from 1, not its position in the list. Without a router the
// tap does nothing.
void PathsScreen::_open(int number)
{
    if (_router)
        _router->push(QStringLiteral("/paths/") + _setId + QLatin1Char('/') + QString::number(number));
}

void PathsScreen::_customize()
{
    if (mode() == PathsMode::trivia)
        startDetached(showTriviaSettingsSheet(this));
    else
        startDetached(showPathsSettingsSheet(this, _sources()));
}

void PathsScreen::_showStreakReport()
{
    startDetached(showQuizStreakReport(this, _deps.streak));
}

} // namespace lectorio
