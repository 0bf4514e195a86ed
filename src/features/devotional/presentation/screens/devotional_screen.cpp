/*
 * Builds the home page of today's devotional and redraws it whenever the streak, the reading plan,
 * the reading mode or the width class changes. Those triggers go through one deferred build, which
 * works out the day's progress and puts a new body under a fixed header. The day's steps load on
 * their own and can replace their skeleton without a full build. Opening a step, picking a book,
 * refreshing and celebrating run as detached coroutines that hold the screen by a guarded pointer
 * and check it after waiting. Flags shared between them prevent overlap, and a finished book found
 * while a step is open waits until the user is back.
 */
#include "features/devotional/presentation/screens/devotional_screen.h"

#include "features/devotional/application/devotional_kind_stats.h"
#include "services/devotional/progress/devotional_profile_store.h"
#include "features/devotional/application/devotional_providers.h"
#include "services/devotional/progress/devotional_reading_modes.h"
#include "services/devotional/progress/devotional_reading_plan_store.h"
#include "services/devotional/progress/devotional_streak_codec.h"
#include "services/devotional/progress/devotional_streak_store.h"
#include "features/devotional/presentation/widgets/devotional_by_step_section.h"
#include "features/devotional/presentation/widgets/devotional_coverage_sheet.h"
#include "features/devotional/presentation/widgets/devotional_header_actions.h"
#include "features/devotional/presentation/widgets/devotional_month_calendar.h"
#include "features/devotional/presentation/widgets/devotional_progress_header.h"
#include "features/devotional/presentation/widgets/devotional_reading_plan_cards.h"
#include "features/devotional/presentation/widgets/devotional_settings_sheet.h"
#include "features/devotional/presentation/widgets/devotional_stats_sheet.h"
#include "features/devotional/presentation/widgets/devotional_streak_celebration.h"
#include "features/devotional/presentation/widgets/devotional_streak_chips.h"
#include "features/devotional/presentation/widgets/devotional_streak_stats.h"
#include "features/devotional/presentation/widgets/devotional_steps_skeleton.h"
#include "features/devotional/presentation/widgets/devotional_walk.h"
#include "features/devotional/presentation/widgets/devotional_week_strip.h"
#include "shared/widgets/navigation/feature_tour_button.h"
#include "shared/navigation/route_return.h"
#include "shared/navigation/router.h"
#include "services/bible/bible_canon.h"
#include "services/daily/mcheyne_plan.h"
#include "services/daily/weekly_reading_plan.h"
#include "services/devotional/devotional_sync.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_decoration.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/fill_background.h"
#include "shared/widgets/layout/page_header.h"
#include "shared/widgets/layout/plain_scroll_area.h"
#include "shared/widgets/shell/hideable_header.h"
#include "shared/widgets/status/loading_ring.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QCoro/QCoroSignal>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

namespace lectorio {
namespace {

constexpr int kHomeWideFrom = 600;
constexpr int kHomeRailFrom = 920;
constexpr int kHomeRailWidth = 360;
// A pull must reach this many pixels before it refreshes. A wheel notch of 120 angle units counts
// as 60, so one falls short and a second one triggers.
constexpr double kHomePullDistance = 64;

// The streak block of the list: a tap anywhere opens the stats sheet.
class HomeTapBox final : public QWidget {
public:
    HomeTapBox(QWidget *child, std::function<void()> onTap) : _onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
        auto *layout = flushColumn(this);
        layout->addWidget(child);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A left release counts when it lands inside the box, so a press dragged out and let go
        // elsewhere does nothing.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
            _onTap();
    }

private:
    std::function<void()> _onTap;
};

QWidget *homeRailCard(QWidget *child)
{
    auto *card = new DecoratedBox([] { return stainedGlassCardDecoration(18, AppColors::border()); });
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(child);
    return card;
}

QString weeklyPlanTitle(ScriptureReadingMode mode)
{
    switch (mode) {
    case ScriptureReadingMode::genreWeekly: return QStringLiteral("Genre plan");
    case ScriptureReadingMode::ntYear: return QStringLiteral("New Testament in a year");
    case ScriptureReadingMode::psalmsProverbs: return QStringLiteral("Psalms & Proverbs");
    // Modes without a weekly plan get an empty title; the reading gate asks for one after
    // weeklyPlanForMode has returned a plan.
    default: return {};
    }
}

QCoro::Task<> homeDefaultPull() { co_await DevotionalSync::instance().pullAndMerge(); }


} // namespace

