/*
 * Runs the first-run carousel from a list of slide keys: the constructor builds the page for each
 * known key and ties pages, footer and backdrop to one page controller. Footer presses reach
 * _advance or _skipToLastSlide, which ask the controller to turn; the carousel then reports to
 * onPageChanged, which brings _currentPage, the remembered page, the footer's label and the
 * appearance slide in line. Advancing from the last page calls _finishSetup, which starts
 * finishWelcome to store the completion and leave for the Bible.
 */
#include "features/onboarding/presentation/screens/welcome_screen.h"

#include "services/library/starter_kit/library_bulk_install_controller.h"
#include "features/onboarding/application/onboarding_samples.h"
#include "services/onboarding/onboarding_slide_keys.h"
#include "services/onboarding/onboarding_store.h"
#include "services/onboarding/onboarding_telemetry.h"
#include "features/onboarding/application/welcome_carousel_memory.h"
#include "features/onboarding/presentation/widgets/welcome_appearance_slide.h"
#include "features/onboarding/presentation/widgets/welcome_backdrop.h"
#include "features/onboarding/presentation/widgets/welcome_carousel.h"
#include "features/onboarding/presentation/widgets/welcome_first_slide.h"
#include "features/onboarding/presentation/widgets/welcome_footer.h"
#include "features/onboarding/presentation/widgets/welcome_library_slide.h"
#include "features/onboarding/presentation/widgets/welcome_notifications_slide.h"
#include "services/study/bible_study_store.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/navigation/page_view_controller.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "theme/app_colors.h"
#include "utils/async.h"

#include <QEasingCurve>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

namespace {

constexpr auto kWelcomePageTurn = std::chrono::milliseconds(460);
constexpr int kWelcomeColumnMaxWidth = 960;

// A free coroutine with guarded pointers held by value: the screen, the store or the router may be
// destroyed while it waits, so each is tested again before use.
QCoro::Task<> finishWelcome(QPointer<WelcomeScreen> screen, QPointer<OnboardingStore> store, QPointer<Router> router)
{
    bool stored = true;
    try {
        if (store)
            co_await store->markComplete();
    } catch (...) {
        // Any failure ends here as a flag, so the user stays on the welcome with a message and can
        // press the button again.
        stored = false;
    }
    if (!stored) {
        if (screen)
            startDetached(showSnackBar(QPointer<QWidget>(screen.data()), QStringLiteral("Couldn't finish setting up — try again.")));
        co_return;
    }
    if (router)
        router->go(QStringLiteral("/bible"));
}

} // namespace

// The remembered page is clamped to the present list, which may be shorter than when it was saved:
// page 7 with three keys opens page 2. The list needs at least one key, since the upper bound may
// not fall below 0. The controller and the backdrop are built from _currentPage and _slideKeys, so
// those members come first.
WelcomeScreen::WelcomeScreen(AppServices &services, QPointer<Router> router, Options options, QWidget *parent)
    : QWidget(parent), _services(services), _router(std::move(router)), _slideKeys(options.slideKeys),
      _memory(services.featureStore<WelcomeCarouselMemory>()),
      _currentPage(std::clamp(_memory.page, 0, int(_slideKeys.size()) - 1)),
      _pageController(new PageViewController(this, _currentPage)),
      _backdrop(new WelcomeBackdrop(_pageController, _slideKeys, this)), _column(new QWidget(this))
{
    setObjectName(QStringLiteral("WelcomeScreen"));
    const qsizetype library = _slideKeys.indexOf(QStringLiteral("library_setup"));
    // Found by key, so the index stays right when the list is reordered; indexOf gives -1 when the
    // slide is not listed.
    if (library >= 0)
        _ownCtaSlides.insert(int(library));

    QList<QWidget *> pages;
    // Pages are appended in key order because a page's index is also used to look up its key. A
    // new key needs its own branch here, or the pages after it would shift against _slideKeys.
    for (const QString &key : _slideKeys) {
        if (key == QStringLiteral("welcome")) {
            _first = new WelcomeFirstSlide;
            pages.append(_first);
        } else if (key == QStringLiteral("appearance")) {
            _appearance = new WelcomeAppearanceSlide(services.readingPreferencesStore(), _memory, options.timers);
            pages.append(_appearance);
        } else if (key == QStringLiteral("notifications")) {
            _notifications = new WelcomeNotificationsSlide(WelcomeNotificationsSlide::depsFor(services));
            pages.append(_notifications);
        } else if (key == QStringLiteral("library_setup")) {
            // The slide's navigate callback holds its own guarded copy, so a call after the router
            // is gone does nothing.
            QPointer<Router> to = _router;
            // Copied out because options ends with the constructor, while the sample job may run
            // later. The job holds services by reference, so services must outlive the slide.
            const auto limit = options.sampleLimit;
            WelcomeLibrarySlide::Deps deps{
                .installer = services.libraryBulkInstallController(),
                .onboarding = services.onboardingStore(),
                .memory = _memory,
                .navigate = [to](const QString &location) {
                    if (to)
                        to->go(location);
                },
                .sampleJob = [&services, limit] { return seedOnboardingSamples(&services.bibleStudyStore(), limit); },
                .timers = options.timers,
                .continueDelay = options.continueDelay,
            };
            _library = new WelcomeLibrarySlide(std::move(deps), [this] {
                // The stage is switched on first, since _placeColumn reads it to choose the
                // column's width.
                _backdrop->setLibraryStage(true);
                _placeColumn();
            });
            pages.append(_library);
        }
    }
    _carousel = new WelcomeCarousel(_pageController, [this](int index) { onPageChanged(index); }, pages);
    _footer = new WelcomeFooter(_pageController, _currentPage, int(_slideKeys.size()), [this] { _advance(); },
                                [this] { _skipToLastSlide(); }, _ownCtaSlides);
    _footer->setLabel(_slideKeys.value(_currentPage) == QStringLiteral("welcome") ? QStringLiteral("Continue")
                                                                                    : QStringLiteral("Next"));
    auto *layout = flushColumn(_column, 0);
    layout->addWidget(_carousel, 1);
    layout->addWidget(_footer);
    // A remembered page can open the carousel directly on the appearance slide, so its state is
    // set here as well as in onPageChanged.
    if (_appearance)
        _appearance->setActive(_slideKeys.value(_currentPage) == QStringLiteral("appearance"));
    // The opening page is reported from here, later ones through onPageChanged.
    _reportPage(_currentPage);
}

