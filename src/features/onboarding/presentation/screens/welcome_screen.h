/*
 * Declares a screen that is driven by a list of slide keys and by one page controller shared
 * between carousel, footer and backdrop. The slide list is fixed at construction, and the index of
 * the current page ties it to the pager, the footer and a memory that outlives the screen.
 */
#pragma once

// "/welcome": the first-run carousel of the welcome, appearance and library
// set-up slides over the warm stage, with its footer.

#include "services/onboarding/onboarding_slide_keys.h"
#include "utils/one_shot_timer.h"

#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <functional>

namespace lectorio {

class AppServices;
class PageViewController;
class Router;
class WelcomeAppearanceSlide;
class WelcomeBackdrop;
class WelcomeCarousel;
class WelcomeCarouselMemory;
class WelcomeFirstSlide;
class WelcomeFooter;
class WelcomeLibrarySlide;
class WelcomeNotificationsSlide;

class WelcomeScreen final : public QWidget {
    Q_OBJECT
public:
    // Timing and slide list can be replaced by the caller; the defaults are those of the
    // "/welcome" route.
    struct Options {
        OneShotTimers timers = eventLoopTimers();
        std::chrono::milliseconds continueDelay{8000};
        std::chrono::milliseconds sampleLimit{10000};
        // The slides, by key; "notifications" is built only when listed here.
        QStringList slideKeys = welcomeSlideKeys();
    };

    WelcomeScreen(AppServices &services, QPointer<Router> router, Options options, QWidget *parent = nullptr);
    ~WelcomeScreen() override;

    [[nodiscard]] const QStringList &slideKeys() const { return _slideKeys; }
    // The page last reported by the carousel, not the target of a turn still under way.
    [[nodiscard]] int currentPage() const { return _currentPage; }
    [[nodiscard]] PageViewController *pageController() const { return _pageController; }
    [[nodiscard]] WelcomeCarousel *carousel() const { return _carousel; }
    [[nodiscard]] WelcomeFooter *footer() const { return _footer; }
    [[nodiscard]] WelcomeBackdrop *backdrop() const { return _backdrop; }
    // Each slide accessor gives null when its key is not in slideKeys().
    [[nodiscard]] WelcomeFirstSlide *firstSlide() const { return _first; }
    [[nodiscard]] WelcomeAppearanceSlide *appearanceSlide() const { return _appearance; }
    [[nodiscard]] WelcomeLibrarySlide *librarySlide() const { return _library; }
    [[nodiscard]] WelcomeNotificationsSlide *notificationsSlide() const { return _notifications; }

    void _advance();
    void _skipToLastSlide();
    void _finishSetup();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void _placeColumn();
    void _reportPage(int index);
    void onPageChanged(int index);
    void animateToPage(int page);

    // Held by reference, so the services must outlive the screen.
    AppServices &_services;
    QPointer<Router> _router;
    QStringList _slideKeys;
    // Indexes into _slideKeys, handed to the footer when it is built.
    QSet<int> _ownCtaSlides;
    WelcomeCarouselMemory &_memory;
    // From here to _backdrop the declaration order counts: each initialiser reads members declared
    // above it.
    int _currentPage;
    PageViewController *_pageController;
    WelcomeBackdrop *_backdrop;
    // Holds the carousel and the footer; placed by _placeColumn, not by a layout.
    QWidget *_column;
    WelcomeFirstSlide *_first = nullptr;
    WelcomeAppearanceSlide *_appearance = nullptr;
    WelcomeLibrarySlide *_library = nullptr;
    WelcomeNotificationsSlide *_notifications = nullptr;
    WelcomeCarousel *_carousel;
    WelcomeFooter *_footer;
};

// The route's screen.
[[nodiscard]] QWidget *buildWelcomeScreen(Router &router, AppServices &services);

} // namespace lectorio
