/*
 * Keeps one page widget in a frame and arranges navigation around it: a rail with docked panels in
 * a wide window, a sliding bottom bar in a narrow one. Stores, the router and the page's scroll
 * bars report changes by signal. Handlers turn these into a few numbers and flags, such as
 * _barHidden and _assistantShown, from which placeChildren() derives the geometry. Scrolling does
 * not move the bar directly: it writes the visibility store, whose changed signal starts the
 * slide. relayout() settles _desktop before it calls placeChildren(), which depends on it.
 */
#include "shared/widgets/shell/tab_scaffold.h"

#include "platform/motion_preference.h"

#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/state/auth_store.h"
#include "shared/state/bottom_nav_visibility_store.h"
#include "shared/state/desktop_sidebar_store.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/state/reading_mode_store.h"
#include "shared/state/tab_config_store.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_bar_hero.h"
#include "shared/widgets/navigation/scroll_to_top_button.h"
#include "shared/widgets/shell/bottom_nav_bar.h"
#include "shared/widgets/shell/desktop_account_menu.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/programmatic_scroll.h"
#include "shared/widgets/shell/shell_layout.h"
#include "shared/widgets/shell/shell_audio_surface.h"
#include "shared/widgets/shell/shell_panels.h"
#include "theme/app_colors.h"
#include "theme/motion.h"
#include "utils/async.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>

namespace lectorio {

namespace {

// Shared by the painted outline and the child's mask, which takes 1 less because the child sits 1
// px further in.
constexpr double kFrameRadius = 18;

// The framed content of the desktop shell; plain in the narrow layout.
class ShellContentFrame final : public QWidget {
public:
    ShellContentFrame(QWidget *child, QWidget *parent) : QWidget(parent), _child(child)
    {
        setObjectName(QStringLiteral("ShellContentFrame"));
        markBottomInsetRemoved(this);
        child->setParent(this);
        // setParent() hides a widget, so the child has to be shown again.
        child->show();
    }

    // Lays the child out by hand, because a change of framing need not come with a resize event.
    void setFramed(bool framed)
    {
        _framed = framed;
        layoutChild();
        update();
    }

protected:
    void resizeEvent(QResizeEvent *) override { layoutChild(); }

    void paintEvent(QPaintEvent *) override
    {
        if (!_framed)
            return;
        const QColor border = AppColors::gradient().has_value() ? QColor(255, 255, 255, 70) : AppColors::border();
        const QColor fill = AppColors::scaffold();
        // Drawn each time: filling the frame costs no more than blending a
        // kept picture of it, which would hold the window's size in memory.
        SmoothPainter painter(this);
        painter.setPen(QPen(border, 1));
        painter.setBrush(fill);
        // The half pixel puts the 1 px pen on whole pixels: in a frame 100 px wide the line runs
        // from 0.5 to 99.5 and covers the first and the last column.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kFrameRadius, kFrameRadius);
    }

private:
    // Framed, the child leaves 1 px on every side for the outline: a frame of 800 x 600 gives a
    // child of 798 x 598. The mask is cut from the child's size, so it has to be made again after
    // each resize.
    void layoutChild()
    {
        if (!_framed) {
            _child->setGeometry(rect());
            _child->clearMask();
            return;
        }
        _child->setGeometry(rect().adjusted(1, 1, -1, -1));
        // With a gradient the child is clipped to the rounded shape, so its square corners do not
        // cover the frame's. The other branches clear a mask left from an earlier gradient or
        // framing.
        if (AppColors::gradient()) {
            QPainterPath path;
            path.addRoundedRect(QRectF(_child->rect()), kFrameRadius - 1, kFrameRadius - 1);
            _child->setMask(QRegion(path.toFillPolygon().toPolygon()));
        } else {
            _child->clearMask();
        }
    }

