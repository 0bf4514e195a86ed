/*
 * Checks the library step of the welcome carousel, from the offer of kit sizes through the
 * download to the closing text and the ways out. A rig builds the slide with an installer and an
 * onboarding store whose slow work is replaced by coroutines, each held back by a signal. A test
 * sets the results it wants, presses a tier, fires the signals in the order under test and reads
 * the ring, texts, buttons and visited routes. The coroutines read their results after they
 * resume, so a result has to be set before its signal is fired. Time limits run on manual timers
 * and cost no real waiting.
 */
#include "services/library/starter_kit/library_bulk_install_controller.h"
#include "services/onboarding/onboarding_store.h"
#include "features/onboarding/application/welcome_carousel_memory.h"
#include "features/onboarding/presentation/widgets/library_setup_views.h"
#include "shared/widgets/effects/animated_gradient_border.h"
#include "features/onboarding/presentation/widgets/welcome_button.h"
#include "features/onboarding/presentation/widgets/welcome_library_slide.h"
#include "platform/preference_store.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "support/manual_timers.h"
#include "support/run_task.h"
#include "support/scoped_env.h"
#include "support/test_registry.h"
#include "utils/async.h"
#include "utils/state_error.h"

#include <QTest>

#include <qcoro/qcorosignal.h>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Two jobs and an estimate the test ends by hand.
struct SlideJobs {
    // Each job stays suspended until its signal is fired, so a test decides which one ends first
    // and can look at the slide in between.
    lectorio::detail::Signal samplesEnd;
    lectorio::detail::Signal kitEnd;
    lectorio::detail::Signal sizeEnd;
    // Filled in by slideKit when the kit starts, so a test may call it only after a tier has been
    // pressed.
    KitProgress kitProgress;
    // Tasks come first and failures second: {6, 2} is told to the reader as "2 of 6 downloads".
    KitOutcome outcome{6, 0};
    // Failing is the default, so a test that leaves this alone must expect the done text to
    // mention the sample studies.
    bool samplesFail = true;
    // When the samples do not fail: whether a pack came, or there was none to fetch.
    bool samplesArrive = true;
    bool kitFails = false;
    // Left empty, it stands for a size that could not be learned, and the last tier then stays
    // unavailable.
    std::optional<qint64> size;
    // Raised as soon as the job is called and before it waits, so a second start is counted even
    // if neither run ends.
    int kitRuns = 0;
};

// A QCoro task runs at once up to its first wait, so the progress callback is in the test's hands
// as soon as the installer has called this. The coroutine holds a plain pointer, so the jobs have
// to outlive it.
QCoro::Task<KitOutcome> slideKit(SlideJobs *jobs, KitProgress progress)
{
    ++jobs->kitRuns;
    jobs->kitProgress = std::move(progress);
    co_await qCoro(&jobs->kitEnd, &lectorio::detail::Signal::fired);
    if (jobs->kitFails)
        throw StateError("catalogues unreachable");
    co_return jobs->outcome;
}

// Three endings are possible: an exception when the samples fail, true when a pack came, and false
// when there was nothing to fetch. The flags are read after the wait, so they can be set up to the
// moment the signal fires.
QCoro::Task<bool> slideSamples(SlideJobs *jobs)
{
    co_await qCoro(&jobs->samplesEnd, &lectorio::detail::Signal::fired);
    if (jobs->samplesFail)
        throw StateError("Sample pack unavailable");
    co_return jobs->samplesArrive;
}

QCoro::Task<std::optional<qint64>> slideSize(SlideJobs *jobs)
{
    // The slide asks for the size as soon as it is built, and the offer reads "sizing…" for as
    // long as this wait lasts.
    co_await qCoro(&jobs->sizeEnd, &lectorio::detail::Signal::fired);
    co_return jobs->size;
}

// Holds all that one slide needs and the records of what it did. The callbacks capture the rig's
// own address, so a rig must stay where it was built. Its members are built in the order of their
// declaration, with the environment variable first and the slide last.
struct SlideRig {
    explicit SlideRig(const QByteArray &server = "http://127.0.0.1:9")
        : address("SUPABASE_URL", server), installer([this](LibraryKitTier, KitProgress progress) { return slideKit(&jobs, std::move(progress)); }),
          onboarding([this](bool) {
              // Counted before the refusal, so a refused attempt is in the number too: one refused
              // finish and one accepted give 2.
              ++writes;
              if (refuseWrites)
                  throw PreferenceError("disk full");
          }, [] {})
    {
        // Built in the body, when the installer, store, memory and timers it is given already
        // exist.
        slide = std::make_unique<WelcomeLibrarySlide>(
            WelcomeLibrarySlide::Deps{
                .installer = installer,
                .onboarding = onboarding,
                .memory = memory,
                .navigate = [this](const QString &location) { visited << location; },
                .sampleJob = [this] { return slideSamples(&jobs); },
                .completeSize = [this] { return slideSize(&jobs); },
                .timers = timers.factory(),
            },
            [this] { ++downloadStarts; });
        slide->resize(1280, 720);
        slide->show();
    }