WelcomeScreen::~WelcomeScreen() = default;

void WelcomeScreen::resizeEvent(QResizeEvent *)
{
    _backdrop->setGeometry(rect());
    _placeColumn();
}

void WelcomeScreen::_placeColumn()
{
    // The library's wall behind the download ring runs the window's width, not the column's.
    const int w = _backdrop->libraryStage() ? width() : std::min(width(), kWelcomeColumnMaxWidth);
    // Example: in a 1400 px window the column is 960 px wide at x = 220; in the library stage it
    // is 1400 px wide at x = 0.
    _column->setGeometry((width() - w) / 2, 0, w, height());
}

void WelcomeScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), AppColors::background());
}

// The two set-up pages are reported as steps, by key alone; the others as slides, with their
// position too.
void WelcomeScreen::_reportPage(int index)
{
    const QString key = _slideKeys.value(index);
    if (key == QStringLiteral("notifications") || key == QStringLiteral("library_setup"))
        OnboardingTelemetry::instance().stepReached(key);
    else
        OnboardingTelemetry::instance().slideReached(key, index);
}

void WelcomeScreen::onPageChanged(int index)
{
    _reportPage(index);
    // Kept outside the screen, so a welcome built again opens where this one stood.
    _memory.page = index;
    _currentPage = index;
    _footer->setLabel(_slideKeys.value(index) == QStringLiteral("welcome") ? QStringLiteral("Continue")
                                                                             : QStringLiteral("Next"));
    if (_appearance)
        _appearance->setActive(_slideKeys.value(index) == QStringLiteral("appearance"));
}

void WelcomeScreen::animateToPage(int page) { _pageController->animateToPage(page, kWelcomePageTurn, QEasingCurve::InOutCubic); }

// Does not change _currentPage itself; that waits for the carousel's report.
void WelcomeScreen::_advance()
{
    if (_currentPage < _slideKeys.size() - 1)
        animateToPage(_currentPage + 1);
    else
        _finishSetup();
}

void WelcomeScreen::_skipToLastSlide()
{
    const int last = int(_slideKeys.size()) - 1;
    // Returns before the telemetry call, so a press on the last page does not count as a skipped
    // tour.
    if (_currentPage >= last)
        return;
    OnboardingTelemetry::instance().skippedTour();
    // Two or more pages ahead: jump to the one before the last, then slide on.
    if (int(_slideKeys.size()) - _currentPage - 1 > 1)
        _pageController->jumpToPage(last - 1);
    // With five slides, skipping from page 0 jumps to page 3 and animates to 4; from page 3 the
    // jump is left out and the one turn is animated.
    animateToPage(last);
}

void WelcomeScreen::_finishSetup()
{
    OnboardingTelemetry::instance().completed();
    _memory.reset();
    // Detached, because a button press cannot wait for the store; the raw pointers become guarded
    // ones in the call.
    startDetached(finishWelcome(this, &_services.onboardingStore(), _router));
}

QWidget *buildWelcomeScreen(Router &router, AppServices &services)
{
    // Made without a parent and with default options, so the caller takes ownership.
    return new WelcomeScreen(services, &router, {});
}

} // namespace lectorio
