/*
 * Drives the set-up screen as a user would, through taps, swipes and page jumps, and reads the
 * result from its widgets, the profile store and the list of locations it leaves for. A submit
 * goes from the footer's button through the profile store's save to the replace callback, and the
 * save and the page slides finish later, so the tests wait for them. Two tests hold a lock on the
 * preferences database to keep a save pending or make it fail. Animations can be switched off
 * through a preference shared by the whole process.
 */
#include "services/devotional/progress/devotional_profile_store.h"
#include "features/devotional/devotional_store_fixture.h"
#include "services/onboarding/onboarding_telemetry.h"
#include "features/onboarding/presentation/screens/devotional_setup_screen.h"
#include "features/onboarding/presentation/widgets/devotional_setup_footer.h"
#include "features/onboarding/presentation/widgets/devotional_setup_option_card.h"
#include "features/onboarding/presentation/widgets/devotional_setup_question.h"
#include "features/onboarding/presentation/widgets/devotional_setup_reveal.h"
#include "features/onboarding/presentation/widgets/welcome_button.h"
#include "platform/motion_preference.h"
#include "services/telemetry/telemetry_snapshot_transport.h"
#include "shared/widgets/effects/animated_gradient_border.h"
#include "shared/widgets/navigation/page_view_controller.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_window.h"
#include "support/database_lock.h"
#include "support/kit_pointer.h"
#include "support/manual_animation_clock.h"
#include "support/manual_timers.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

#include <algorithm>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The set-up screen over its own devotional profile, remembering where it leaves for.
struct SetupRig {
    explicit SetupRig(QSize size = {1280, 800})
    {
        // The store is brought up before the screen, which is built over it.
        runToEnd(profiles.initialize());
        OnboardingTelemetry::Options options;
        options.enabled = true;
        options.timers = timers.factory();
        telemetry = std::make_unique<OnboardingTelemetry>(transport, std::move(options));
        // The callback captures this rig, so a rig must stay where it was built and is not to be
        // copied or moved.
        screen = std::make_unique<DevotionalSetupScreen>(DevotionalSetupScreen::Deps{
            .profiles = profiles, .telemetry = *telemetry, .replace = [this](const QString &location) { left << location; }});
        screen->resize(size);
        screen->show();
    }

    [[nodiscard]] WelcomeButton *next() const { return screen->footer()->button(); }
    [[nodiscard]] WelcomeButton *skip() const { return screen->footer()->skipButton(); }
    // Presses the footer's main button and waits for the page it leads to.
    void pressNextTo(int page)
    {
        // A failed check in this helper returns from the helper only; the calling test carries on
        // with its next line.
        tap(next());
        QVERIFY(QTest::qWaitFor([&] { return screen->currentPage() == page && !screen->pageController()->isMoving(); }));
    }

    // Shows a page at once, as a swipe there would end, and taps one of its answers.
    void choose(int page, int option)
    {
        // The wait matters because the tap needs a card that is on screen. The option is a
        // position in the cards shown now, which may be two or eight on the last page.
        screen->pageController()->jumpToPage(page);
        QVERIFY(QTest::qWaitFor([&] { return screen->question(page)->isVisible(); }));
        tap(screen->question(page)->cards()[option]);
    }

    // The fixture comes first because the store below is initialised from its keys and its clock.
    // Tests move time by changing its now.
    DevotionalStoreFixture f;
    DevotionalProfileStore profiles{f.keys(), f.clock()};
    // A recorder of its own, which never sends: its timers stand still.
    ManualTimers timers;
    // Declared before the telemetry that is built on it, so it also outlives it.
    TelemetrySnapshotTransport transport{QStringLiteral("record_onboarding_progress"),
                                         QStringLiteral("onboarding_telemetry_pending_test"), [] { return nullptr; }};
    std::unique_ptr<OnboardingTelemetry> telemetry;
    QStringList left;
    // Declared last so that it is destroyed first, while the store, the telemetry and the list its
    // callback writes to still exist.
    std::unique_ptr<DevotionalSetupScreen> screen;
};

} // namespace

class DevotionalSetupScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after every test and every data row, even a failed one, so switched-off animations
    // cannot leak into the next.
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void openingReportsTheStepAndShowsTheFirstQuestion()
    {
        SetupRig rig;
        QCOMPARE(rig.telemetry->step(), QStringLiteral("personalize"));
        QCOMPARE(rig.telemetry->tracker().currentKey(), std::optional<QString>(QStringLiteral("personalize")));
        DevotionalSetupQuestion *first = rig.screen->question(0);
        QVERIFY(first && first->isVisible());
        QCOMPARE(first->title()->text(), QStringLiteral("Where would you say you are right now?"));
        QCOMPARE(first->cards().size(), 4);
        // The third card is the default answer, "Growing in faith", selected before anything is
        // touched.
        QVERIFY(first->cards()[2]->isSelected());
        QCOMPARE(rig.next()->text(), QStringLiteral("Continue"));
        QVERIFY(!rig.screen->footer()->ring()->isActive());
        QCOMPARE(rig.screen->footer()->dots()->current(), 0);
        // The parts of the question come in by animation. Waiting for all of them to reach 1.0
        // lets the picture below show the finished page.
        QTRY_VERIFY(std::all_of(first->reveals().cbegin(), first->reveals().cend(),
                                [](DevotionalSetupReveal *reveal) { return reveal->progress() == 1.0; }));
        QVERIFY(saveSettledShot(*rig.screen, QStringLiteral("devotional-setup-1280x800.png")));
    }

    // Through the four pages by the button, nothing touched: the default answers, saved, then on to the welcome.
    void submittingUntouchedStoresTheDefaultAnswers()
    {
        SetupRig rig;
        // Moves the clock on after the rig is built, so the update time checked at the end can
        // only match if it was taken at the save.
        rig.f.now = rig.f.now.addSecs(120);
        // Three presses lead to pages 1, 2 and 3; the fourth, below, submits.
        for (int page = 1; page < 4; ++page)
            rig.pressNextTo(page);
        QCOMPARE(rig.next()->text(), QStringLiteral("Start my journey"));
        QVERIFY(rig.screen->footer()->ring()->isActive());
        tap(rig.next());
        // Comparing the whole list also proves that the screen left exactly once.
        QTRY_COMPARE(rig.left, QStringList{QStringLiteral("/welcome")});
        const DevotionalProfile &stored = rig.profiles.profile();
        QCOMPARE(stored.faithStage, FaithStage::growing);
        QCOMPARE(stored.familiarity, ScriptureFamiliarity::some);
        QCOMPARE(stored.depth, DevotionalDepth::chapter);
        QCOMPARE(stored.readingMode, ScriptureReadingMode::curated);
        QVERIFY(!stored.skipped);
        QCOMPARE(rig.profiles.profileUpdatedAt(), rig.f.now.toMSecsSinceEpoch());
        // The screen stays busy as it leaves.
        QVERIFY(rig.screen->isSubmitting());
    }

    // A swipe to the last page shows the same button and ring as the button does; reduced motion jumps.
    void swipingToTheLastPageShowsTheStartButton_data()
    {
        QTest::addColumn<bool>("reducedMotion");
        QTest::newRow("animated") << false;
        QTest::newRow("reduced motion") << true;
    }
    void swipingToTheLastPageShowsTheStartButton()
    {
        QFETCH(bool, reducedMotion);
        // Set before the rig, so the screen is built with the preference already in force.
        MotionPreference::instance().setAnimationsDisabled(reducedMotion);
        SetupRig rig({420, 860});
        // The distance is in pages: 3.0 carries the view from page 0 to page 3, and the release
        // without speed lets it settle there.
        rig.screen->pageController()->dragBy(3.0);
        rig.screen->pageController()->endDrag(0);
        QTRY_COMPARE(rig.screen->currentPage(), 3);
        QCOMPARE(rig.next()->text(), QStringLiteral("Start my journey"));
        QCOMPARE(rig.screen->footer()->ring()->isActive(), true);
        // Reduced motion stops the ring from turning but does not hide it: it is active in both
        // rows.
        QCOMPARE(rig.screen->footer()->ring()->isSpinning(), !reducedMotion);
        QCOMPARE(rig.screen->footer()->dots()->current(), 3);
        QTRY_VERIFY(rig.screen->question(3)->isVisible());
        if (reducedMotion) {
            // Read without waiting, since with reduced motion the reveal has no animation to run.
            // The picture and the swipe back are left to the animated row.
            QCOMPARE(rig.screen->question(3)->reveals().first()->progress(), 1.0);
            return;
        }
        QVERIFY(saveSettledShot(*rig.screen, QStringLiteral("devotional-setup-last-420x860.png")));
        // Swiping back to the first page: "Continue" and the ring stops.
        rig.screen->pageController()->dragBy(-3.0);
        rig.screen->pageController()->endDrag(0);
        QTRY_COMPARE(rig.screen->currentPage(), 0);
        QCOMPARE(rig.next()->text(), QStringLiteral("Continue"));
        QVERIFY(!rig.screen->footer()->ring()->isActive());
    }

    // "The New Testament in a year", then a short passage: the choice falls back and page 3 narrows.
    void aShortPassageNarrowsTheLastPage()
    {
        SetupRig rig;
        // Possible because the untouched depth is a full chapter, which offers all eight modes.
        rig.choose(3, 6);
        QVERIFY(rig.screen->question(3)->cards()[6]->isSelected());
        rig.choose(2, 1);
        QCOMPARE(rig.screen->answers()[2], 1);
        // Choosing a passage on page 2 has changed the answer of page 3, because option 6 no
        // longer exists there.
        QCOMPARE(rig.screen->answers()[3], 0);
        rig.screen->pageController()->jumpToPage(3);
        DevotionalSetupQuestion *last = rig.screen->question(3);
        QTRY_VERIFY(last->isVisible());
        QCOMPARE(last->cards().size(), 2);
        QVERIFY(last->cards()[0]->isSelected());
        QVERIFY(last->subtitle()->text().startsWith(QStringLiteral("A curated rotation, or those same verses")));
        // Shuffle survives the same change.
        rig.choose(2, 2);
        // Page 2 is still the one on screen: the last question's cards are rebuilt by the change
        // of depth, not by a visit to its page.
        QCOMPARE(rig.screen->question(3)->cards().size(), 8);
        rig.choose(3, 1);
        rig.choose(2, 1);
        QCOMPARE(rig.screen->answers()[3], 1);
        // The cards were replaced once more, so the selection must have been carried over to the
        // new second card.
        QVERIFY(rig.screen->question(3)->cards()[1]->isSelected());
        rig.screen->pageController()->jumpToPage(3);
        QTRY_COMPARE(rig.screen->currentPage(), 3);
        tap(rig.next());
        QTRY_COMPARE(rig.left.size(), 1);
        QCOMPARE(rig.profiles.profile().depth, DevotionalDepth::passage);
        QCOMPARE(rig.profiles.profile().readingMode, ScriptureReadingMode::shuffle);
        // The saved profile got its salt on the way, as shuffle needs one.
        QVERIFY(rig.profiles.profile().shuffleSalt.has_value());
    }

    // Skip replaces a profile the user had with the skipped default, keeping the time of their last change.
    void skipStoresTheDefaultAndKeepsTheUpdateTime()
    {
        SetupRig rig;
        // An answered profile with values unlike the defaults, so that its replacement can be
        // seen. Designated initialisers have to follow the order in which the fields are declared.
        runToEnd(rig.profiles.save(DevotionalProfile::defaults().copyWith(
            {.depth = DevotionalDepth::verse, .faithStage = FaithStage::mature, .skipped = false})));
        const qint64 changedAt = rig.profiles.profileUpdatedAt();
        QVERIFY(changedAt > 0);
        // A day later, a skip that stamped the current time would give a different number from the
        // one kept above.
        rig.f.now = rig.f.now.addDays(1);
        tap(rig.skip());
        QTRY_COMPARE(rig.left, QStringList{QStringLiteral("/welcome")});
        QCOMPARE(rig.profiles.profile(), devotionalSetupSkippedProfile());
        QCOMPARE(rig.profiles.profileUpdatedAt(), changedAt);
    }

    // While the answers are being saved neither button acts again.
    void aSecondPressWhileSubmittingDoesNothing()
    {
        SetupRig rig;
        // While the lock is held the save cannot finish, which keeps the screen submitting for as
        // long as the checks below need. It has to be released before the save gives up, as it
        // does in aFailedSaveCanBeTriedAgain.
        DatabaseLock lock(rig.f.prefs.path());
        QVERIFY(lock.held());
        rig.screen->pageController()->jumpToPage(3);
        QTRY_COMPARE(rig.screen->currentPage(), 3);
        tap(rig.next());
        QVERIFY(rig.screen->isSubmitting());
        QVERIFY(rig.next()->isBusy());
        QVERIFY(!rig.next()->isAvailable() && !rig.skip()->isAvailable());
        QVERIFY(!rig.screen->footer()->ring()->isActive());
        QTRY_COMPARE(rig.next()->busyFade(), 1.0);
        QVERIFY(saveSettledShot(*rig.screen, QStringLiteral("devotional-setup-spinner-1280x800.png")));
        tap(rig.next());
        tap(rig.skip());
        // The taps above may end at the unavailable buttons. Calling the handlers directly shows
        // that the screen itself also refuses a second submit or a skip.
        rig.screen->_next();
        rig.screen->_skip();
        lock.release();
        // A second submit that got through would add another entry to the list, and a skip would
        // leave the stored profile marked skipped.
        QTRY_COMPARE(rig.left, QStringList{QStringLiteral("/welcome")});
        QVERIFY(!rig.profiles.profile().skipped);
    }

    // The main button's label and spinner cross-fade over 220 ms each way; with reduced motion they swap at once.
    void theLabelAndTheSpinnerCrossFade()
    {
        // Time moves only through advance, so the fade can be read at exact moments. The clock is
        // declared before the footer and so outlives it.
        ManualAnimationClock clock;
        DevotionalSetupFooter footer(4, 3, false, [] {}, [] {});
        WelcomeButton &button = *footer.button();
        QCOMPARE(button.busyFade(), 0.0);
        footer.setState(3, true);
        // Changing the state only starts the fade; the value moves with the clock.
        QCOMPARE(button.busyFade(), 0.0);
        // 110 ms is half of the 220 ms, so the fade must be strictly between its ends.
        clock.advance(std::chrono::milliseconds(110));
        QVERIFY2(button.busyFade() > 0.0 && button.busyFade() < 1.0, qPrintable(QString::number(button.busyFade())));
        // 110 + 120 = 230 ms, just past the end of the fade.
        clock.advance(std::chrono::milliseconds(120));
        QCOMPARE(button.busyFade(), 1.0);
        footer.setState(3, false);
        clock.advance(std::chrono::milliseconds(110));
        QVERIFY2(button.busyFade() > 0.0 && button.busyFade() < 1.0, qPrintable(QString::number(button.busyFade())));
        clock.advance(std::chrono::milliseconds(120));
        QCOMPARE(button.busyFade(), 0.0);

        // Switched on a footer that already exists: the preference is taken into account at the
        // next change of state, and a single millisecond is then enough.
        MotionPreference::instance().setAnimationsDisabled(true);
        footer.setState(3, true);
        clock.advance(std::chrono::milliseconds(1));
        QCOMPARE(button.busyFade(), 1.0);
    }

    // A refused save says so, gives both buttons back and keeps the answers; the next try goes through.
    void aFailedSaveCanBeTriedAgain()
    {
        SetupRig rig;
        // Differs from the default answer, so finding seeker stored at the end proves that the
        // choice outlived the failed save.
        rig.choose(0, 0);
        rig.screen->pageController()->jumpToPage(3);
        QTRY_COMPARE(rig.screen->currentPage(), 3);
        DatabaseLock lock(rig.f.prefs.path());
        QVERIFY(lock.held());
        tap(rig.next());
        QVERIFY(rig.screen->isSubmitting());
        // The save fails only after waiting on the locked database, which can outlast the five
        // seconds QTRY_VERIFY allows by default.
        QTRY_VERIFY_WITH_TIMEOUT(!rig.screen->isSubmitting(), 20000);
        QVERIFY(rig.left.isEmpty());
        QTRY_VERIFY(SnackBar::shownOver(rig.screen.get()));
        QCOMPARE(SnackBar::shownOver(rig.screen.get())->message(), QStringLiteral("Couldn't save your answers — try again."));
        QVERIFY(rig.next()->isAvailable() && !rig.next()->isBusy() && rig.skip()->isAvailable());
        QVERIFY(rig.screen->footer()->ring()->isActive());
        QCOMPARE(rig.screen->answers()[0], 0);
        // The profile in memory is still the one from before the attempt: a refused save must not
        // leave the new answers behind in the store.
        QVERIFY(rig.profiles.profile().skipped);

        lock.release();
        tap(rig.next());
        QTRY_COMPARE(rig.left, QStringList{QStringLiteral("/welcome")});
        QCOMPARE(rig.profiles.profile().faithStage, FaithStage::seeker);
        QVERIFY(!rig.profiles.profile().skipped);
    }

    void theSelectionPulseRisesAndSettles()
    {
        // The pulse takes progress from 0 to 1, peaks at 1.04 when 0.4 is reached and uses the
        // remaining 0.6 to return to exactly 1, so the card ends at its own size.
        QCOMPARE(DevotionalSetupOptionCard::_pulseScale(0), 1.0);
        QCOMPARE(DevotionalSetupOptionCard::_pulseScale(0.4), 1.04);
        QVERIFY(DevotionalSetupOptionCard::_pulseScale(0.2) > 1.0 && DevotionalSetupOptionCard::_pulseScale(0.2) < 1.04);
        QVERIFY(DevotionalSetupOptionCard::_pulseScale(0.7) > 1.0 && DevotionalSetupOptionCard::_pulseScale(0.7) < 1.04);
        QCOMPARE(DevotionalSetupOptionCard::_pulseScale(1), 1.0);
    }
};

LECTORIO_TEST(DevotionalSetupScreenTest)
#include "devotional_setup_screen_test.moc"
