/*
 * Tests the welcome carousel without booting the application. Most cases build a screen over
 * services of their own, move it by button, skip or drag, and read the effect back from the
 * footer, the carousel memory, the telemetry payload or the onboarding store. Others call static
 * functions that turn a page position such as 1.5 into weights, tints and offsets, and compare
 * exact values. Telemetry and the motion preference are singletons shared by the whole process, so
 * they are reset around each test.
 */
#include "bootstrap/app_composition.h"
#include "services/onboarding/onboarding_store.h"
#include "services/onboarding/onboarding_telemetry.h"
#include "features/onboarding/application/welcome_carousel_memory.h"
#include "features/onboarding/presentation/screens/welcome_screen.h"
#include "features/onboarding/presentation/widgets/welcome_appearance_slide.h"
#include "features/onboarding/presentation/widgets/welcome_backdrop.h"
#include "features/onboarding/presentation/widgets/welcome_button.h"
#include "features/onboarding/presentation/widgets/welcome_carousel.h"
#include "features/onboarding/presentation/widgets/welcome_first_slide.h"
#include "features/onboarding/presentation/widgets/welcome_footer.h"
#include "features/onboarding/presentation/widgets/welcome_theme_swatch.h"
#include "services/settings/reading_preferences_store.h"
#include "platform/motion_preference.h"
#include "platform/preference_store.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/widgets/navigation/page_view_controller.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "support/kit_pointer.h"
#include "support/manual_timers.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Reads the flag out of the payload that telemetry builds, so the tests check what would be
// reported and not an internal field.
bool skippedInTelemetry() { return OnboardingTelemetry::instance()._buildPayload("d").at("p_skipped_tour").get<bool>(); }

// A welcome screen over its own services, shown at the given size.
struct CarouselRig {
    explicit CarouselRig(int rememberedPage = 0)
    {
        // Has to be stored before the screen is built, because the screen takes its opening page
        // from this memory while it is constructed.
        services.featureStore<WelcomeCarouselMemory>().page = rememberedPage;
        // With the manual factory, time for the screen's timers passes only when a test calls
        // timers.advance().
        screen = std::make_unique<WelcomeScreen>(services, nullptr, WelcomeScreen::Options{.timers = timers.factory()});
        screen->resize(1280, 800);
        screen->show();
    }

    // The order of the members matters. services is a reference into composed and must come after
    // it, and screen is last so that it is destroyed first, while the services, timers and
    // preferences it uses still exist.
    TempPreferences prefs;
    ManualTimers timers;
    std::unique_ptr<AppServices> composed = composedAppServices();
    AppServices &services = *composed;
    std::unique_ptr<WelcomeScreen> screen;
};

} // namespace

class WelcomeCarouselTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Clears the skip flag an earlier test may have set in the shared telemetry.
    void init() { OnboardingTelemetry::instance().restarted(); }
    // Runs after a failed test too, so reduced motion cannot leak into the next one.
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void opensOnTheFirstSlideWithContinue()
    {
        CarouselRig rig;
        QCOMPARE(rig.screen->slideKeys(), (QStringList{"welcome", "appearance", "library_setup"}));
        QCOMPARE(rig.screen->currentPage(), 0);
        QCOMPARE(rig.screen->footer()->button()->text(), QStringLiteral("Continue"));
        QCOMPARE(rig.screen->footer()->skipLink()->text(), QStringLiteral("Skip setup"));
        rig.screen->_advance();
        QTRY_COMPARE(rig.screen->currentPage(), 1);
        QTRY_VERIFY(!rig.screen->pageController()->isMoving());
        QCOMPARE(rig.screen->footer()->button()->text(), QStringLiteral("Next"));
        // The memory follows the page, which lets a screen built later on the same services open
        // where the user was.
        QCOMPARE(rig.services.featureStore<WelcomeCarouselMemory>().page, 1);
    }

    // Skipping from page 0 first jumps to page 1, the neighbour of the library, and then animates
    // the last step. That gives exactly two page signals, 1 and 2.
    void skipJumpsThenAnimatesToTheLibrary()
    {
        CarouselRig rig;
        QList<int> pages;
        connect(rig.screen->pageController(), &PageViewController::pageChanged, this, [&pages](int page) { pages << page; });
        QVERIFY(!skippedInTelemetry());
        rig.screen->footer()->skipLink()->press();
        QVERIFY(skippedInTelemetry());
        // Checked without polling: the jump has to be complete by the time press() returns, with
        // the animation already under way.
        QCOMPARE(rig.screen->currentPage(), 1);
        QVERIFY(rig.screen->pageController()->isMoving());
        QTRY_COMPARE(rig.screen->currentPage(), 2);
        QTRY_VERIFY(!rig.screen->pageController()->isMoving());
        QCOMPARE(pages, (QList<int>{1, 2}));

        // Clears the flag so that the next check is about the second skip alone. On the last slide
        // a skip does nothing: no flag, no movement and no further page signal.
        OnboardingTelemetry::instance().restarted();
        rig.screen->_skipToLastSlide();
        QVERIFY(!skippedInTelemetry());
        QVERIFY(!rig.screen->pageController()->isMoving());
        QCOMPARE(pages, (QList<int>{1, 2}));
    }

    void fromTheAppearanceSlideSkipOnlyAnimatesOnePage()
    {
        CarouselRig rig(1);
        QList<int> pages;
        connect(rig.screen->pageController(), &PageViewController::pageChanged, this, [&pages](int page) { pages << page; });
        rig.screen->_skipToLastSlide();
        QTRY_COMPARE(rig.screen->currentPage(), 2);
        // Page 1 is already next to the library, so there is no jump; one would have added an
        // entry to the list.
        QCOMPARE(pages, QList<int>{2});
    }

    void aRememberedPagePastTheEndOpensTheLastSlide()
    {
        // The remembered 5 is clamped to the last index, 2, in both the page number and the scroll
        // position.
        CarouselRig rig(5);
        QCOMPARE(rig.screen->currentPage(), 2);
        QCOMPARE(rig.screen->pageController()->page(), 2.0);
        // The footer steps aside on the library slide and takes no taps.
        QCOMPARE(rig.screen->footer()->ctaWeight(), 1.0);
        QVERIFY(!rig.screen->footer()->buttonsTakeTaps());
        QVERIFY(!rig.screen->footer()->button()->isAvailable());
        // Its dots keep clear of the window's bottom edge.
        const QWidget *dots = rig.screen->footer()->findChild<SetupProgressDots *>();
        QVERIFY(dots);
        QVERIFY(rig.screen->footer()->height() - dots->geometry().bottom() >= 16);
        // A press on the unavailable button must have no effect; above all it must not complete
        // the onboarding.
        rig.screen->footer()->button()->press();
        QVERIFY(!rig.services.onboardingStore().completed());
    }

    void footerFadesBetweenTheLastTwoSlides()
    {
        // The weight grows as the position nears a listed page: with page 2 listed, 1.5 is half a
        // page away and gives 0.5, while 1.0 is a full page away and gives 0. With an empty list
        // it stays 0.
        QCOMPARE(WelcomeFooter::ctaWeight(1.5, {2}), 0.5);
        QCOMPARE(WelcomeFooter::ctaWeight(1.0, {2}), 0.0);
        QCOMPARE(WelcomeFooter::ctaWeight(0.3, {}), 0.0);
        CarouselRig rig(1);
        // Drags are measured in pages. From 1 to 1.5 the buttons fade to 0.5 and still take taps;
        // another 0.02 brings them to 0.48 and they stop. The limit therefore includes one half.
        rig.screen->pageController()->dragBy(0.5);
        QCOMPARE(rig.screen->footer()->buttonOpacity(), 0.5);
        QVERIFY(rig.screen->footer()->buttonsTakeTaps());
        rig.screen->pageController()->dragBy(0.02);
        QVERIFY(!rig.screen->footer()->buttonsTakeTaps());
        // A dot is 8 wide and gains up to 16 as its page gets closer: 24 at rest on it, 16 half a
        // page away and 8 from one page on.
        QCOMPARE(SetupProgressDots::dotWidth(1, 1.5), 16.0);
        QCOMPARE(SetupProgressDots::dotWidth(0, 1.5), 8.0);
        QCOMPARE(SetupProgressDots::dotWidth(1, 1.0), 24.0);
    }

    void halfwayFromTheFirstSlide()
    {
        const QStringList keys{"welcome", "appearance", "library_setup"};
        // With false only the first slide carries the stage, so the weight falls from 0.5 at half
        // a page to 0 at page 1 and stays there. With true the last slide carries it too, rising
        // from 0.5 at 1.5 to 1 at page 2.
        QCOMPARE(WelcomeBackdrop::stageWeight(keys, 0.5, false), 0.5);
        QCOMPARE(WelcomeBackdrop::stageWeight(keys, 1.0, false), 0.0);
        QCOMPARE(WelcomeBackdrop::stageWeight(keys, 2.0, false), 0.0);
        QCOMPARE(WelcomeBackdrop::stageWeight(keys, 2.0, true), 1.0);
        QCOMPARE(WelcomeBackdrop::stageWeight(keys, 1.5, true), 0.5);
        const QColor half = WelcomeSlideTintBackdrop::tintAt(keys, 0.5);
        const QColor appearance = WelcomeSlideTintBackdrop::tintFor("appearance");
        QCOMPARE(appearance, QColor::fromRgba(0xFFA34A7E));
        // Every channel is halved, alpha included, as the welcome slide's tint is fully
        // transparent: 0xA3 = 163 becomes 82 = 0x52, 0x4A becomes 0x25, 0x7E becomes 0x3F and 255
        // becomes 128 = 0x80.
        QCOMPARE(half, QColor(0x52, 0x25, 0x3F, 0x80));
        QCOMPARE(WelcomeSlideTintBackdrop::tintFor("welcome").alpha(), 0);
        QCOMPARE(WelcomeSlideTintBackdrop::tintAt(keys, 2.0), QColor::fromRgba(0xFF2E8C7F));
    }

    void theSlideTransition()
    {
        // The arguments are the slide's index and the page position, and delta is index minus
        // position: slide 2 seen from 1.0 has +1, slide 0 seen from 0.5 has -0.5.
        const WelcomeSlideTransition::Look still = WelcomeSlideTransition::lookFor(1, 1.0);
        QCOMPARE(still.opacity, 1.0);
        QCOMPARE(still.lift, 0.0);
        QCOMPARE(still.scale, 1.0);
        const WelcomeSlideTransition::Look away = WelcomeSlideTransition::lookFor(2, 1.0);
        QCOMPARE(away.delta, 1.0);
        QCOMPARE(away.opacity, 0.0);
        QCOMPARE(away.lift, 16.0);
        QCOMPARE(away.shift, -0.22);
        QCOMPARE(away.scale, 0.94);
        const WelcomeSlideTransition::Look half = WelcomeSlideTransition::lookFor(0, 0.5);
        QCOMPARE(half.delta, -0.5);
        // The fade is not linear: half a page away, 1 - 0.5³ = 0.875 is still visible, while at a
        // full page the opacity is 0.
        QCOMPARE(half.opacity, 0.875);
    }

    void reducedMotionPublishesNoDelta()
    {
        MotionPreference::instance().setAnimationsDisabled(true);
        CarouselRig rig;
        rig.screen->pageController()->dragBy(0.4);
        QWidget *appearance = rig.screen->appearanceSlide();
        QCOMPARE(SlideDeltaScope::of(appearance), 0.0);
        QCOMPARE(SlideDeltaScope::of(rig.screen->firstSlide()), 0.0);
        MotionPreference::instance().setAnimationsDisabled(false);
        CarouselRig moving;
        moving.screen->pageController()->dragBy(0.4);
        // After a drag of 0.4 from page 0 the second slide is 1 - 0.4 = 0.6 away and the first 0 -
        // 0.4 = -0.4. The small tolerance allows for floating-point error.
        QVERIFY(std::abs(SlideDeltaScope::of(moving.screen->appearanceSlide()) - 0.6) < 1e-9);
        QVERIFY(std::abs(SlideDeltaScope::of(moving.screen->firstSlide()) + 0.4) < 1e-9);
    }

    void finishingTwiceWritesAndNotifiesOnce()
    {
        CarouselRig rig(1);
        int writes = 0;
        // Replaces the store's writer with one that just counts, so a second write would be
        // noticed.
        rig.services.onboardingStore().setFlagWriter([&writes](bool) { ++writes; });
        QSignalSpy changes(&rig.services.onboardingStore(), &OnboardingStore::changed);
        rig.services.featureStore<WelcomeCarouselMemory>().themeTeased = true;
        rig.screen->_finishSetup();
        rig.screen->_finishSetup();
        QCOMPARE(writes, 1);
        QCOMPARE(changes.size(), 1);
        QVERIFY(rig.services.onboardingStore().completed());
        // Finishing also clears the carousel memory, which held page 1 and a teased grid before
        // the call.
        QVERIFY(!rig.services.featureStore<WelcomeCarouselMemory>().themeTeased);
        QCOMPARE(rig.services.featureStore<WelcomeCarouselMemory>().page, 0);
    }

    void aRefusedFinishStaysWithASnackBarAndARetryWrites()
    {
        CarouselRig rig(1);
        int writes = 0;
        bool refuse = true;
        // refuse is captured by reference, so flipping it later changes the writer already
        // installed. The throw has to be handled inside _finishSetup, with the store left
        // uncompleted.
        rig.services.onboardingStore().setFlagWriter([&writes, &refuse](bool) {
            ++writes;
            if (refuse)
                throw PreferenceError("disk full");
        });
        rig.screen->_finishSetup();
        QVERIFY(!rig.services.onboardingStore().completed());
        QTRY_VERIFY(SnackBar::shownOver(rig.screen.get()));
        QCOMPARE(SnackBar::shownOver(rig.screen.get())->message(), QStringLiteral("Couldn't finish setting up — try again."));
        refuse = false;
        rig.screen->_finishSetup();
        // Two calls to the writer show that the refused attempt did not block the retry, unlike a
        // second finish after a success.
        QCOMPARE(writes, 2);
        QVERIFY(rig.services.onboardingStore().completed());
    }

    void appearanceFollowsTheChosenPalette()
    {
        CarouselRig rig(1);
        WelcomeAppearanceSlide *slide = rig.screen->appearanceSlide();
        QCOMPARE(slide->grid()->swatches().size(), 35);
        // Collects every selected swatch in a list, so an old one that stays selected beside the
        // new one fails the comparison.
        const auto selected = [slide] {
            QStringList ids;
            for (WelcomeThemeSwatch *swatch : slide->grid()->swatches())
                if (swatch->isSelected())
                    ids << swatch->palette().id;
            return ids;
        };
        QCOMPARE(selected(), QStringList{"peach"});
        tap(slide->grid()->swatch("sepia"));
        QTRY_COMPARE(rig.services.readingPreferencesStore().themeId(), QStringLiteral("sepia"));
        QTRY_COMPARE(selected(), QStringList{"sepia"});
        QCOMPARE(slide->preview()->caption(), QStringLiteral("JOHN 3:16  ·  Sepia"));
        QVERIFY(slide->grid()->swatch("cathedral")->showsGlass());
        QVERIFY(!slide->grid()->swatch("sepia")->showsGlass());
    }

    void theTeaserRunsOnceAndADragStopsIt()
    {
        CarouselRig rig(1);
        WelcomeThemeGrid *grid = rig.screen->appearanceSlide()->grid();
        QTRY_VERIFY(grid->isVisible());
        QVERIFY(grid->teased());
        QVERIFY(rig.services.featureStore<WelcomeCarouselMemory>().themeTeased);
        QVERIFY(grid->isTeasing());
        // A plain click on the viewport already counts as the user taking over, and it ends the
        // teaser.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton);
        QVERIFY(grid->dragged());
        QVERIFY(!grid->isTeasing());
        // Runs the manual clock well on: a teaser timer that was still pending would now move the
        // scroll bar away from 0.
        rig.timers.advance(std::chrono::milliseconds(5000));
        QCOMPARE(grid->verticalScrollBar()->value(), 0);

        // Coming back does not tease again.
        rig.screen.reset();
        // The new screen shares the old one's services, and so the memory that says the grid was
        // teased. The grid pointer above belonged to the screen just destroyed and must not be
        // used from here on.
        WelcomeScreen screen(rig.services, nullptr, WelcomeScreen::Options{.timers = rig.timers.factory()});
        QVERIFY(screen.appearanceSlide()->grid()->teased());
        QVERIFY(!screen.appearanceSlide()->grid()->isTeasing());
    }
};

LECTORIO_TEST(WelcomeCarouselTest)
#include "welcome_carousel_test.moc"
