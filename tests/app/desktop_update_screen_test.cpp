/*
 * Boots the whole app into a real window with build 103 already published, waits for the update
 * card to settle and checks its text, place and button. The first test takes the silent path, with
 * a failed restart that turns the card into a retry; the second takes the manual path, where only
 * the manifest may be read. The environment is set up before the window boots, because the update
 * check runs as part of the booted app.
 */
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "shared/app/app_services.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "shared/navigation/router.h"
#include "services/desktop_update/desktop_update_service.h"
#include "shared/state/desktop_update_controller.h"
#include "shared/widgets/shell/app_root_overlay.h"
#include "shared/widgets/status/desktop_update_banner.h"
#include "shared/widgets/status/desktop_update_card.h"
#include "support/booted_window.h"
#include "support/desktop_update_env.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Build 103 with a small installer, as the release step publishes it.
void publishBuild103(DesktopUpdateEnv &env)
{
    // The installer is 2 + 40 * 1024 = 40,962 bytes.
    env.publishBuild(103, QStringLiteral("1.3"), QByteArray("MZ") + QByteArray(40 * 1024, 'i'));
}

// The card once it has come in, or none.
UpdateCard *settledCard(LectorioApp &app)
{
    // A banner that is still switching counts as having no card, so callers poll this until the
    // card has stopped moving. The checks run left to right, which keeps a missing banner from
    // being dereferenced.
    auto *banner = app.findChild<DesktopUpdateBanner *>();
    return banner && banner->card() && !banner->isSwitching() ? banner->card() : nullptr;
}

bool readerShown(QWidget &window)
{
    // There may be several readers in the window, hidden ones included. One that is visible but
    // has no built rows does not count, so the screenshot waits for text behind the card.
    for (BibleScreen *reader : window.findChildren<BibleScreen *>())
        if (reader->isVisible() && reader->scrollView() && reader->scrollView()->builtRowCount() > 0)
            return true;
    return false;
}

// The card's own corner sits 16 px inside the overlay's bottom-right corner.
bool cardInCorner(LectorioApp &app, UpdateCard &card)
{
    // Both rectangles are in the overlay's coordinates. QRect::right() is x + width - 1 on either
    // side, so the difference is the true gap: in an overlay 1280 wide, a 320 px card at x = 944
    // gives 1279 - 1263 = 16.
    const QRect inOverlay(card.mapTo(app.overlay(), QPoint(0, 0)), card.size());
    const QRect area = app.overlay()->rect();
    return area.right() - inOverlay.right() == AppRootOverlay::kUpdateBannerInset
           && area.bottom() - inOverlay.bottom() == AppRootOverlay::kUpdateBannerInset;
}

} // namespace

// The update card over the real boot, the manifest served by a local backend.
class DesktopUpdateScreenTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after a failed check too, when the test function has returned early.
    void cleanup() { releaseBootedWindow(); }

    void silentCardOverTheReaderThenRetry()
    {
        QTemporaryDir data;
        QVERIFY(data.isValid());
        DesktopUpdateEnv env;
        publishBuild103(env);
        // The hand-off cannot start cmd here, so "Restart now" comes back with its failure.
        env.runner->startSucceeds = false;
        prepareBootedWindow(data, ConnectionKind::wifi);

        MainWindow window;
        LectorioApp *app = bootIntoWindow(window);
        QVERIFY(app);
        app->router().go(QStringLiteral("/bible?book=psalms&chapter=23&translation=kjv"));
        QTRY_VERIFY_WITH_TIMEOUT(settledCard(*app), 30000);
        // The polling macro only tests the pointer and does not keep it, so the card is looked up
        // again.
        UpdateCard *card = settledCard(*app);
        DesktopUpdateController &updater = window.services()->desktopUpdateController();
        QCOMPARE(updater.applyMode(), DesktopUpdateApply::silent);
        QCOMPARE(updater.staged()->manifest.build, qint64(103));
        QCOMPARE(card->title(), QStringLiteral("Lectorio 1.3 is ready"));
        QCOMPARE(card->actionLabel(), QStringLiteral("Restart now"));
        QCOMPARE(card->width(), 320);
        QVERIFY(cardInCorner(*app, *card));
        QTRY_VERIFY_WITH_TIMEOUT(readerShown(window), 10000);
        QVERIFY(saveSettledShot(window, QStringLiteral("update-card-silent-1280x800.png")));

        QTest::mouseClick(card->actionButton(), Qt::LeftButton);
        // The failure comes back through the event loop, so the new label is polled; once it
        // stands, the body and its colour are compared directly.
        QTRY_COMPARE(card->actionLabel(), QStringLiteral("Try again"));
        QCOMPARE(card->body(), QStringLiteral("Couldn't start the installer \u2014 try again later."));
        QCOMPARE(card->bodyColour(), AppColors::warning());
        // The one attempt is recorded even though starting it failed.
        QCOMPARE(env.runner->detached.size(), 1);
        // The card's content has changed, so its corner is polled again before the second
        // screenshot.
        QTRY_VERIFY(cardInCorner(*app, *card));
        QVERIFY(saveSettledShot(window, QStringLiteral("update-card-retry-1280x800.png")));
    }

    void manualCardOnThisSystem()
    {
        QTemporaryDir data;
        QVERIFY(data.isValid());
        // With false the environment leads to the manual card, whose button opens a page instead
        // of installing.
        DesktopUpdateEnv env(false);
        publishBuild103(env);
        prepareBootedWindow(data, ConnectionKind::wifi);

        MainWindow window;
        LectorioApp *app = bootIntoWindow(window, {420, 860});
        QVERIFY(app);
        QTRY_VERIFY_WITH_TIMEOUT(settledCard(*app), 30000);
        UpdateCard *card = settledCard(*app);
        QCOMPARE(card->actionLabel(), QStringLiteral("Open download page"));
        // Nothing is downloaded where the program cannot install itself.
        QCOMPARE(env.server().takePublicReads().filter(QStringLiteral("desktop-builds/")),
                 QStringList{"desktop-builds/desktop-latest-linux.json"});
        // The manifest was enough to show the card, and no build may be staged from it.
        QVERIFY(!window.services()->desktopUpdateController().staged());
        QVERIFY(cardInCorner(*app, *card));
        QVERIFY(saveSettledShot(window, QStringLiteral("update-card-manual-420x860.png")));
    }
};

LECTORIO_TEST(DesktopUpdateScreenTest)
#include "desktop_update_screen_test.moc"
