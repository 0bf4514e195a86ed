/*
 * Runs the reader's page from the route, the stores and the chapter model. Their signals mostly
 * end in _updateState, which applies a change and calls _build, or queues both while a build is
 * running. _build reads the route and shows the chapter, a spinner or a load error. Scrolling
 * saves the place within the chapter. The children are placed by hand in _layoutChildren, where
 * the control bar's offset comes from its own animation. A list shared by all readers tells which
 * one is active.
 */
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/reader_bottom_sheet.h"
#include "features/bible/presentation/screens/bible_screen_audio.h"

#include "features/reader_core/application/bible_location_store.h"
#include "features/listening/application/bible_now_playing.h"
#include "features/reader_core/application/bible_route_query.h"
#include "features/reader_core/application/reader_layout_rules.h"
#include "features/reader_core/application/reader_marks/reader_mark_editing.h"
#include "features/chronology/presentation/widgets/chronology_rail.h"
#include "features/reader_core/application/telemetry/bible_telemetry.h"
#include "services/bible/reader/translation_store.h"
#include "features/reader_core/application/verse_token_assembly.h"
#include "features/reader_core/application/word_selection/reader_word_layer.h"
#include "features/reader_core/application/word_selection/word_drag_selection.h"
#include "features/bible/presentation/screens/bible_chapter_header.h"
#include "features/bible/presentation/screens/bible_screen_coachmark.h"
#include "features/bible/presentation/screens/bible_screen_control_bar.h"
#include "features/bible/presentation/screens/reader_notice_views.h"
#include "shared/app/app_services.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "features/bible/presentation/widgets/bible_reader_control_bar.h"
#include "shared/widgets/gestures/pinch_font_size_gesture.h"
#include "services/settings/reading_preferences_store.h"
#include "platform/motion_preference.h"
#include "shared/navigation/router.h"
#include "shared/state/bottom_nav_visibility_store.h"
#include "shared/state/connectivity_store.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/state/reader_pinch_signal.h"
#include "shared/state/reading_mode_store.h"
#include "shared/widgets/shell/hideable_header.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/status/loading_ring.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"
#include "utils/async.h"

#include <QApplication>
#include <QChildEvent>
#include <QEasingCurve>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <QVariantAnimation>

#include <chrono>
#include <cmath>