DevotionalScreen::DevotionalScreen(Router &router, Deps deps, QWidget *parent)
    : QWidget(parent), _router(&router), _deps(std::move(deps))
{
    setObjectName(QStringLiteral("DevotionalScreen"));
    fillBackground(*this, AppColors::scaffold());

    auto *column = flushColumn(this, 0);
    auto *tour = new FeatureTourButton(FeatureTour::devotional, false, &router);
    column->addWidget(new HideableHeader(new PageHeader(QStringLiteral("Devotional"), 28, router, nullptr, tour),
                                         _deps.visibility));
    // The host layout starts without a parent and is adopted by the column below. It holds just
    // the replaceable body, so a rebuild leaves the header alone.
    _bodyHost = flushColumn(nullptr);
    column->addLayout(_bodyHost, 1);

    connect(&_deps.streak, &DevotionalStreakStore::changed, this, &DevotionalScreen::_scheduleBuild);
    connect(&_deps.plan, &DevotionalReadingPlanStore::changed, this, &DevotionalScreen::_scheduleBuild);
    // The last seen mode lives in shared storage because the lambda has to update it between
    // signals. Profile changes that keep the reading mode therefore cause no rebuild here.
    auto mode = std::make_shared<ScriptureReadingMode>(_deps.profile.profile().readingMode);
    connect(&_deps.profile, &DevotionalProfileStore::changed, this, [this, mode] {
        if (_deps.profile.profile().readingMode == *mode)
            return;
        *mode = _deps.profile.profile().readingMode;
        _scheduleBuild();
    });
    // A day may have been banked while the app was in the background, so each return to the
    // foreground asks again.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            maybeShowReturnCelebration();
    });
    // The class follows the window's width, not this widget's, and must be known before the first
    // build picks its layout.
    _widthClass = widthClassFor(window() ? window()->width() : width());
    _build();
}

DevotionalScreen::~DevotionalScreen() = default;

DevotionalScreen::WidthClass DevotionalScreen::widthClassFor(int width)
{
    // The larger bound is tested first, since 920 also passes the 600 test: 599 is narrow, 600 and
    // 919 are wide, 920 is rail.
    if (width >= kHomeRailFrom)
        return WidthClass::rail;
    return width >= kHomeWideFrom ? WidthClass::wide : WidthClass::narrow;
}

// The day comes from the streak store's clock, so the key agrees with the marks and counts read
// from that store.
QString DevotionalScreen::_todayKey() const { return devotionalDateKey(_deps.streak.now()); }

void DevotionalScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const WidthClass now = widthClassFor(window()->width());
    // Resizing within one class keeps the body: 700 to 800 changes nothing, while 900 to 930 moves
    // the calendar into the rail and needs a rebuild.
    if (now != _widthClass) {
        _widthClass = now;
        _scheduleBuild();
    }
}