    // Ends what is still waiting, so that no job outlives the rig.
    ~SlideRig()
    {
        // The slide goes first, so the jobs that are ended below have no widget left to update.
        slide.reset();
        jobs.samplesEnd.fire();
        jobs.kitEnd.fire();
        jobs.sizeEnd.fire();
        // Queued calls arrive as MetaCall events. Delivering them here lets the resumed coroutines
        // finish while the jobs and the installer still exist, since the members are destroyed
        // only after this body.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }

    // Index 0 is the Starter kit and 4 is "Everything", the one tier whose label depends on the
    // size job. The index is not checked.
    [[nodiscard]] WelcomeButton *tier(int index) const { return slide->offer()->tierButtons()[index]; }
    [[nodiscard]] LibrarySetupProgressView *view() const { return slide->stage()->progressView(); }

    // Declared first, so the variable is set before the other members are built and is the last to
    // go when the rig is destroyed.
    const ScopedEnv address;
    SlideJobs jobs;
    ManualTimers timers;
    LibraryBulkInstallController installer;
    int writes = 0;
    bool refuseWrites = false;
    OnboardingStore onboarding;
    WelcomeCarouselMemory memory;
    QStringList visited;
    int downloadStarts = 0;
    std::unique_ptr<WelcomeLibrarySlide> slide;
};

} // namespace

class WelcomeLibrarySlideTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A small whole library: the four kits still say their budgets; only "Everything" says the library's size.
    void aSmallLibraryLeavesTheKitsTheirBudgets()
    {
        SlideRig rig;
        // 78 times 1048576 bytes is smaller than the Standard kit's budget of 90 MB. A slide that
        // capped the kits at the library's size would therefore change their labels here. The
        // "Everything" label is given in tens, so 78 reads as 80.
        rig.jobs.size = 78 * 1048576;
        rig.jobs.sizeEnd.fire();
        // The size comes through a coroutine, so the last label is waited for before all five are
        // read together.
        QTRY_COMPARE(rig.tier(4)->text(), QStringLiteral("Everything · about 80 MB"));
        QStringList labels;
        for (WelcomeButton *button : rig.slide->offer()->tierButtons())
            labels << button->text();
        QCOMPARE(labels, (QStringList{"Starter · up to 20 MB", "Standard · up to 90 MB", "Large · up to 150 MB",
                                      "Extra large · up to 300 MB", "Everything · about 80 MB"}));
    }

    void theOfferSizesItsTiers()
    {
        SlideRig rig;
        QStringList labels;
        for (WelcomeButton *button : rig.slide->offer()->tierButtons())
            labels << button->text();
        QCOMPARE(labels, (QStringList{"Starter · up to 20 MB", "Standard · up to 90 MB", "Large · up to 150 MB",
                                      "Extra large · up to 300 MB", "Everything · sizing…"}));
        // Only the tier that needs the size is held back while it is being worked out; the kits
        // have fixed budgets and can be chosen at once.
        QVERIFY(!rig.tier(4)->isAvailable());
        QVERIFY(rig.tier(0)->isAvailable());
        // The size was left empty, so this ends the job without an answer: the label changes but
        // the tier stays locked.
        rig.jobs.sizeEnd.fire();
        QTRY_COMPARE(rig.tier(4)->text(), QStringLiteral("Everything · size unavailable offline"));
        QVERIFY(!rig.tier(4)->isAvailable());
        QVERIFY(rig.tier(3)->isAvailable());

        SlideRig sized;
        // 1234567890 divided by 1048576 is about 1177.4, which the label gives in tens as 1180.
        // Counted in millions of bytes it would have been about 1230.
        sized.jobs.size = 1234567890;
        sized.jobs.sizeEnd.fire();
        QTRY_COMPARE(sized.tier(4)->text(), QStringLiteral("Everything · about 1180 MB"));
        QVERIFY(sized.tier(4)->isAvailable());
    }

    void theRingWaitsForTheKitThenWeighsTheSamplesAsHalf()
    {
        SlideRig rig;
        rig.tier(0)->press();
        QVERIFY(rig.slide->started());
        QCOMPARE(rig.downloadStarts, 1);
        // Read without waiting, because the press itself starts both jobs.
        QCOMPARE(rig.installer.samplesState(), BulkInstallState::downloading);
        SetupProgressCircle *circle = rig.slide->stage()->circle();
        // Until the kit reports some progress there is no share to show, so the ring turns without
        // a number.
        QVERIFY(circle->isIndeterminate());
        QCOMPARE(circle->percentText(), QString());
        // The kit and the samples weigh half each. With the kit at 0.4 and the samples still
        // running, that is 0.5 * 0.4 = 0.2, shown as 20%.
        rig.jobs.kitProgress(0.4);
        QCOMPARE(circle->percentText(), QStringLiteral("20%"));
        rig.jobs.samplesEnd.fire();
        QTRY_COMPARE(rig.installer.samplesState(), BulkInstallState::failed);
        // Samples that failed still count as ended, so their whole half is added: 0.5 + 0.2 = 0.7.
        QCOMPARE(circle->percentText(), QStringLiteral("70%"));
        // During the set-up the wall moves from 0.14 to 0.28 along with the ring. At 0.7 it stands
        // at 0.14 + 0.098 = 0.238, and at the end on 0.28 exactly.
        QCOMPARE(rig.slide->stage()->wallTarget(), 0.14 + 0.14 * 0.7);
        // One finished job is not enough for the closing text; the heading stays until the kit has
        // ended as well.
        QCOMPARE(rig.view()->heading(), QStringLiteral("Setting up your library"));
        rig.jobs.kitEnd.fire();
        QTRY_VERIFY(circle->isDone());
        QCOMPARE(rig.slide->stage()->wallTarget(), 0.28);
        QCOMPARE(rig.view()->heading(), QStringLiteral("You're all set!"));
        // The sample studies failed: the line says so, not only "ready".
        QCOMPARE(rig.view()->body(), QStringLiteral("Your library is ready; the sample studies didn't download this time. "
                                                    "Welcome to Lectorio — let's open the Word together."));
        // A second tier press after the first does nothing.
        rig.tier(1)->press();
        QCOMPARE(rig.jobs.kitRuns, 1);
        QCOMPARE(rig.downloadStarts, 1);
    }

    void continueComesAfterEightSecondsOrWhenBothJobsEnd()
    {
        SlideRig rig;
        rig.tier(0)->press();
        QVERIFY(!rig.view()->showsButtons());
        // One millisecond short of the limit and then the last one, so a limit set earlier or
        // later would be caught on one side.
        rig.timers.advance(7999ms);
        QVERIFY(!rig.view()->showsButtons());
        rig.timers.advance(1ms);
        QVERIFY(rig.slide->canContinue());
        QVERIFY(rig.view()->showsButtons());

        SlideRig early;
        early.tier(2)->press();
        early.jobs.samplesEnd.fire();
        QTRY_COMPARE(early.installer.samplesState(), BulkInstallState::failed);
        QVERIFY(!early.view()->showsButtons());
        early.jobs.kitEnd.fire();
        QTRY_VERIFY(early.view()->showsButtons());
        // The buttons came because both jobs ended. The eight-second flag is still false, as no
        // time was advanced on this rig, so the two conditions are told apart.
        QVERIFY(!early.slide->canContinue());
    }

    void failedDownloadsAreCountedInTheDoneText()
    {
        SlideRig rig;
        // The samples keep their default and fail too, so the text names both. It then offers only
        // the downloads for later, while the rigs below, with samples in place, say "add them".
        rig.jobs.outcome = {6, 2};
        rig.tier(0)->press();
        rig.jobs.samplesEnd.fire();
        rig.jobs.kitEnd.fire();
        QTRY_COMPARE(rig.view()->heading(), QStringLiteral("You're all set!"));
        QCOMPARE(rig.view()->body(), QStringLiteral("2 of 6 downloads and the sample studies didn't finish — you can add "
                                                    "the downloads anytime in Library."));
        SlideRig samplesIn;
        samplesIn.jobs.outcome = {6, 2};
        samplesIn.jobs.samplesFail = false;
        samplesIn.tier(0)->press();
        samplesIn.jobs.samplesEnd.fire();
        samplesIn.jobs.kitEnd.fire();
        QTRY_COMPARE(samplesIn.view()->heading(), QStringLiteral("You're all set!"));
        QCOMPARE(samplesIn.view()->body(), QStringLiteral("2 of 6 downloads didn't finish — you can add them anytime in Library."));
        // Where the kit knows why, the count says it.
        SlideRig stopped;
        // The third value is the reason the kit gives for its failures. It appears in brackets
        // after the count, and the two rigs above, which give none, have no brackets.
        stopped.jobs.outcome = {6, 2, UnavailableReason::stoppedMidway};
        stopped.jobs.samplesFail = false;
        stopped.tier(0)->press();
        stopped.jobs.samplesEnd.fire();
        stopped.jobs.kitEnd.fire();
        QTRY_COMPARE(stopped.view()->heading(), QStringLiteral("You're all set!"));
        QCOMPARE(stopped.view()->body(),
                 QStringLiteral("2 of 6 downloads didn't finish (stopped midway) — you can add them anytime in Library."));
    }

    // A set-up that put nothing in place says so instead of "You're all set!",
    // and offers the Library only where there is one to download from.
    void theDoneTextSaysWhenNothingWasInstalled_data()
    {
        // The columns follow this order in the rows below: kit fails, tasks, failed tasks,
        // samples, heading, body, offers more, server. The samples column is a word and not a flag
        // because there are three outcomes.
        QTest::addColumn<bool>("kitFails");
        QTest::addColumn<int>("tasks");
        QTest::addColumn<int>("failed");
        QTest::addColumn<QString>("samples");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("offersMore");
        QTest::addColumn<QByteArray>("server");
        const QByteArray server = "http://127.0.0.1:9";
        const QString allSet = QStringLiteral("You're all set!");
        const QString nothing = QStringLiteral("Nothing was downloaded");
        const QString nothingBody = QStringLiteral("The library couldn't be reached, so nothing was added. Check your "
                                                   "connection, then add content anytime in Library.");
        const QString ready =
            QStringLiteral("Your library is ready. Welcome to Lectorio — let's open the Word together.");
        const QString failed = QStringLiteral("failed");
        const QString none = QStringLiteral("none to fetch");
        const QString arrived = QStringLiteral("in place");
        QTest::newRow("kit failed, no samples") << true << 0 << 0 << failed << nothing << nothingBody << true << server;
        QTest::newRow("kit had no task, no samples")
            << false << 0 << 0 << failed << nothing << nothingBody << true << server;
        // Four failures out of four count as nothing installed, so the text is the same as for a
        // kit that could not start and no "4 of 4" is shown.
        QTest::newRow("every kit task failed, no samples")
            << false << 4 << 4 << failed << nothing << nothingBody << true << server;
        // Signed out the samples have nothing to fetch; with every catalogue refused nothing came at all.
        QTest::newRow("kit had no task, samples with nothing to fetch")
            << false << 0 << 0 << none << nothing << nothingBody << true << server;
        // Samples alone are enough for "You're all set!", and the text does not mention the kit
        // that failed.
        QTest::newRow("kit failed, samples in place") << true << 0 << 0 << arrived << allSet << ready << true << server;
        // One task of four arrived, which is enough for the usual heading; the other three are
        // counted in the text.
        QTest::newRow("some kit tasks in place, no samples")
            << false << 4 << 3 << failed << allSet
            << QStringLiteral(
                   "3 of 4 downloads and the sample studies didn't finish — you can add the downloads anytime "
                   "in Library.")
            << true << server;
        const QString noServer = QStringLiteral("This copy of Lectorio has no account server set up, so there is no "
                                                "library to download from. Everything built in is ready to read.");
        const QByteArray placeholder("https://YOUR_PROJECT.supabase.co");
        // The job results equal those of the row with no task and no samples above. Only the
        // server differs, and it alone changes the heading and the text and takes away the offer
        // of more content.
        QTest::newRow("no account server")
            << false << 0 << 0 << failed << QStringLiteral("Nothing to download") << noServer << false << placeholder;
        QTest::newRow("no account server, samples with nothing to fetch")
            << false << 0 << 0 << none << QStringLiteral("Nothing to download") << noServer << false << placeholder;
    }
    void theDoneTextSaysWhenNothingWasInstalled()
    {
        QFETCH(bool, kitFails);
        QFETCH(int, tasks);
        QFETCH(int, failed);
        QFETCH(QString, samples);
        QFETCH(QByteArray, server);
        // The server goes in through the constructor, since the variable has to be set before the
        // slide is built.
        SlideRig rig(server);
        rig.jobs.kitFails = kitFails;
        rig.jobs.outcome = {tasks, failed};
        // "none to fetch" matches neither comparison, so both flags are false and the sample job
        // returns false without throwing.
        rig.jobs.samplesFail = samples == QStringLiteral("failed");
        rig.jobs.samplesArrive = samples == QStringLiteral("in place");
        rig.tier(0)->press();
        rig.jobs.samplesEnd.fire();
        rig.jobs.kitEnd.fire();
        QTRY_VERIFY(rig.slide->isDone());
        // QTEST looks up the expected value in the column of that name, so heading, body and
        // offersMore are not fetched above.
        QTEST(rig.view()->heading(), "heading");
        QTEST(rig.view()->body(), "body");
        QVERIFY(rig.view()->showsButtons());
        QTEST(rig.view()->offersMoreContent(), "offersMore");
        // The ring's sign and the heading have to agree: in each row the ring says that nothing
        // arrived exactly when the heading is not the usual one.
        QCOMPARE(rig.slide->stage()->circle()->showsNothingArrived(),
                 rig.view()->heading() != QStringLiteral("You're all set!"));
    }

    // Without an account server no kit is offered to choose and fail: the step says why at
    // once and leads on.
    void withoutAServerTheOfferSaysWhyAtOnce()
    {
        SlideRig rig("https://YOUR_PROJECT.supabase.co");
        LibrarySetupOfferView *offer = rig.slide->offer();
        QCOMPARE(offer->heading(), QStringLiteral("Nothing to download"));
        QCOMPARE(offer->body(), QStringLiteral("This copy of Lectorio has no account server set up, so there is no "
                                               "library to download from. Everything built in is ready to read."));
        // The tier buttons still exist and are only hidden, so what is checked is their visibility
        // and not their number.
        for (WelcomeButton *tier : offer->tierButtons())
            QVERIFY2(!tier->isVisible(), qPrintable(tier->text()));
        QVERIFY(!offer->completeRing()->isVisible());
        QCOMPARE(offer->skipButton()->text(), QStringLiteral("Continue"));
        QVERIFY(offer->skipButton()->isVisible());
        // The skip button has another label here but does the same work, so it leads to the Bible
        // without starting a download.
        offer->skipButton()->press();
        QTRY_COMPARE(rig.visited, QStringList{QStringLiteral("/bible")});
        QCOMPARE(rig.downloadStarts, 0);
    }

    void everyWayOutFinishesOnce_data()
    {
        // The button's text is also the end of its object name, which is how the test finds it
        // below.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("target");
        QTest::newRow("skip") << "Skip for now" << "/bible";
        QTest::newRow("continue") << "Continue to App" << "/bible";
        QTest::newRow("more") << "Download more content" << "/library";
    }
    void everyWayOutFinishesOnce()
    {
        QFETCH(QString, button);
        QFETCH(QString, target);
        SlideRig rig;
        // Any page other than 0 will do; it lets the last check show that finishing really reset
        // the memory.
        rig.memory.page = 2;
        // Skip belongs to the offer. The other two appear only once a set-up is running and eight
        // seconds have passed, or both jobs have ended.
        if (button != QStringLiteral("Skip for now")) {
            rig.tier(0)->press();
            rig.timers.advance(8s);
        }
        auto *pressed = rig.slide->findChild<WelcomeButton *>(QStringLiteral("WelcomeButton:") + button);
        QVERIFY(pressed);
        pressed->press();
        // The second press must add nothing: one route visited and one write, although the button
        // was pressed twice.
        pressed->press();
        QCOMPARE(rig.visited, QStringList{target});
        QCOMPARE(rig.writes, 1);
        QVERIFY(rig.onboarding.completed());
        QCOMPARE(rig.memory.page, 0);
    }

    void aRefusedFinishKeepsTheUserOnTheSlide()
    {
        SlideRig rig;
        rig.refuseWrites = true;
        rig.tier(0)->press();
        rig.jobs.samplesEnd.fire();
        rig.jobs.kitEnd.fire();
        QTRY_VERIFY(rig.slide->isDone());
        rig.view()->continueButton()->press();
        // The route must not change before the finish has been stored. The checks that follow see
        // that the slide is no longer finishing and that the button can be pressed again.
        QVERIFY(rig.visited.isEmpty());
        QVERIFY(!rig.onboarding.completed());
        QVERIFY(!rig.slide->finishing());
        QVERIFY(rig.view()->continueButton()->isAvailable());
        QVERIFY(!rig.view()->continueButton()->isBusy());
        QTRY_VERIFY(SnackBar::shownOver(rig.slide.get()));
        QCOMPARE(SnackBar::shownOver(rig.slide.get())->message(), QStringLiteral("Couldn't finish setting up — try again."));
        // The same slide and the same button are used for the second try, so this also shows that
        // the refusal left nothing blocked.
        rig.refuseWrites = false;
        rig.view()->continueButton()->press();
        QCOMPARE(rig.visited, QStringList{"/bible"});
        QCOMPARE(rig.writes, 2);
    }
};

LECTORIO_TEST(WelcomeLibrarySlideTest)
#include "welcome_library_slide_test.moc"