namespace lectorio {
namespace {

// Every live reader, the one shown last at the end: a reader built and dropped while another stays
// shown (a pushed reader popped, a route replaced) leaves the shown one active.
QList<BibleScreen *> &liveReaders()
{
    // The pointers are not owned: a reader enters the list in its constructor and must leave it in
    // its destructor.
    static QList<BibleScreen *> readers;
    return readers;
}

void markShown(BibleScreen *reader)
{
    QList<BibleScreen *> &readers = liveReaders();
    // Removing first keeps one entry per reader, so being shown again only moves it to the end.
    readers.removeOne(reader);
    readers.append(reader);
}

} // namespace

// Wires the page together but builds no content, as _build does nothing until the page is visible.
// Changes from the model are wrapped so that _rowsSignature is cleared after the change and before
// the build that follows it.
BibleScreen::BibleScreen(Router &router, AppServices &services, BibleScreenHooks hooks, QWidget *parent)
    : QWidget(parent), _router(router), _services(services), _hooks(std::move(hooks)),
      _sources(readingThrough(defaultBibleScreenSources(), services.bibleText())),
      _model(new ChapterModel(
          services.bibleText(), services.translationStore(), _sources.parallelChapters,
          [this](std::function<void()> change) {
              _updateState([this, change = std::move(change)] {
                  change();
                  _rowsSignature.clear();
              });
          },
          this)),
      _section(new QWidget(this)), _scroll(new ReaderScrollView), _spinner(nullptr),
      _bar(new BibleReaderControlBar(readerListening(router, services, this), _section)),
      _barMotion(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("BibleScreen"));
    // A click on the text gives the reader the keys, so that Escape reaches it; so does a control of
    // the reader's that went away with the keys (a pane's content replaced).
    setFocusPolicy(Qt::ClickFocus);
    // The connection is kept so that the destructor can cut it before the child widgets go. A null
    // new focus means that no widget of the application has the keys.
    _focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (!now)
            _takeKeysIfNobodyHasThem();
    });
    markShown(this);
    // The function looks up the active reader at each call instead of capturing this one, so it
    // stays valid after this reader is gone and gives null when none is left.
    activeReaderMarkEditing() = [] {
        BibleScreen *reader = activeReader();
        return reader ? &reader->markEditing() : nullptr;
    };
    _section->setObjectName(QStringLiteral("BibleVersesSection"));
    _pinch = new PinchFontSizeGesture(_scroll, services.readingPreferencesStore(), 12, 36, _section);
    _spinner = new LoadingRing(_section);
    _spinner->setObjectName(QStringLiteral("ReaderLoadingRing"));
    _spinner->hide();
    // The spinner was added to the section after the bar and would lie above it without this.
    _bar->raise();
    connect(_bar, &BibleReaderControlBar::heightChanged, this, [this] { _layoutChildren(); });
    _section->installEventFilter(this);
    _scroll->installEventFilter(this);
    connect(_barMotion, &QVariantAnimation::valueChanged, this, [this](const QVariant &) { _layoutChildren(); });

    connect(_scroll, &ReaderScrollView::offsetChanged, this, [this] {
        // The chapter shown first, then the offset within it.
        _onContinuousScroll();
        _saveScrollLocation();
        if (_chronologyRail && !_chronologyRail->isHidden())
            _chronologyRail->setPericope(currentChronologyPassage());
    });
    connect(_scroll, &ReaderScrollView::scrollStarted, this, [this](bool byUser) {
        if (byUser)
            _noteContinuousUserScroll();
    });
    connect(_scroll, &ReaderScrollView::scrollEnded, this, [this] { _flushScrollLocation(); });

    // Only a "/bible" route on top leads to a build; while another page is on top, route changes
    // leave this one alone.
    connect(&_router, &Router::changed, this, [this] {
        if (const RouteState *state = _routeState(); state && state->matchedLocation == QStringLiteral("/bible"))
            _updateState({});
    });
    // A sign-in or sign-out loads that user's place: a bare "/bible" goes there at once.
    BibleLocationStore &location = services.featureStore<BibleLocationStore>();
    // The starting count of loads; _readRoute compares against it to notice that another place was
    // loaded.
    _placeLoads = location.loads();
    // The chapter shown is saved as the place of the user whose place was loaded, never as the
    // place of one who signed in meanwhile.
    _progress = ReadingProgressRecorder([&location](const QString &bookId, int chapter, const QString &translationId,
                                                    std::optional<int> verse) {
        location.saveProgress(bookId, chapter, translationId, verse);
    });
    connect(&location, &BibleLocationStore::loaded, this, [this] {
        if (const RouteState *state = _routeState(); state && state->matchedLocation == QStringLiteral("/bible"))
            _updateState({});
    });
    // Parallel reading follows the store whatever translation the route names.
    connect(&services.translationStore(), &TranslationStore::changed, this, [this] { _updateState({}); });
    connect(_model, &ChapterModel::parallelChanged, this, [this] { _updateState({}); });
    // Going offline does nothing here; only the return of the connection is passed on to the
    // parallel chapters.
    connect(&services.connectivityStore(), &ConnectivityStore::changed, this, [this] {
        if (_services.connectivityStore().isOnline())
            _model->parallel().connectionReturned();
    });
    connect(&services.readingPreferencesStore(), &ReadingPreferencesStore::changed, this, [this] { _updateState({}); });
    _installVerseMarks();
    const auto placeBar = [this] { _placeControlBar(true); };
    connect(&services.navigationPreferencesStore(), &NavigationPreferencesStore::changed, this, [this] {
        _updateState({});
    });
    connect(&services.bottomNavVisibilityStore(), &BottomNavVisibilityStore::changed, this, placeBar);
    connect(&services.readingModeStore(), &ReadingModeStore::changed, this, placeBar);
    // The first build waits for the page to be shown, when the window's size is known.
    BibleTelemetry::instance().pageOpened();
    // The hook is looked up at each question, and a hook that is not set counts as no study going
    // on.
    _coachmark = new ReaderCoachmark(*this, [this] { return _hooks.studyInteractionActive && _hooks.studyInteractionActive(); });
    _installAudioFollow();
    // keyPressEvent and the destructor use _inspector or _wordLayer without a null check, so both
    // must exist by the end of the constructor.
    _installDesktopInspector();
    _installPressFeedback();
    _installWordLayer();
}

