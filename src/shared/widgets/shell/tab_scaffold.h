#pragma once

// The frame around every tab: at 1180 px and wider the desktop shell (rail,
// Bible panel, framed content, assistant panel); narrower, the page under a bottom bar
// that slides away while the page scrolls towards its end.

#include "shared/widgets/navigation/nav_scroll_tracker.h"

#include <QHash>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QAbstractButton;
class QScrollBar;
class QTimer;
class QVariantAnimation;

namespace lectorio {

class AppServices;
class AuthStore;
class BottomNavBar;
class DesktopNavigationRail;
class Router;
class ScrollToTopButton;
class ShellAudioSurface;
enum class DesktopUtilityAction;

class TabScaffold final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRevealMs = 600;
    static constexpr int kHideMs = 400;
    static constexpr int kAssistantWidth = 380;

    TabScaffold(QWidget *child, AppServices &services, Router &router,
                std::optional<int> selectedIndexOverride = std::nullopt, bool ownsAudioDock = false,
                QWidget *parent = nullptr);
    ~TabScaffold() override;

    // The tab of a location: plain prefix tests, Studies (0) for anything else.
    [[nodiscard]] static int _indexForLocation(const QString &location);
    [[nodiscard]] int selectedIndex() const;
    // The location of the page the navigation stack started from: the tab the user is in.
    [[nodiscard]] QString tabLocation() const;
    // Selects a tab: back to where the tab was left, or to its root.
    void _onItemTapped(int tabIndex);
    void _setDesktopAssistantPanelVisible(bool visible);
    [[nodiscard]] bool desktopAssistantPanelVisible() const { return _assistantVisible; }
    // The reader's drawer docked beside the content; opening a passage from it hides it again.
    void _setDesktopBiblePanelVisible(bool visible);
    [[nodiscard]] bool desktopBiblePanelVisible() const { return _biblePanelVisible; }
    [[nodiscard]] QWidget *biblePanel() const { return _biblePanel; }

    [[nodiscard]] bool desktopLayout() const { return _desktop; }
    [[nodiscard]] DesktopNavigationRail *rail() const { return _rail; }
    [[nodiscard]] BottomNavBar *bottomBar() const { return _bar; }
    [[nodiscard]] ScrollToTopButton *scrollToTopButton() const { return _scrollTop; }
    [[nodiscard]] QWidget *contentFrame() const { return _frame; }
    [[nodiscard]] QWidget *assistantPanel() const { return _assistant; }
    // The app-wide player's docked panel (desktop) and floating card (narrow);
    // none while the page owns its own audio dock.
    [[nodiscard]] ShellAudioSurface *nowPlayingPanel() const { return _nowPlaying; }
    [[nodiscard]] ShellAudioSurface *audioToaster() const { return _toaster; }
    // 0 absent .. 1 docked, as the panel's cross-fade stands now.
    [[nodiscard]] double nowPlayingShown() const { return _nowPlayingShown; }
    // 0 shown .. 1 hidden, as the bar's slide stands now.
    [[nodiscard]] double barHiddenFactor() const;
    // Looks again for the page's scroll areas (done after each location change).
    void watchScrollAreas();

Q_SIGNALS:
    void desktopBiblePanelVisibleChanged(bool visible);
    // The shell turned desktop or narrow, after its layout followed.
    void desktopLayoutChanged(bool desktop);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    [[nodiscard]] QString location() const;
    void relayout();
    void placeChildren();
    // Places the Bible panel after the rail; answers where the content starts.
    int placeBiblePanel(int left, int height);
    void refreshSelection();
    void onNowPlayingPresence();
    // Places the now-playing panel before the right edge; answers the new right edge.
    int placeNowPlayingPanel(int right, int height);
    void refreshAccount();
    void refreshSlots();
    void refreshBarVisibility(bool animate = true);
    void onLocationChanged();
    void _restoreNavOnLocationChange(const QString &location);
    void _restoreTab(const QString &root, const QString &last);
    void _navigateTo(const QString &root);
    void _scrollToTop();
    void onScrollValue(QScrollBar *bar, int value);
    void onUtilityAction(DesktopUtilityAction action);
    void onSlotHeld(int slot, QWidget *item);
    void onSealHeld(QWidget *circle);
    static QCoro::Task<> signOutThenGoToBible(QPointer<AuthStore> auth, QPointer<Router> router);

    AppServices &_services;
    Router &_router;
    std::optional<int> _selectedIndexOverride;
    bool _ownsAudioDock;
    QWidget *_child;
    QWidget *_frame;
    DesktopNavigationRail *_rail;
    QWidget *_assistant = nullptr;
    QWidget *_biblePanel = nullptr;
    BottomNavBar *_bar;
    ScrollToTopButton *_scrollTop;
    QVariantAnimation *_barSlide;
    // 0 off the window's right edge, 1 docked.
    QVariantAnimation *_assistantSlide;
    double _assistantShown = 0;
    ShellAudioSurface *_nowPlaying = nullptr;
    ShellAudioSurface *_toaster = nullptr;
    QVariantAnimation *_nowPlayingFade = nullptr;
    double _nowPlayingShown = 0;
    double _barHidden = 0;
    bool _desktop = false;
    bool _assistantVisible = false;
    bool _biblePanelVisible = false;
    std::optional<QString> _lastLocation;
    NavScrollTracker _tracker;
    QHash<QScrollBar *, int> _scrollValues;
    QPointer<QScrollBar> _rememberedScroll;
    QTimer *_idleTimer;
};

} // namespace lectorio