void DevotionalScreen::_build()
{
    const QString today = _todayKey();
    const DevotionalProfile profile = _deps.profile.profile();
    // Before the streak store is initialized there is nothing to claim, so the question waits for
    // a later build. The flag keeps further builds from asking again.
    if (_deps.streak.isInitialized() && !_celebrationAsked) {
        _celebrationAsked = true;
        deferCall(this, [this] { maybeShowReturnCelebration(); });
    }
    if (profile.readingMode == ScriptureReadingMode::canonical) {
        // The day is recorded before the deferred call, so a rebuild set off by the pinning itself
        // does not queue another. Deferring also keeps the plan store from changing in the middle
        // of this build.
        if (_deps.plan.activeBookId() && today != _pinnedDay) {
            _pinnedDay = today;
            deferCall(this, [this, today] { _deps.plan.ensurePinnedFor(today); });
        }
        // Every canonical build compares the finished books, as a change in the plan store reaches
        // the screen through a rebuild.
        _detectBookFinish();
    }
    // The total is set first because it is the upper bound of the clamp. Both numbers must be
    // ready before the header, the rail and the stats sheet use them.
    _total = int(devotionalLevelBaseIds(1).size());
    _done = std::clamp(_doneToday(), 0, _total);

    // The position has to be read while the old scroll area still exists; it is put back at the
    // end of the build.
    if (_scroll)
        _keptScroll = _scroll->verticalScrollBar()->value();
    discardWidgetLater(_body);
    // These point into the body just discarded. They are cleared before the new body is made,
    // because _stepList sets the walk or the skeleton again and the rail exists in one width class
    // alone.
    _walk = nullptr;
    _skeleton = nullptr;
    _rail = nullptr;
    _ring = nullptr;

    const bool rail = _widthClass == WidthClass::rail;
    _body = new QWidget;
    auto *outer = flushRow(_body);
    auto *centre = new QWidget;
    centre->setMaximumWidth(rail ? 1180 : 760);
    outer->addWidget(centre, 1);
    auto *row = paddedRow(centre, QMargins(0, 0, rail ? 20 : 0, 0), 24);

    _scroll = new QScrollArea;
    _scroll->setObjectName(QStringLiteral("DevotionalHomeList"));
    makePlainVerticalScroll(*_scroll);
    auto *page = new QWidget;
    auto *list = paddedColumn(page, QMargins(20, 0, 20, 32), 0);
    _ring = new LoadingRing(nullptr, 24, 2.5);
    // A refresh may outlast a rebuild, so the new ring takes its visibility from the flag instead
    // of starting hidden.
    _ring->setVisible(_refreshing);
    list->addWidget(_ring, 0, Qt::AlignHCenter);
    // Without the rail the row offers a stats button; with it, the stats already stand beside the
    // list.
    list->addWidget(_streakRow(!rail));
    if (!rail) {
        list->addSpacing(8);
        QPointer<DevotionalScreen> self(this);
        // Both branches are cast because the conditional operator needs one common pointer type
        // for the two unrelated widgets.
        QWidget *block = _widthClass == WidthClass::wide
                             ? static_cast<QWidget *>(new DevotionalMonthCalendar(_deps.streak.monthMarks()))
                             : static_cast<QWidget *>(new DevotionalWeekStrip(_deps.streak.weekMarks()));
        auto *tapBox = new HomeTapBox(block, [self] {
            if (self)
                self->openStats();
        });
        tapBox->setObjectName(QStringLiteral("DevotionalStreakBlock"));
        list->addWidget(tapBox);
    }
    list->addSpacing(16);
    list->addWidget(new DevotionalProgressHeader(_done, _total));
    list->addSpacing(18);
    list->addWidget(_readingGate());
    list->addStretch(1);
    _scroll->setWidget(page);
    // Each build makes a new viewport, so the pull gesture's filter has to be installed again.
    _scroll->viewport()->installEventFilter(this);
    row->addWidget(_scroll, 1);
    if (rail) {
        _rail = _calendarRailColumn();
        row->addWidget(_rail);
    }
    _bodyHost->addWidget(_body);
    // The page is fitted first because a scroll bar clamps its value to the current range;
    // restoring earlier could lose the position.
    fitPageToViewportWidth(*_scroll);
    _scroll->verticalScrollBar()->setValue(_keptScroll);
}

// The day's steps done as the walk checks them: a chapter the reading plan has
// not reached is not done, though the streak kept the day's earlier reading.
int DevotionalScreen::_doneToday()
{
    int done = devotionalLevelProgress(_deps.streak, 1).done;
    const auto &steps = _deps.providers.plan(_todayKey(), 1).value();
    // Until the steps have loaded there is nothing to check against the plan, so the streak's own
    // count stands. _planChanged later compares the corrected count with the one shown.
    if (!steps)
        return done;
    const ScriptureReadingMode mode = _deps.profile.profile().readingMode;
    // Takes back each step the streak holds as done whose passage the plan does not count as read.
    // With 4 done and one such passage the result is 3.
    for (const DevotionalStep &step : *steps)
        if (_deps.streak.isStepDone(step.id) && !devotionalPassageRead(step, mode, _deps.plan))
            --done;
    return done;
}

QWidget *DevotionalScreen::_streakRow(bool withStreakAction)
{
    auto *streakRow = new QWidget;
    auto *row = flushRow(streakRow, 8);
    row->addWidget(new DevotionalStreakChips(_deps.streak.currentStreak(), 60));
    row->addStretch(1);
    QPointer<DevotionalScreen> self(this);
    std::function<void()> onStreak;
    // An empty function stands for no streak action, so the row can be built the same way in all
    // width classes.
    if (withStreakAction)
        onStreak = [self] {
            if (self)
                self->openStats();
        };
    row->addWidget(new DevotionalHeaderActions(onStreak, [self] {
        if (self)
            self->openSettings();
    }));
    return streakRow;
}