BibleScreen::~BibleScreen()
{
    // The widgets below go after this body: neither their focus nor their sheets may call back into it.
    disconnect(_focusWatch);
    // Child sheets are deleted by the QWidget destructor, when this class's members are already
    // gone. Their destroyed signal would otherwise still run the handler from childEvent, which
    // touches _sheetsUp.
    for (QWidget *sheet : std::as_const(_sheetsUp))
        disconnect(sheet, nullptr, this, nullptr);
    // The drawer is not left blocked by a selection that goes with the reader.
    _wordLayer->_resetDrawerSelectionHold();
    BibleTelemetry::instance().pageLeft();
    liveReaders().removeOne(this);
}

// Walks from the reader shown last to the one shown first and takes the first visible one. With A
// then B in the list, a hidden B gives way to a visible A; if both are hidden, B is returned. Null
// only when no reader exists.
BibleScreen *BibleScreen::activeReader()
{
    const QList<BibleScreen *> &readers = liveReaders();
    for (auto it = readers.crbegin(); it != readers.crend(); ++it)
        if ((*it)->isVisible())
            return *it;
    return readers.isEmpty() ? nullptr : readers.constLast();
}

// Wraps the new sources the same way as the constructor, so that they read through the model's
// text. It starts no build itself; the new sources are there for the next one.
void BibleScreen::setSources(BibleScreenSources sources)
{
    _sources = readingThrough(std::move(sources), _model->text());
    _model->setParallelLoaders(_sources.parallelChapters);
    _rowsSignature.clear();
}

QWidget *buildBibleScreen(Router &router, AppServices &services) { return new BibleScreen(router, services); }

// Null while the router has no match. The result points into the router's own state, so callers
// use it at once and do not keep it.
const RouteState *BibleScreen::_routeState() const
{
    if (_router.matches().isEmpty())
        return nullptr;
    return &_router.top().state;
}

// Applies a change and builds at once, or defers both while a build is running, so that builds
// never nest. An empty change just asks for a build. Three calls during one build, two of them
// with a change, end in both changes run in order and a single build after them.
void BibleScreen::_updateState(std::function<void()> change)
{
    if (_building) {
        // Inside a build: the change waits for the build to finish.
        if (change)
            _queuedChanges.append(std::move(change));
        if (!_buildQueued) {
            _buildQueued = true;
            QTimer::singleShot(0, this, [this] {
                // The flag is cleared and the list taken out before the changes run, so a change
                // that calls back into _updateState neither alters the list being walked nor finds
                // a stale flag.
                _buildQueued = false;
                const auto changes = std::exchange(_queuedChanges, {});
                for (const auto &queued : changes)
                    queued();
                _build();
            });
        }
        return;
    }
    if (change)
        change();
    _build();
}

void BibleScreen::_afterFrame(std::function<void()> step)
{
    // Runs on a later turn of the event loop, after the current build has returned, and is dropped
    // if the reader is destroyed first.
    QTimer::singleShot(0, this, std::move(step));
}