    QWidget *_child;
    bool _framed = false;
};

} // namespace

TabScaffold::TabScaffold(QWidget *child, AppServices &services, Router &router, std::optional<int> selectedIndexOverride,
                         bool ownsAudioDock, QWidget *parent)
    : QWidget(parent), _services(services), _router(router), _selectedIndexOverride(selectedIndexOverride),
      _ownsAudioDock(ownsAudioDock), _child(child), _frame(new ShellContentFrame(child, this)),
      _rail(new DesktopNavigationRail(this)), _bar(new BottomNavBar(this)), _scrollTop(new ScrollToTopButton(this)),
      _barSlide(new QVariantAnimation(this)), _assistantSlide(new QVariantAnimation(this)),
      _idleTimer(new QTimer(this))
{
    _assistantSlide->setEasingCurve(QEasingCurve::OutCubic);
    // A step of the slide moves the children without asking again whether the window is desktop or
    // narrow.
    connect(_assistantSlide, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _assistantShown = v.toDouble();
        placeChildren();
    });
    connect(_assistantSlide, &QVariantAnimation::finished, this, [this] {
        // Hidden, the panel goes: the next opening starts a fresh one.
        if (!_assistantVisible && _assistant) {
            _assistant->deleteLater();
            _assistant = nullptr;
        }
    });
    setObjectName(QStringLiteral("TabScaffold"));
    new NavBarHero(_bar);
    _idleTimer->setObjectName(QStringLiteral("scrollIdle"));
    _idleTimer->setSingleShot(true);
    _idleTimer->setInterval(180);
    // Every handled scroll step starts the timer again, so this runs once 180 ms have passed
    // without one.
    connect(_idleTimer, &QTimer::timeout, this, [this] { _tracker.idle(); });
    connect(_barSlide, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        _barHidden = v.toDouble();
        relayout();
    });

    DesktopSidebarStore &sidebar = services.desktopSidebarStore();
    _rail->setCollapsed(sidebar.collapsed(), false);
    connect(&sidebar, &DesktopSidebarStore::changed, this, [this] {
        _rail->setCollapsed(_services.desktopSidebarStore().collapsed());
        relayout();
    });
    // The page follows the rail's width through its whole animation.
    connect(_rail, &DesktopNavigationRail::widthChanged, this, &TabScaffold::relayout);
    connect(_rail, &DesktopNavigationRail::tabTapped, this, &TabScaffold::_onItemTapped);
    connect(_rail, &DesktopNavigationRail::locationTapped, this, &TabScaffold::_navigateTo);
    // The click just asks the store; the rail is set from the store's changed signal, connected
    // above.
    connect(_rail, &DesktopNavigationRail::collapseToggled, this,
            [this] { startDetached(_services.desktopSidebarStore().toggleCollapsed()); });
    connect(_rail, &DesktopNavigationRail::assistantToggled, this,
            [this] { _setDesktopAssistantPanelVisible(!_assistantVisible); });
    connect(_rail->accountButton(), &DesktopUtilityMenuButton::actionChosen, this, &TabScaffold::onUtilityAction);

    connect(_bar, &BottomNavBar::tabTapped, this, &TabScaffold::_onItemTapped);
    connect(_bar, &BottomNavBar::slotHeld, this, &TabScaffold::onSlotHeld);
    connect(_bar, &BottomNavBar::sealHeld, this, &TabScaffold::onSealHeld);
    connect(_scrollTop, &QAbstractButton::clicked, this, &TabScaffold::_scrollToTop);

    connect(&services.tabConfigStore(), &TabConfigStore::changed, this, &TabScaffold::refreshSlots);
    connect(&services.navigationPreferencesStore(), &NavigationPreferencesStore::changed, this, [this] {
        _bar->setAttached(_services.navigationPreferencesStore().isBottomBarAttachedToEdge());
        relayout();
    });
    connect(&services.bottomNavVisibilityStore(), &BottomNavVisibilityStore::changed, this,
            [this] { refreshBarVisibility(); });
    connect(&services.readingModeStore(), &ReadingModeStore::changed, this, [this] { refreshBarVisibility(); });
    connect(&services.authStore(), &AuthStore::changed, this, &TabScaffold::refreshAccount);
    connect(&router, &Router::changed, this, &TabScaffold::onLocationChanged);

    // The signals above report later changes, so the starting state is read here once. The bar
    // takes its place without a slide, and that call also does the first layout, while both audio
    // surfaces are still null.
    _bar->setAttached(services.navigationPreferencesStore().isBottomBarAttachedToEdge());
    refreshSlots();
    refreshAccount();
    startDetached(services.authStore().refreshDisplayName());
    refreshSelection();
    refreshBarVisibility(false);
    // When the page has its own audio dock both pointers stay null, which is why their later uses
    // test them.
    if (!_ownsAudioDock) {
        const ShellPanels &panels = services.shellPanels();
        if (panels.desktopNowPlaying)
            _nowPlaying = panels.desktopNowPlaying(this);
        if (panels.audioToaster)
            _toaster = panels.audioToaster(router, this);
        for (ShellAudioSurface *surface : {_nowPlaying, _toaster})
            if (surface)
                connect(surface, &ShellAudioSurface::presenceChanged, this, &TabScaffold::onNowPlayingPresence);
        // A player that is already present starts fully docked instead of fading in.
        _nowPlayingShown = _nowPlaying && _nowPlaying->present() ? 1.0 : 0.0;
    }
    // Recorded so that a router signal for this same location does not count as a move.
    _lastLocation = location();
    deferCall(this, [this] { watchScrollAreas(); });
}