// Reads _done and _total, so _build must have set them before it calls this.
QWidget *DevotionalScreen::_calendarRailColumn()
{
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("DevotionalCalendarRail"));
    column->setFixedWidth(kHomeRailWidth);
    auto *layout = paddedColumn(column, QMargins(0, 8, 0, 24), 16);
    const QDateTime now = _deps.streak.now();
    layout->addWidget(homeRailCard(new DevotionalMonthCalendar(_deps.streak.monthMarks())));
    layout->addWidget(homeRailCard(new DevotionalStreakStats({.current = _deps.streak.currentStreak(),
                                                              .best = _deps.streak.longestStreak(),
                                                              .monthDays = devotionalDaysBankedInMonth(
                                                                  _deps.streak.bankedDays(), now),
                                                              .dayOfMonth = now.date().day()})));
    layout->addWidget(homeRailCard(
        new DevotionalByStepSection(devotionalKindStats(_deps.streak.dayStepIds(), now), _done, _total)));
    layout->addStretch(1);
    return column;
}

QWidget *DevotionalScreen::_readingGate()
{
    const DevotionalProfile profile = _deps.profile.profile();
    const QDate today = _deps.streak.now().date();
    QPointer<DevotionalScreen> self(this);
    // Puts a plan's header above the day's steps. It captures the raw screen pointer, which is
    // fine because it runs within this call; callbacks kept by widgets use the guarded pointer.
    auto withSteps = [this](QWidget *header) {
        auto *gate = new QWidget;
        auto *column = flushColumn(gate, 16);
        column->addWidget(header);
        column->addWidget(_stepList());
        return gate;
    };
    if (profile.readingMode == ScriptureReadingMode::mcheyne) {
        const std::optional<QDate> start = profile.mcheynePlanStartDate();
        return withSteps(new DevotionalMcheyneHeader(McheynePlan::dayFor(today, start),
                                                     McheynePlan::instance().citationsForLoaded(today, start)));
    }
    // A null plan means the mode is not a weekly one, and control falls through to the canonical
    // check.
    if (WeeklyReadingPlan *weekly = weeklyPlanForMode(profile.readingMode)) {
        const std::optional<QDate> start = profile.weeklyPlanStartDate();
        return withSteps(new DevotionalWeeklyPlanHeader(weeklyPlanTitle(profile.readingMode),
                                                        WeeklyReadingPlan::weekFor(today, start),
                                                        weekly->citationsForLoaded(today, start),
                                                        weekly->todayIndexForLoaded(today),
                                                        weekly->trackLabelForLoaded(today)));
    }
    if (profile.readingMode == ScriptureReadingMode::canonical) {
        auto pick = [self] {
            if (self)
                self->pickReadingBook();
        };
        // Canonical mode has three states: no active book shows the start card, a finished one
        // shows the finished card, and a book in progress shows its header and steps. The first
        // two return without steps.
        const std::optional<QString> active = _deps.plan.activeBookId();
        if (!active)
            return new DevotionalReadingStartCard(pick);
        const BibleCanon &canon = BibleCanon::instance();
        if (_deps.plan.isBookFinished(*active)) {
            // The last book of the canon has no successor. The card then gets no next name, and
            // its continue action opens the book picker instead.
            const std::optional<CanonBook> next = canon.nextAfter(*active);
            auto onNext = [self, next] {
                if (!self)
                    return;
                if (next)
                    self->_startReadingBook(next->id);
                else
                    self->pickReadingBook();
            };
            return new DevotionalReadingFinishedCard(canon.nameOf(*active),
                                                     next ? std::optional<QString>(next->name) : std::nullopt, onNext,
                                                     pick);
        }
        // Falls back to chapter 1 when the plan has no chapter for today.
        const int chapter = _deps.plan.chapterForBuild(_todayKey(), 1).value_or(1);
        return withSteps(new DevotionalReadingHeader(canon.nameOf(*active), chapter, canon.chapterCount(*active), pick));
    }
    return _stepList();
}