void BibleScreen::_build()
{
    // A hidden page skips the build, though _updateState has already applied the change; showEvent
    // asks for the build that catches up.
    if (!isVisible())
        return;
    _building = true;
    _readRoute();
    _syncDesktopInspectorWithLayout();
    // Cleared before the coachmark runs, so an _updateState call made from there builds at once
    // instead of being queued.
    _building = false;
    _coachmark->tick(
        {_model->book(), _model->chapter(), _routeVerse, _model->versesState() == LoadState::ready && !_notice});
}

// Turns the route's query into what to show. It first gathers the earlier keys, the chapter on
// screen and the stored place, lets readBibleRoute decide, then remembers the new keys for the
// next reading before it starts any content. Any route other than "/bible" leaves the page as it
// is.
void BibleScreen::_readRoute()
{
    const RouteState *state = _routeState();
    if (!state || state->matchedLocation != QStringLiteral("/bible"))
        return;
    BibleLocationStore &location = _services.featureStore<BibleLocationStore>();
    BibleRouteContext context{.storeTranslationId = _services.translationStore().translationId(),
                              .previousRouteKey = _routeKey,
                              .previousDrawerKey = _drawerKey};
    // The chapter shown is the place of the user who read it; after another user's place was
    // loaded, that one is where a bare "/bible" goes.
    const bool placeReloaded = std::exchange(_placeLoads, location.loads()) != location.loads();
    // A reload is seen once: if the count went from 1 to 2, this reading finds the difference and
    // the next one does not. The chapter on screen is then left out so that the stored place can
    // win, but it still counts when the store has no book.
    if (_model->book() && _model->chapter() && !(placeReloaded && location.bookId()))
        context.loaded = BibleChapterRef{*_model->book(), *_model->chapter()};
    if (location.bookId() && location.chapter())
        context.stored = BibleChapterRef{*location.bookId(), *location.chapter()};
    context.anchorAcrossTranslationSwitch = [this](const QString &bookId, int chapter, const QueryItems &query,
                                                   std::optional<int> verse, const QString &translationId) {
        return _anchorAcrossTranslationSwitch(bookId, chapter, query, verse, translationId);
    };
    const BibleRouteReading route = readBibleRoute(state->query, context);

    if (_flash.arm(route.flashToken, route.bookId, route.chapter, route.verse)) {
        _landedTarget.reset();
        ++_flashArms;
    }
    // Deferred, so that panes and sheets are closed after this build and not in the middle of it.
    if (route.routeChanged)
        _afterFrame([this] { closeAllWordStudyChrome(); });
    _routeKey = route.routeKey;
    if (route.openDrawer) {
        // The key goes back in as previousDrawerKey at the next reading, which lets readBibleRoute
        // tell a new request from one already handled.
        _drawerKey = route.drawerKey;
        // openDrawer must come with a verse, as it is dereferenced without a check. Target and tab
        // are copied because the route reading is gone when the timers fire.
        const BibleVerseTarget target{route.bookId, route.chapter, route.translationId, *route.verse};
        const std::optional<QString> tab = route.drawerTab;
        _afterFrame([this, target, tab] {
            QTimer::singleShot(kDrawerDelayMs, this, [this, target, tab] {
                openVerseSourcesSheet(target, {.initialTab = tab});
            });
        });
    }
    _routeVerse = route.verse;
    _translationId = route.translationId;

    // The translation is asked for before its state is read: a ready one goes straight to the
    // content. Otherwise the header is hidden and the section shows either the error with its
    // retry or the spinner.
    _model->openTranslation(route.translationId);
    if (_model->translationReady(route.translationId)) {
        _buildContent(route.translationId, route.bookId, route.chapter, route.verse);
        return;
    }
    if (_headerHost)
        _headerHost->hide();
    if (_model->translationState() == LoadState::failed)
        _showSectionState(new TranslationLoadError(
            route.translationId, [this] { _retryTranslationLoad(); }, _section));
    else
        _showSectionState(_spinner);
}