// The page's scroll bars and the player's surfaces (a page that goes stops its
// audio) go after this object's members; they must not reach them.
TabScaffold::~TabScaffold()
{
    // A null signal drops both connections of a bar. Its destroyed handler would otherwise remove
    // an entry from a hash that no longer exists.
    for (auto it = _scrollValues.keyBegin(); it != _scrollValues.keyEnd(); ++it)
        disconnect(*it, nullptr, this, nullptr);
    for (ShellAudioSurface *surface : {_nowPlaying, _toaster})
        if (surface)
            disconnect(surface, nullptr, this, nullptr);
}

QString TabScaffold::location() const { return _router.location(); }

// Reads the bottom entry of the stack, not the top one. With "/letters/x" pushed over "/library"
// it answers "/library", which _indexForLocation() maps to 4 and not to the 3 of "/letters".
QString TabScaffold::tabLocation() const
{
    // A page pushed over a tab's root belongs to that tab: the Bible Audio
    // catalogue or a letter catalogue opened from Libraries is Libraries'.
    const QList<RouteMatch> &stack = _router.matches();
    return stack.isEmpty() ? location() : stack.first().state.location;
}

// An override of -1 wins over everything. Any other override counts while the stack holds fewer
// than two pages: with an override of 3 and a single page the answer is 3, but with "/library"
// beneath the page it is 4.
int TabScaffold::selectedIndex() const
{
    // A page of no tab (settings, marks) selects none. Another page pushed
    // over a tab's root belongs to that tab, whatever tab its route names: a
    // letter catalogue opened from Libraries is Libraries'.
    constexpr int kNoTab = -1;
    if (_selectedIndexOverride == kNoTab)
        return kNoTab;
    if (_router.matches().size() >= 2 || !_selectedIndexOverride)
        return _indexForLocation(tabLocation());
    return *_selectedIndexOverride;
}

double TabScaffold::barHiddenFactor() const { return _barHidden; }

void TabScaffold::_setDesktopAssistantPanelVisible(bool visible)
{
    if (visible == _assistantVisible)
        return;
    // Set before the slide starts, because the finished handler reads it to decide whether the
    // panel goes.
    _assistantVisible = visible;
    // A panel still sliding out is kept and used again when it is reopened.
    if (visible && !_assistant) {
        // The callback is handed to the panel and may run late, so it holds a guarded pointer
        // rather than this.
        QPointer<TabScaffold> self(this);
        _assistant = _services.shellPanels().desktopAssistant(
            [self] {
                if (self)
                    self->_setDesktopAssistantPanelVisible(false);
            },
            this);
    }
    _rail->setAssistantActive(visible);
    _assistantSlide->stop();
    const int slideMs = int(motionDuration(std::chrono::milliseconds(240)).count());
    if (slideMs > 0) {
        _assistantSlide->setDuration(slideMs);
        // Starts from where the panel stands, so a reversal does not jump: closed while 0.4 is
        // shown, it runs from 0.4 to 0.
        _assistantSlide->setStartValue(_assistantShown);
        _assistantSlide->setEndValue(visible ? 1.0 : 0.0);
        _assistantSlide->start();
    } else {
        // With a duration of zero no animation runs and finished is not emitted, so the end state
        // and the panel's removal are handled here.
        _assistantShown = visible ? 1.0 : 0.0;
        if (!visible && _assistant) {
            _assistant->deleteLater();
            _assistant = nullptr;
        }
    }
    relayout();
}

void TabScaffold::resizeEvent(QResizeEvent *) { relayout(); }

void TabScaffold::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor fill = _desktop ? AppColors::scaffold() : AppColors::background();
    // A desktop window with a gradient is left unpainted, so what lies behind this widget shows
    // through.
    if (fill.alpha() > 0 && !(_desktop && AppColors::gradient()))
        painter.fillRect(rect(), fill);
}

// The mode and the frame are settled first, then the children are placed, and the signal comes
// last so that its receivers find the new layout in place.
void TabScaffold::relayout()
{
    const ShellMetrics metrics = ShellMetrics::of(this);
    const bool desktop = useDesktopShell(metrics);
    const bool wasDesktop = _desktop;
    if (desktop != _desktop) {
        _desktop = desktop;
        static_cast<ShellContentFrame *>(_frame)->setFramed(desktop);
        // A narrow layout hides the assistant's panel without closing it: widened, it is back.
        if (!desktop) {
            // The location may be the same as before, and _restoreNavOnLocationChange() returns
            // early for a known one. Forgetting it forces the bar back and starts the scroll
            // tracking afresh.
            _lastLocation.reset();
            _restoreNavOnLocationChange(location());
        }
        update();
    }
    placeChildren();
    if (desktop != wasDesktop)
        Q_EMIT desktopLayoutChanged(desktop);
}