QWidget *DevotionalScreen::_stepList()
{
    MemoCell<QList<DevotionalStep>> &plan = _deps.providers.plan(_todayKey(), 1);
    // This runs on every build and may meet the same cell again; the unique connection keeps one
    // change from calling _planChanged several times. It is made before prime() so that no signal
    // from the load is missed.
    connect(&plan, &MemoCellSignals::changed, this, &DevotionalScreen::_planChanged, Qt::UniqueConnection);
    // Neither a value nor an error means the steps are not there yet. The skeleton is remembered
    // so that _planChanged can find and replace it.
    if (!plan.value() && !plan.error()) {
        plan.prime();
        _skeleton = devotionalStepsSkeleton();
        return _skeleton;
    }
    if (!plan.value())
        return new QWidget; // a failed load shows no steps
    QPointer<DevotionalScreen> self(this);
    _walk = new DevotionalWalk(*plan.value(), _deps.streak, _deps.streak.now(),
                               [self](const DevotionalStep &step) {
                                   if (self)
                                       self->openStep(step);
                               },
                               {.providers = &_deps.providers,
                                .scripture = _deps.scripture,
                                .player = _deps.player,
                                .connectivity = _deps.connectivity,
                                .widgetPreferences = &_deps.widgetPreferences,
                                .router = _router.data(),
                                .passageRead = [profile = &_deps.profile, readingPlan = &_deps.plan](const DevotionalStep &step) {
                                    // The captured pointers are to the stores, not to the screen,
                                    // and the mode is read at each call, so the walk's answer
                                    // follows later profile changes.
                                    return devotionalPassageRead(step, profile->profile().readingMode, *readingPlan);
                                },
                                .pathsCard = _deps.pathsCard});
    return _walk;
}

// The day's steps came in under their skeleton: the skeleton alone gives way, so that the home
// around it, and the control holding the keys, stay. A change of what else the home shows builds
// it again.
void DevotionalScreen::_planChanged()
{
    MemoCell<QList<DevotionalStep>> &plan = _deps.providers.plan(_todayKey(), 1);
    // The cell changed but is still loading, so the skeleton stays.
    if (_skeleton && !plan.value() && !plan.error())
        return;
    // A full build is needed when there is no skeleton to swap, or when the loaded steps change
    // the count. If the header shows 3 and the check now gives 2, swapping the steps alone would
    // leave it stale.
    if (!_skeleton || std::clamp(_doneToday(), 0, _total) != _done) {
        _scheduleBuild();
        return;
    }
    // The member is cleared before _stepList runs, so it cannot keep pointing at the widget being
    // replaced. The parent is either a plan's gate or the page itself, depending on the reading
    // mode.
    QWidget *skeleton = std::exchange(_skeleton, nullptr);
    auto *layout = qobject_cast<QBoxLayout *>(skeleton->parentWidget()->layout());
    if (!layout) {
        _scheduleBuild();
        return;
    }
    replaceLayoutWidget(*layout, skeleton, _stepList());
    fitPageToViewportWidth(*_scroll);
}

void DevotionalScreen::openStep(const DevotionalStep &step)
{
    // A second tap while the session is being opened is ignored.
    if (_openingStep || !_router)
        return;
    // The flag covers the whole visit to the session, not just the push; _detectBookFinish reads
    // it to hold back its sheet.
    _openingStep = true;
    startDetached(_openStep(QPointer<DevotionalScreen>(this), step.id));
}

QCoro::Task<> DevotionalScreen::_openStep(QPointer<DevotionalScreen> self, QString stepId)
{
    QPointer<Router> router = self->_router;
    // The depth is taken before the push to recognise the return: noted as 1, the wait ends once
    // the stack is at 1 or less again.
    const qsizetype depth = router->matches().size();
    // The id is percent-encoded to survive as one query value. A single arg call fills the
    // template, so percent signs in the encoded id are not taken for placeholders.
    router->push(QStringLiteral("/devotional/session?step=%1&level=1")
                     .arg(QString::fromUtf8(QUrl::toPercentEncoding(stepId))));
    QCoro::Task<> back = untilRouteDepthAtMost(router, depth);
    co_await std::move(back);
    if (!self)
        co_return;
    // The flag is lowered before the waiting finish is shown, so steps can be opened again from
    // here on.
    self->_openingStep = false;
    if (self->_pendingFinish) {
        // The finish is copied out and the slot emptied before showing, so the same book is not
        // announced on the next return.
        BookFinish finish = *self->_pendingFinish;
        self->_pendingFinish.reset();
        self->_showBookFinish(std::move(finish));
    }
}