void BibleScreen::_retryTranslationLoad()
{
    // Forgetting the failed translation inside the change makes the build that follows open it
    // again through _readRoute.
    _updateState([this] { _model->forgetTranslation(); });
}

// Closes the word sheet, the sources sheet and whatever the hook looks after, and resets the word
// study's state last, once the surfaces have been told to close.
void BibleScreen::closeAllWordStudyChrome()
{
    _wordLayer->_closeWordStudySheet();
    closeSourcesSheet();
    if (_hooks.closeAllWordStudyChrome)
        _hooks.closeAllWordStudyChrome();
    _wordLayer->_resetWordStudyState();
}

void BibleScreen::advanceListenChapter(int chapter)
{
    if (!_model->book())
        return;
    // Set before the navigation, so that a build set off by the route change already finds it.
    _snapTopPending = true;
    _router.go(bibleChapterLocation(*_model->book(), chapter, _translationId));
}

void BibleScreen::_saveScrollLocation()
{
    BibleLocationStore &location = _services.featureStore<BibleLocationStore>();
    // The offset is saved only if the stored chapter is the one on display. If the store already
    // names chapter 4 while chapter 5 is still shown, saving would put the offset of 5 under 4.
    if (!location.bookId() || !location.chapter() || !_model->chapter() ||
        *location.chapter() != _window.displayChapter.value_or(*_model->chapter()))
        return;
    // A chapter continuous reading shows beside the loaded one keeps the offset it will have when
    // the next start opens it alone.
    const std::optional<double> offset =
        _window.displayChapter ? _offsetInChapterAlone(*_window.displayChapter) : _scroll->offset();
    // No offset means nothing is saved, and a negative one is stored as 0.
    if (offset)
        location.saveOffset(*location.bookId(), *location.chapter(), std::max(0.0, *offset));
}

void BibleScreen::_flushScrollLocation()
{
    // Started without waiting, as the scroll-end handler that calls it cannot suspend.
    startDetached(_services.featureStore<BibleLocationStore>().flushSettled());
}

bool BibleScreen::desktopLayout() const { return useDesktopShell(ShellMetrics::of(this)); }

// The distance from the section's bottom edge to the bar's lower edge; _layoutChildren subtracts
// it from the section's height. It is worked out afresh from the shell and the stores, so it gives
// the target and not the bar's position during an animation.
double BibleScreen::controlBarBottomOffset() const
{
    const ShellMetrics metrics = ShellMetrics::of(this);
    const NavigationPreferencesStore &navigation = _services.navigationPreferencesStore();
    return chapterBarBottomOffset({.desktopShell = useDesktopShell(metrics),
                                   .sidePanel = shellSidePanelPose(metrics),
                                   .bottomBarHidden = !_services.bottomNavVisibilityStore().visible(),
                                   .readingMode = _services.readingModeStore().active(),
                                   .dockInset = shellBottomDockInset(metrics),
                                   .barAllowance = bottomBarAllowance(navigation.hasChoice(),
                                                                      navigation.attachedToEdge())});
}

