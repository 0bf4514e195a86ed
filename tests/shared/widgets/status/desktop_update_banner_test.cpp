/*
 * Drives the update banner through a controller, with a fake backend that supplies the check,
 * staging and apply results and manual timers that decide when time passes. Each test builds its
 * own rig, queues a check result through offer, then reads the banner's card, its texts and the
 * size it asks for. Clicks on the card travel the other way, and their effect is read from the
 * controller, the backend or the link opener. Card changes need the event loop to run, so tests
 * poll for their end.
 */
#include "config/website_config.h"
#include "services/links/external_link.h"
#include "shared/state/desktop_update_controller.h"
#include "shared/widgets/status/desktop_update_banner.h"
#include "shared/widgets/status/desktop_update_card.h"
#include "support/fake_desktop_update_backend.h"
#include "support/manual_timers.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// A banner over a controller whose backend and clock the test drives.
struct BannerRig {
    explicit BannerRig(DesktopUpdateApply mode) : backend(std::make_shared<FakeDesktopUpdateBackend>())
    {
        // Set before the controller is built, so whenever the controller first reads the mode it
        // finds the one under test.
        backend->mode = mode;
        // The clock is a fixed base plus the manual timers' own time, so timestamps and timers
        // move together. It captures this, so the rig has to stay where it was built.
        controller = std::make_unique<DesktopUpdateController>(DesktopUpdateControllerOptions{
            .backend = backend,
            .clock = [this] { return QDateTime::fromMSecsSinceEpoch(1'800'000'000'000 + timers.nowMs()); },
            .timers = timers.factory(),
        });
        banner = new DesktopUpdateBanner(*controller, &host);
        host.resize(600, 400);
        host.show();
    }

    // The result is stored before time moves, because advancing the timers is what makes the
    // controller check. The first call also starts the controller and needs only 4 s; later calls
    // step 6 h to reach the next periodic check.
    void offer(DesktopUpdateCheck check)
    {
        backend->nextCheck = std::move(check);
        if (!controller->isStarted()) {
            runWithin(controller->start(), 5s);
            timers.advance(4s);
        } else {
            timers.advance(6h);
        }
    }

    [[nodiscard]] bool settled() const { return !banner->isSwitching(); }

    // Members are destroyed in reverse order: host goes first and takes its child banner with it,
    // then the controller that banner refers to, then the backend and the timers. Moving host
    // above controller would leave the banner alive after its controller.
    ManualTimers timers;
    std::shared_ptr<FakeDesktopUpdateBackend> backend;
    std::unique_ptr<DesktopUpdateController> controller;
    QWidget host;
    DesktopUpdateBanner *banner = nullptr;
};

} // namespace

class DesktopUpdateBannerTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function, even a failed one. It drops the opener of
    // manualActionOpensTheWebsite, whose lambda refers to a list local to that test.
    void cleanup() { setExternalLinkOpenerForTesting({}); }

    void cardTexts_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("action");
        QTest::newRow("silent") << int(DesktopUpdateApply::silent) << "1.2" << "Lectorio 1.2 is ready"
                                << "It installs itself the next time you close the app." << "Restart now";
        // An empty version switches the title to the wording without a number.
        QTest::newRow("beta build") << int(DesktopUpdateApply::silent) << "" << "A new beta build is ready"
                                    << "It installs itself the next time you close the app." << "Restart now";
        QTest::newRow("elevated") << int(DesktopUpdateApply::elevated) << "2.0" << "Lectorio 2.0 is ready"
                                  << "Windows will ask for permission to finish the install." << "Restart now";
        QTest::newRow("manual") << int(DesktopUpdateApply::manual) << "2.0" << "Lectorio 2.0 is ready"
                                << "Download the new build from the Lectorio website to update." << "Open download page";
    }

    void cardTexts()
    {
        QFETCH(int, mode);
        QFETCH(QString, version);
        BannerRig rig{DesktopUpdateApply(mode)};
        QVERIFY(!rig.banner->card());
        // With no card the banner asks for no space at all, so a layout around it leaves no gap.
        QCOMPARE(rig.banner->sizeHint(), QSize(0, 0));
        rig.offer(FakeDesktopUpdateBackend::found(103, version));
        UpdateCard *card = rig.banner->card();
        QVERIFY(card);
        QTEST(card->title(), "title");
        QTEST(card->body(), "body");
        QTEST(card->actionLabel(), "action");
        QCOMPARE(card->bodyColour(), AppColors::textSecondary());
        QCOMPARE(card->width(), UpdateCard::kWidth);
        QCOMPARE(rig.banner->sizeHint().width(), 320);
        // The card's place is read only after the switch has ended, as it may still be moving
        // before that.
        QTRY_VERIFY(rig.settled());
        // QRect::bottom() is top + height - 1, so a card flush with the end of a banner 120 high
        // has its bottom at 119.
        QCOMPARE(card->geometry().bottom(), rig.banner->height() - 1);
    }

    void stagingFailureOverAStagedBuildShowsTryAgain()
    {
        BannerRig rig{DesktopUpdateApply::silent};
        rig.offer(FakeDesktopUpdateBackend::found(110, "1.10"));
        QVERIFY(rig.banner->card());
        // Set only after 110 has been staged, so the failure hits 111 alone and the controller
        // still has a build to fall back on.
        rig.backend->stageFailure = QStringLiteral("The update download failed verification.");
        rig.offer(FakeDesktopUpdateBackend::found(111, "1.11"));
        // The card of 110 comes back, now with the failure in the warning colour.
        QCOMPARE(rig.banner->shownBuild(), qint64(110));
        UpdateCard *first = rig.banner->card();
        QVERIFY(first);
        QCOMPARE(first->title(), QStringLiteral("Lectorio 1.10 is ready"));
        QCOMPARE(first->body(), QStringLiteral("The update download failed verification."));
        QCOMPARE(first->bodyColour(), AppColors::warning());
        QCOMPARE(first->actionLabel(), QStringLiteral("Try again"));

        // "Try again" installs the staged build; a failed hand-off shows its own text.
        const QString handOffFailure = QStringLiteral("Couldn't start the installer \u2014 try again later.");
        rig.backend->applyError = handOffFailure;
        QTest::mouseClick(first->actionButton(), Qt::LeftButton);
        QTRY_COMPARE(rig.backend->applied, (QList<std::pair<qint64, bool>>{{110, true}}));
        QTRY_COMPARE(first->body(), handOffFailure);
        QCOMPARE(first->actionLabel(), QStringLiteral("Try again"));
    }

    // Unlike the failure over a staged build, a failure here leaves nothing to install, so no card
    // appears.
    void hiddenWhileDownloadingAndWhenFailed()
    {
        BannerRig rig{DesktopUpdateApply::silent};
        rig.backend->stageFailure = QStringLiteral("The update download was incomplete.");
        rig.offer(FakeDesktopUpdateBackend::found(103));
        QCOMPARE(rig.controller->phase(), DesktopUpdatePhase::failed);
        QVERIFY(!rig.banner->card());
        QCOMPARE(rig.banner->sizeHint(), QSize(0, 0));

        rig.backend->stageFailure.reset();
        // Holds staging open so the downloading phase can be observed; firing stageRelease below
        // lets it finish.
        rig.backend->holdStage = true;
        rig.offer(FakeDesktopUpdateBackend::found(104));
        QCOMPARE(rig.controller->phase(), DesktopUpdatePhase::downloading);
        QVERIFY(!rig.banner->card());
        rig.backend->stageRelease.fire();
        QTRY_VERIFY(rig.banner->card());
        QCOMPARE(rig.banner->shownBuild(), qint64(104));
    }

    void newerBuildReplacesTheCard()
    {
        BannerRig rig{DesktopUpdateApply::silent};
        rig.offer(FakeDesktopUpdateBackend::found(105, "1.5"));
        // A QPointer turns null when the card is deleted, which lets the test watch for the
        // deletion without touching a dangling pointer.
        QPointer<UpdateCard> first = rig.banner->card();
        // The first card's own entrance must be over, or isSwitching below could be true because
        // of it and not because of the replacement.
        QTRY_VERIFY(rig.settled());
        rig.offer(FakeDesktopUpdateBackend::found(106, "1.6"));
        QVERIFY(rig.banner->card() != first.data());
        QCOMPARE(rig.banner->card()->title(), QStringLiteral("Lectorio 1.6 is ready"));
        // The old card fades out while the new one comes in, then goes.
        QVERIFY(rig.banner->isSwitching());
        QVERIFY(first);
        QTRY_VERIFY(!first);
        QVERIFY(rig.settled());
    }

    void closeButtonHidesUntilANewerBuild()
    {
        BannerRig rig{DesktopUpdateApply::silent};
        rig.offer(FakeDesktopUpdateBackend::found(105));
        QTRY_VERIFY(rig.settled());
        QTest::mouseClick(rig.banner->card()->closeButton(), Qt::LeftButton);
        QVERIFY(rig.controller->isDismissed());
        QVERIFY(!rig.banner->card());
        // The card is gone from card() at once, but the space it took closes over time, so the
        // size is polled.
        QTRY_COMPARE(rig.banner->sizeHint(), QSize(0, 0));
        // Further checks that find nothing new keep it closed.
        rig.offer(FakeDesktopUpdateBackend::nothingNew());
        // Dismissal holds for the build number: 105 offered again stays hidden, while 106 below
        // brings a card back.
        rig.offer(FakeDesktopUpdateBackend::found(105));
        QVERIFY(!rig.banner->card());
        rig.offer(FakeDesktopUpdateBackend::found(106));
        QVERIFY(rig.banner->card());
        QCOMPARE(rig.banner->shownBuild(), qint64(106));
    }

    void manualActionOpensTheWebsite()
    {
        BannerRig rig{DesktopUpdateApply::manual};
        QList<QUrl> opened;
        setExternalLinkOpenerForTesting([&opened](const QUrl &url) {
            opened.append(url);
            return true;
        });
        rig.offer(FakeDesktopUpdateBackend::found(103));
        QTest::mouseClick(rig.banner->card()->actionButton(), Qt::LeftButton);
        QTRY_COMPARE(opened, QList<QUrl>{QUrl(websiteHomeUrl())});
        // In manual mode the action only opens the page; nothing is handed to the backend to
        // install.
        QVERIFY(rig.backend->applied.isEmpty());
    }
};

LECTORIO_TEST(DesktopUpdateBannerTest)
#include "desktop_update_banner_test.moc"