// In the desktop layout left and right start at the window's edges and move inwards as the rail
// and the panels take their share; the frame gets what remains. It reads the current slide values,
// so it can run on every animation step.
void TabScaffold::placeChildren()
{
    const QRect all = rect();
    if (_desktop) {
        _bar->hide();
        _scrollTop->hide();
        const bool railShown = !_services.desktopSidebarStore().forceHidden();
        int left = 0;
        if (railShown) {
            _rail->setGeometry(0, 0, _rail->width(), all.height());
            left = _rail->width();
        }
        _rail->setVisible(railShown);
        left = placeBiblePanel(left, all.height());
        int right = all.width();
        if (_toaster)
            _toaster->hide();
        if (_assistant) {
            // The panel keeps its full width and slides past the edge. In a window of 1400 px at
            // 0.5 shown, 190 px are taken from the content and the panel spans 1210 to 1590.
            const int shown = int(std::lround(_assistantShown * kAssistantWidth));
            _assistant->setVisible(shown > 0);
            right -= shown;
            _assistant->setGeometry(right, 0, kAssistantWidth, all.height());
            _assistant->raise();
        }
        right = placeNowPlayingPanel(right, all.height());
        const int inset = AppColors::gradient() ? 16 : 0;
        _frame->setGeometry(QRect(left, 0, right - left, all.height()).adjusted(inset, inset, -inset, -inset));
        return;
    }
    _rail->hide();
    if (_assistant)
        _assistant->hide();
    if (_biblePanel)
        _biblePanel->hide();
    if (_nowPlaying)
        _nowPlaying->hide();
    _frame->setGeometry(all);
    const int barHeight = _bar->preferredHeight();
    // The extra quarter carries the bar past the edge: at a height of 80 and fully hidden it moves
    // 100 px, so its top lies 20 px below the window.
    const int slide = int(std::lround(_barHidden * 1.25 * barHeight));
    _bar->setGeometry(0, all.height() - barHeight + slide, all.width(), barHeight);
    // As soon as the bar begins to leave, clicks pass through it to the page.
    _bar->setAttribute(Qt::WA_TransparentForMouseEvents, _barHidden > 0.001);
    _bar->setVisible(_barHidden < 0.999);
    _bar->raise();
    if (_toaster) {
        // Above the bar as far as it shows, with a small gap.
        const int bottom = std::min(all.height(), _bar->y()) - 8;
        _toaster->placeIn(QRect(0, 0, all.width(), std::max(0, bottom)));
        _toaster->setVisible(_toaster->present());
        _toaster->raise();
    }
    const bool onReader = location().startsWith(QLatin1String("/bible"));
    // The route decides here whether the button exists on the page; refreshBarVisibility()
    // separately tells it to appear when the bar is hidden.
    _scrollTop->setVisible(!onReader);
    _scrollTop->move(all.width() - 16 - ScrollToTopButton::kSide - 8, all.height() - 16 - ScrollToTopButton::kSide - 8);
    _scrollTop->raise();
}

void TabScaffold::refreshSlots()
{
    TabConfigStore &config = _services.tabConfigStore();
    QList<NavSlotOption> options;
    for (int slot : TabConfigStore::kSlots)
        options.append(config.optionForSlot(slot));
    _bar->setSlotOptions(options);
    _bar->setSelectedIndex(selectedIndex());
}

void TabScaffold::refreshAccount()
{
    AuthStore &auth = _services.authStore();
    _rail->accountButton()->setAccount(auth.session().has_value(), desktopAccountLabel(auth.displayName().value_or(QString()), auth.email()));
}

void TabScaffold::refreshSelection()
{
    const int index = selectedIndex();
    _rail->setSelection(index, tabLocation());
    _bar->setSelectedIndex(index);
}