void DevotionalScreen::pickReadingBook() { startDetached(_pickReadingBook(QPointer<DevotionalScreen>(this))); }

QCoro::Task<> DevotionalScreen::_pickReadingBook(QPointer<DevotionalScreen> self)
{
    QCoro::Task<std::optional<QString>> sheet =
        showDevotionalCoverageSheet(QPointer<QWidget>(self.data()), self->_deps.plan.completedChapters());
    const std::optional<QString> picked = co_await std::move(sheet);
    // Closing the sheet without a choice leaves the plan as it was.
    if (!picked || !self)
        co_return;
    self->_startReadingBook(*picked);
}

// Nothing is redrawn here; the screen follows the plan store's changed signal.
void DevotionalScreen::_startReadingBook(const QString &bookId) { startDetached(_deps.plan.startBook(bookId)); }

void DevotionalScreen::openSettings()
{
    startDetached(showDevotionalSettingsSheet(
        QPointer<QWidget>(this),
        {.profile = &_deps.profile, .translations = _deps.scripture.translations, .text = _deps.scripture.text()}));
}

void DevotionalScreen::openStats()
{
    startDetached(showDevotionalStatsSheet(QPointer<QWidget>(this), _done, _deps.streak, _total));
}

void DevotionalScreen::maybeShowReturnCelebration()
{
    // The first build and a return to the foreground can both ask; the flag lets one claim run at
    // a time, and it stays up until the celebration's task has ended.
    if (_celebrating)
        return;
    _celebrating = true;
    startDetached(_returnCelebration(QPointer<DevotionalScreen>(this)));
}

QCoro::Task<> DevotionalScreen::_returnCelebration(QPointer<DevotionalScreen> self)
{
    QCoro::Task<bool> claim = self->_deps.streak.claimReturnCelebration();
    const bool show = co_await std::move(claim);
    // The screen may have been destroyed during the claim, and the marks below are read through
    // it.
    if (!self)
        co_return;
    if (show) {
        QCoro::Task<> sheet = showDevotionalStreakCelebration(QPointer<QWidget>(self.data()),
                                                              self->_deps.streak.weekMarks(),
                                                              self->_deps.streak.currentStreak());
        co_await std::move(sheet);
    }
    if (self)
        self->_celebrating = false;
}

void DevotionalScreen::_detectBookFinish()
{
    const BibleCanon &canon = BibleCanon::instance();
    const QMap<QString, int> completed = _deps.plan.completedChapters();
    QStringList finishedNow;
    for (auto it = completed.cbegin(); it != completed.cend(); ++it) {
        const int count = canon.chapterCount(it.key());
        // The check for at least one chapter keeps out ids with a count of 0, which any progress
        // would satisfy. A book of 4 chapters is finished at 4 completed, not at 3.
        if (count >= 1 && it.value() >= count)
            finishedNow << it.key();
    }
    const QSet<QString> now(finishedNow.cbegin(), finishedNow.cend());
    // The first pass just records what is already finished; otherwise books completed long ago
    // would be celebrated on opening the screen.
    if (!_finishedKnown) {
        _finishedKnown = true;
        _finishedBooks = now;
        return;
    }
    if (_finishedBooks.size() >= now.size())
        return;
    QString first;
    // The list follows the map's key order. If two books became finished between builds, the one
    // with the lower id is announced and the other is merely remembered.
    for (const QString &id : finishedNow)
        if (!_finishedBooks.contains(id)) {
            first = id;
            break;
        }
    _finishedBooks = now;
    if (first.isEmpty())
        return;
    const std::optional<CanonBook> next = canon.nextAfter(first);
    BookFinish finish{canon.nameOf(first), next ? std::optional<QString>(next->id) : std::nullopt,
                      next ? std::optional<QString>(next->name) : std::nullopt};
    // The sheet may open right away if this tab is the top route and no step is being opened.
    // Otherwise the finish is stored for _openStep to show, replacing one already waiting.
    const bool onTop = _router && !_openingStep && _router->top().state.matchedLocation == QLatin1String("/devotional");
    if (!onTop) {
        _pendingFinish = std::move(finish);
        return;
    }
    // Detection runs inside _build, so the sheet is deferred until the new body is in place.
    deferCall(this, [this, finish] { _showBookFinish(finish); });
}