// Moves the bar to its current target, by a jump or by an animation. It jumps when asked to, when
// animations are turned off, and the first time, which a negative _barOffset marks.
void BibleScreen::_placeControlBar(bool animate)
{
    const double target = controlBarBottomOffset();
    if (_barOffset < 0 || !animate || MotionPreference::instance().animationsDisabled()) {
        _barMotion->stop();
        _barOffset = target;
        _layoutChildren();
        return;
    }
    if (target == _barOffset && _barMotion->state() != QAbstractAnimation::Running)
        return;
    const ShellMetrics metrics = ShellMetrics::of(this);
    const bool follows = chapterBarFollowsBottomBar({.sidePanel = shellSidePanelPose(metrics),
                                                     .bottomBarHidden = !_services.bottomNavVisibilityStore().visible(),
                                                     .readingMode = _services.readingModeStore().active()});
    // Read before _barOffset is overwritten and the animation stopped. If the bar is at 30 on its
    // way from 0 to 80 and the target returns to 0, the new run starts at 30, so the bar does not
    // leap.
    const double from = _barMotion->state() == QAbstractAnimation::Running ? _barMotion->currentValue().toDouble()
                                                                          : _barOffset;
    // From here _barOffset is the destination; while the animation runs, the actual position is
    // its current value.
    _barOffset = target;
    _barMotion->stop();
    // A bar that moves along with the bottom bar takes the longer, symmetric curve; otherwise it
    // moves faster and eases out only.
    _barMotion->setDuration(follows ? 600 : 400);
    _barMotion->setEasingCurve(follows ? QEasingCurve::InOutCubic : QEasingCurve::OutCubic);
    _barMotion->setStartValue(from);
    _barMotion->setEndValue(target);
    _barMotion->start();
}

// Stacks the header, the chronology rail and the trail bar from the top, each only while it is
// shown, and gives the rest to the section. It also runs on each step of the bar's animation, so
// it must stay cheap and start no build.
void BibleScreen::_layoutChildren()
{
    int top = 0;
    if (_headerHost && !_headerHost->isHidden()) {
        const int headerHeight = _headerHost->sizeHint().height();
        _headerHost->setGeometry(0, 0, width(), headerHeight);
        top = headerHeight;
    }
    if (_chronologyRail && !_chronologyRail->isHidden()) {
        _chronologyRail->setGeometry(0, top, width(), ChronologyRail::kHeight);
        top += ChronologyRail::kHeight;
    }
    _ensureTrailBar();
    if (_trailBar) {
        // Empty while no trail is open or while its panel is docked.
        const int barHeight = _trailBar->sizeHint().height();
        _trailBar->setVisible(barHeight > 0);
        if (barHeight > 0) {
            _trailBar->setGeometry(0, top, width(), barHeight);
            _trailBar->raise();
            top += barHeight;
        }
    }
    // Sized before the bar is placed, since the bar is a child of the section and is measured from
    // its height. The lower limit of 0 covers a window too short for the rows above.
    _section->setGeometry(0, top, width(), std::max(0, height() - top));
    const double offset = _barMotion->state() == QAbstractAnimation::Running ? _barMotion->currentValue().toDouble()
                                                                            : std::max(0.0, _barOffset);
    const int barHeight = std::max(kControlBarHeight, _bar->sizeHint().height());
    const QRect column = _readingColumnRect();
    // In a section 700 high, an offset of 80 and a bar 60 high put the bar's top at 700 - 80 - 60
    // = 560.
    _bar->setGeometry(column.x(), int(std::lround(_section->height() - offset)) - barHeight, column.width(), barHeight);
}

bool BibleScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The text scrolls up and down only: Left and Right, with the keys on the text, turn the chapter.
    if (watched == _scroll && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right) {
            keyPressEvent(key);
            // An unused key was ignored by keyPressEvent, so it still goes on to the scroll view;
            // a used one stops here.
            return key->isAccepted();
        }
    }
    if (watched == _section && event->type() == QEvent::Resize) {
        const QRect area = _section->rect();
        _placeReadingColumn();
        _spinner->setGeometry(area);
        // The spinner can itself be the notice, and then it already has its size.
        if (_notice && _notice != _spinner)
            _notice->setGeometry(area);
    }
    return QWidget::eventFilter(watched, event);
}

void BibleScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only a change between the narrow and the desktop layout needs a build; before _desktop is
    // set there is nothing to compare with.
    if (_desktop && *_desktop != desktopLayout())
        _updateState({});
    // Placed without animation, so the bar keeps up with the window's edge while it is dragged.
    _placeControlBar(false);
    _layoutChildren();
}