// Reading mode hides the bar on "/bible" locations alone, and the scroll-to-top button follows the
// store without regard to it.
void TabScaffold::refreshBarVisibility(bool animate)
{
    const bool visible = _services.bottomNavVisibilityStore().visible();
    const bool readingMode = _services.readingModeStore().active() && location().startsWith(QLatin1String("/bible"));
    const bool showBar = visible && !readingMode;
    _scrollTop->setShown(!visible);
    const double target = showBar ? 0.0 : 1.0;
    if (!animate) {
        _barSlide->stop();
        _barHidden = target;
        relayout();
        return;
    }
    // A slide already heading for the target is left running, or repeated signals would start its
    // time again. The 1 is added because qFuzzyCompare does not work against zero: 0 and 0 are
    // compared as 1 and 1.
    if (qFuzzyCompare(_barSlide->endValue().toDouble() + 1, target + 1) &&
        _barSlide->state() == QAbstractAnimation::Running)
        return;
    _barSlide->stop();
    _barSlide->setStartValue(_barHidden);
    _barSlide->setEndValue(target);
    _barSlide->setDuration(showBar ? kRevealMs : kHideMs);
    _barSlide->setEasingCurve(showBar ? easeInOutCubicCurve() : easeOutCubicCurve());
    _barSlide->start();
}

void TabScaffold::onLocationChanged()
{
    refreshSelection();
    // The desktop layout has no bar to bring back; turning narrow does this step later, in
    // relayout().
    if (!_desktop)
        _restoreNavOnLocationChange(location());
    relayout();
}

// Forgets the old page's scrolling at once and defers the store changes and the search for new
// scroll areas. Reading mode survives a move between "/bible" locations and ends on any other.
void TabScaffold::_restoreNavOnLocationChange(const QString &current)
{
    if (_lastLocation && *_lastLocation == current)
        return;
    _lastLocation = current;
    _rememberedScroll = nullptr;
    _tracker.reset();
    QPointer<TabScaffold> self(this);
    deferCall(this, [self, current] {
        if (!self)
            return;
        self->_services.bottomNavVisibilityStore().setVisible(true);
        if (!current.startsWith(QLatin1String("/bible")))
            self->_services.readingModeStore().setActive(false);
        self->watchScrollAreas();
    });
}

// May be called repeatedly: a bar already in the hash is skipped, so it is not connected twice and
// its steps are not counted double.
void TabScaffold::watchScrollAreas()
{
    const auto areas = _child->findChildren<QAbstractScrollArea *>();
    for (QAbstractScrollArea *area : areas) {
        QScrollBar *bar = area->verticalScrollBar();
        if (!bar || _scrollValues.contains(bar))
            continue;
        // The present value is the baseline, so the first step is measured from where the bar
        // stands.
        _scrollValues.insert(bar, bar->value());
        connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) { onScrollValue(bar, value); });
        // Without this a dead pointer would stay as a key, and a new bar at the same address would
        // be taken for a known one.
        connect(bar, &QObject::destroyed, this, [this, bar] { _scrollValues.remove(bar); });
    }
}

void TabScaffold::onScrollValue(QScrollBar *bar, int value)
{
    const int previous = _scrollValues.value(bar, value);
    // Stored before the early return, so ignored movement still shifts the baseline. After a
    // programmatic jump from 0 to 900, a user's step to 910 counts as 10, not 910.
    _scrollValues.insert(bar, value);
    // Only the user's own scrolling hides or brings back the bar.
    if (_desktop || _services.readingModeStore().active() || ProgrammaticScroll::isUnderway(bar))
        return;
    _rememberedScroll = bar;
    _idleTimer->start();
    // The tracker gets the signed step, the distance from the top and the location; its answer
    // goes to the store, which leads to refreshBarVisibility().
    switch (_tracker.scrolled(value - previous, value - bar->minimum(), location())) {
    case NavScrollTracker::Outcome::hide:
        _services.bottomNavVisibilityStore().setVisible(false);
        break;
    case NavScrollTracker::Outcome::show:
        _services.bottomNavVisibilityStore().setVisible(true);
        break;
    case NavScrollTracker::Outcome::none:
        break;
    }
}

void TabScaffold::_scrollToTop()
{
    _services.bottomNavVisibilityStore().setVisible(true);
    QScrollBar *bar = _rememberedScroll;
    // Null when nothing has been scrolled since the last location change, or when the remembered
    // bar is gone; the navigation bar still comes back.
    if (!bar)
        return;
    // The scroll bar owns the animation, so a page that closes midway takes the run with it.
    auto *run = new QVariantAnimation(bar);
    run->setStartValue(bar->value());
    run->setEndValue(bar->minimum());
    run->setDuration(360);
    run->setEasingCurve(easeOutCubicCurve());
    connect(run, &QVariantAnimation::valueChanged, bar, [bar](const QVariant &v) { bar->setValue(v.toInt()); });
    run->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace lectorio