void DevotionalScreen::_showBookFinish(BookFinish finish)
{
    startDetached(_bookFinish(QPointer<DevotionalScreen>(this), std::move(finish)));
}

QCoro::Task<> DevotionalScreen::_bookFinish(QPointer<DevotionalScreen> self, BookFinish finish)
{
    std::function<void()> onContinue;
    // Without a next book the callback stays empty, which tells the sheet there is nothing to
    // continue with.
    if (finish.nextId)
        onContinue = [self, id = *finish.nextId] {
            if (self)
                self->_startReadingBook(id);
        };
    QCoro::Task<> sheet = showDevotionalBookFinishedCelebration(QPointer<QWidget>(self.data()), finish.name,
                                                                finish.nextName, onContinue);
    co_await std::move(sheet);
}

void DevotionalScreen::refresh()
{
    if (_refreshing)
        return;
    // Raised before the coroutine starts, so further pulls during the refresh are ignored and a
    // rebuilt ring stays visible.
    _refreshing = true;
    if (_ring)
        _ring->show();
    startDetached(_refresh(QPointer<DevotionalScreen>(this)));
}

QCoro::Task<> DevotionalScreen::_refresh(QPointer<DevotionalScreen> self)
{
    // The function is copied into the coroutine's frame. A lambda coroutine's captures therefore
    // outlive its task even if the screen goes away during the pull.
    std::function<QCoro::Task<>()> pull = self->_deps.pull ? self->_deps.pull : homeDefaultPull;
    try {
        QCoro::Task<> running = pull();
        co_await std::move(running);
    } catch (...) {
        // The sync logs its own failures; the ring closes either way.
    }
    if (!self)
        co_return;
    self->_refreshing = false;
    // This is the current ring, which may not be the one shown at the start if the body was
    // rebuilt meanwhile.
    if (self->_ring)
        self->_ring->hide();
}

void DevotionalScreen::_pullGesture(double distance)
{
    // Takes the whole distance so far, not a step: the wheel passes its running sum, a drag its
    // offset from the press. Reaching the threshold clears both, so a drag needs a new press to
    // refresh again.
    _pullDistance = std::max(0.0, distance);
    if (_pullDistance >= kHomePullDistance) {
        _pullDistance = 0;
        _dragFrom.reset();
        refresh();
    }
}

bool DevotionalScreen::eventFilter(QObject *watched, QEvent *event)
{
    // A replaced body is discarded later, so its viewport may still send events; they are passed
    // on without touching the gesture.
    if (!_scroll || watched != _scroll->viewport())
        return QWidget::eventFilter(watched, event);
    const bool atTop = _scroll->verticalScrollBar()->value() <= _scroll->verticalScrollBar()->minimum();
    switch (event->type()) {
    case QEvent::Wheel: {
        auto *wheel = static_cast<QWheelEvent *>(event);
        // Touchpads that report pixels are taken as they are; otherwise the angle is halved to
        // give a comparable distance.
        const double up = wheel->pixelDelta().isNull() ? wheel->angleDelta().y() / 2.0 : wheel->pixelDelta().y();
        // Upward scrolling adds up while the list is at its top. Scrolling down, or being away
        // from the top, starts the sum over.
        if (atTop && up > 0)
            _pullGesture(_pullDistance + up);
        else
            _pullDistance = 0;
        break;
    }
    case QEvent::MouseButtonPress:
        // A drag is armed by a left press at the top alone, so one begun further down cannot turn
        // into a refresh. Pressed at 100, it triggers at 164.
        if (atTop && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            _dragFrom = static_cast<QMouseEvent *>(event)->position().y();
        break;
    case QEvent::MouseMove:
        if (_dragFrom && atTop)
            _pullGesture(static_cast<QMouseEvent *>(event)->position().y() - *_dragFrom);
        break;
    case QEvent::MouseButtonRelease: _dragFrom.reset(); break;
    default: break;
    }
    // The gesture only watches: events go on to the base class, so normal scrolling and clicks
    // keep working.
    return QWidget::eventFilter(watched, event);
}

} // namespace lectorio