void BibleScreen::childEvent(QChildEvent *event)
{
    QWidget::childEvent(event);
    // Polished, the child is whole: a sheet over the text keeps the floating bar off its content.
    auto *sheet = event->type() == QEvent::ChildPolished ? qobject_cast<ReaderBottomSheet *>(event->child()) : nullptr;
    // A sheet already in the set is skipped, so its signals are connected only once.
    if (!sheet || _sheetsUp.contains(sheet))
        return;
    _sheetsUp.insert(sheet);
    // Both closed and destroyed may call this for one sheet. The second call finds nothing to
    // remove and the flag already cleared, so it changes nothing. With two sheets up, the bottom
    // bar returns only after the second is gone, and only if this reader hid it.
    const auto gone = [this, sheet] {
        _sheetsUp.remove(sheet);
        if (_sheetsUp.isEmpty() && std::exchange(_barHiddenForSheet, false))
            _services.bottomNavVisibilityStore().setVisible(true);
    };
    connect(sheet, &ReaderBottomSheet::closed, this, gone);
    connect(sheet, &QObject::destroyed, this, gone);
    // If the bar is already hidden, the flag stays unset, so closing the sheet does not bring back
    // a bar that was hidden for another reason.
    if (_services.bottomNavVisibilityStore().visible() && !desktopLayout()) {
        _barHiddenForSheet = true;
        _services.bottomNavVisibilityStore().setVisible(false);
    }
}

void BibleScreen::_takeKeysIfNobodyHasThem()
{
    // Takes the focus only if no widget has it and this window is the active one, so it never
    // pulls the keys from an input field or another window.
    if (!QApplication::focusWidget() && isVisible() && window()->isActiveWindow())
        setFocus(Qt::OtherFocusReason);
}

// Each Escape puts away one layer, the study panes before the trail, because each branch returns.
// What no branch uses goes to QWidget, which ignores the event so that it can travel on to the
// parent.
void BibleScreen::keyPressEvent(QKeyEvent *event)
{
    // Escape puts away what the text opened: the verse or word pane, its sheet and the selection;
    // then the concordance trail.
    const bool studying = _inspector->isOpen() || _sourcesSheetOpen || _wordLayer->hasActiveWordSelection()
                          || _wordLayer->isWordStudySurfaceOpen();
    if (event->key() == Qt::Key_Escape && studying) {
        closeAllWordStudyChrome();
        event->accept();
        return;
    }
    // Then the word's walk through its verses.
    if (event->key() == Qt::Key_Escape && _hooks.concordanceTrailActive && _hooks.concordanceTrailActive() &&
        _hooks.closeConcordanceTrail) {
        _hooks.closeConcordanceTrail();
        event->accept();
        return;
    }
    // Left and Right turn the chapter, as the arrows beside the text do.
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    // Holds a copy of the action, so it stays alive while it runs even if turning the chapter
    // replaces _barInputs.
    std::function<void()> turn;
    if (event->key() == Qt::Key_Left)
        turn = _barInputs.previous;
    else if (event->key() == Qt::Key_Right)
        turn = _barInputs.next;
    if (plain && turn) {
        event->accept();
        turn();
        return;
    }
    QWidget::keyPressEvent(event);
}

void BibleScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The window coming to the front with nothing focused gives the reader its keys.
    if (event->type() == QEvent::ActivationChange)
        _takeKeysIfNobodyHasThem();
}

void BibleScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Deferred until the showing is finished, when another widget may already have taken the focus
    // and keeps it.
    deferCall(this, [this] { _takeKeysIfNobodyHasThem(); });
    // Comes before the build, so that activeReader() already answers with this reader while its
    // content is made.
    markShown(this);
    _placeControlBar(false);
    _layoutChildren();
    // The first build, and the one that catches up on changes made while the page was hidden.
    _updateState({});
}

} // namespace lectorio
