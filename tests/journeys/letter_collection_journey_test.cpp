/*
 * Drives the app's window from an uninstalled letter collection to its open letters page, by the
 * catalogue card and by the Installed view. The slots share one booted Journey, and Qt Test runs
 * them in the order they are declared: the first installs the collection through the page's offer,
 * and the later ones find it installed. Each slot navigates from the rail or the Libraries tab
 * again, so what carries over is the stored content and the views left open. The ways in meet in
 * collectionPageShown, which gives an empty string on success and otherwise the reason for the
 * failure.
 */
#include "journey_boot.h"
#include "journey_library.h"

#include "features/letters/presentation/screens/letter_collection_catalog_screen.h"
#include "features/letters/presentation/screens/letters_by_author_screen.h"
#include "features/letters/presentation/widgets/letter_collection_card.h"
#include "features/letters/presentation/widgets/letter_narration_download_button.h"
#include "services/http/forwarding_proxy.h"
#include "shared/widgets/buttons/outlined_run_button.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "support/scoped_env.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/pills/library_part_chips.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The same id finds the catalogue card and, with its kind, the row in the Installed view.
const QString kSampleCollection = QStringLiteral("sample");

// Looks the card up anew at each call, so it can stand in a polled condition. The result is null
// while the catalogue is not shown, has no such card or keeps it hidden.
LetterCollectionCard *sampleCard(QWidget &window)
{
    LetterCollectionCatalogScreen *catalog = shownWidgetOf<LetterCollectionCatalogScreen>(window);
    LetterCollectionCard *card = catalog ? catalog->card(kSampleCollection) : nullptr;
    return card && card->isVisible() ? card : nullptr;
}

// The page a collection opens on, once it has loaded; why not, or empty.
QString collectionPageShown(QWidget &window)
{
    LettersByAuthorScreen *page = nullptr;
    // The assignment inside the condition leaves the page found by the last poll in the pointer,
    // so the lines below read the page that passed.
    if (!QTest::qWaitFor([&] { return (page = shownWidgetOf<LettersByAuthorScreen>(window)) && !page->isLoading()
                                   && pagesSettledIn(window); }, 30000))
        return QStringLiteral("no letters page opened");
    // A page can finish loading with a message in place of its letters, so that text becomes the
    // reason for the failure.
    if (!page->message().isEmpty())
        return QStringLiteral("the page says: ") + page->message();
    QStringList ids = page->shownLetterIds();
    // Sorting does not affect the check below; it keeps the list in the failure text in one order,
    // whatever order the page shows.
    ids.sort();
    const QStringList sample{"kjv-2john", "kjv-3john", "kjv-jude", "kjv-philemon", "kjv-titus"};
    // Extra letters pass and a missing one fails. Without kjv-jude the text would read "the page
    // lists kjv-2john,kjv-3john,kjv-philemon,kjv-titus, not kjv-jude".
    for (const QString &id : sample)
        if (!ids.contains(id))
            return QStringLiteral("the page lists %1, not %2").arg(ids.join(u','), id);
    return {};
}

} // namespace

// The sample collection of several apostles' letters, installed from the
// Letters catalogue, opens on its letters from both its ways in: the card's
// "Read & listen" and the Installed view's open button.
class LetterCollectionJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // When this check fails Qt Test runs none of the stages, which is why they can dereference the
    // journey without a test of their own.
    void initTestCase() { QVERIFY((_journey = bootPastFirstRun(JourneyBackend::content))); }
    // Runs after a failed stage too, and ends the journey before the test object itself is
    // destroyed.
    void cleanupTestCase() { _journey.reset(); }

    // Before it is installed, "Read & listen" leads to a page that offers the collection's
    // download, and the download opens its letters there.
    void readAndListenBeforeTheInstallOffersTheDownload()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        JOURNEY_CHECK(openCatalogueFromLibraries(journey, QStringLiteral("Letters")));
        QTRY_VERIFY_WITH_TIMEOUT(sampleCard(window) && pagesSettledIn(window), 30000);
        // The stage has to start uninstalled: the offer checked below appears in place of the
        // letters.
        QVERIFY(!sampleCard(window)->inputs().installed);
        QCOMPARE(sampleCard(window)->openLabel(), QStringLiteral("Read & listen"));
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return sampleCard(window); });
        LettersByAuthorScreen *page = nullptr;
        // The same wait as in collectionPageShown, but a message is what this page should have, so
        // that helper would report a failure here.
        QTRY_VERIFY_WITH_TIMEOUT((page = shownWidgetOf<LettersByAuthorScreen>(window)) && !page->isLoading() &&
                                     pagesSettledIn(window),
                                 30000);
        QVERIFY2(page->downloadOffer(), qPrintable(QStringLiteral("the page says: ") + page->message()));
        // Only the start of the message is compared, so the wording after "is not" is free to
        // change. The title stands in curly quotes, hence the decoding from UTF-8.
        QVERIFY2(page->message().startsWith(QString::fromUtf8("\u201CSample Letters of the Apostles\u201D is not")),
                 qPrintable(page->message()));
        QVERIFY(saveSettledShot(window, QStringLiteral("letters-read-listen-not-installed-1280x800.png")));
        // This click performs the install that the later stages build on. If it fails, Qt Test
        // still runs them, and the next one stops at its wait for the installed flag.
        JOURNEY_CLICK(window, page->downloadOffer());
        JOURNEY_CHECK(collectionPageShown(window));
    }

    void readAndListenOpensTheCollectionsLetters()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        JOURNEY_CHECK(openCatalogueFromLibraries(journey, QStringLiteral("Letters")));
        // Installed by the page's offer in the stage before.
        QTRY_VERIFY_WITH_TIMEOUT(sampleCard(window) && sampleCard(window)->inputs().installed && pagesSettledIn(window),
                                 60000);
        // The label is the same before and after the install, so the installed flag waited for
        // above is what tells the two states apart.
        QCOMPARE(sampleCard(window)->openLabel(), QStringLiteral("Read & listen"));
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return sampleCard(window); });
        JOURNEY_CHECK(collectionPageShown(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("letter-collection-read-1280x800.png")));
    }

    // The narration of the installed letters, asked for while every request is refused on the
    // way: the run ends saying why, with none of the letters arrived.
    void aNarrationDownloadThatFailsSaysSo()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        JOURNEY_CHECK(openCatalogueFromLibraries(journey, QStringLiteral("Letters")));
        LetterNarrationDownloadButton *narration = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((narration = shownWidgetOf<LetterCollectionCatalogScreen>(window)->narrationButton()) &&
                                     narration->isVisible() && pagesSettledIn(window),
                                 30000);
        QCOMPARE(narration->label(), QStringLiteral("Download narration (5 letters)"));
        // Declared before the environment guards, so it is destroyed after them and is still there
        // for as long as they point at it.
        ForwardingProxy proxy(ForwardingProxy::Mode::refusesRequests);
        const ScopedEnv http("http_proxy", proxy.address().toLatin1());
        // A host named in this list would go round the proxy. Programs differ in which spelling
        // they read, so both are overridden.
        const ScopedEnv none("no_proxy", {});
        const ScopedEnv noneUpper("NO_PROXY", {});
        QVERIFY(scrollIntoViewOnWindow(window, narration));
        // The click comes after the proxy and the environment are in place, so the run it starts
        // meets the refusal.
        JOURNEY_CLICK(window, narration->findChild<OutlinedRunButton *>());
        // Return on "Download narration?" is its Download.
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<AlertDialogPanel>(window) && pagesSettledIn(window), 10000);
        pressKeyOnWindow(window, Qt::Key_Return);
        // The dialog has to close before the outcome is awaited, which shows that the key press
        // reached it.
        QTRY_VERIFY_WITH_TIMEOUT(!shownWidgetOf<AlertDialogPanel>(window), 10000);
        const QString said = QStringLiteral("The network's proxy refused the request for the narration.");
        QTRY_COMPARE_WITH_TIMEOUT(narration->outcome(), said, 60000);
        QVERIFY(!narration->isRunning());
        // All five letters are counted again, as before the run, so the failed run has not lowered
        // the number still to fetch.
        QCOMPARE(narration->label(), QStringLiteral("Download narration (5 letters)"));
        // Shows that the run really reached the proxy and did not fail earlier for another reason.
        QVERIFY(!proxy.requests().isEmpty());
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("narration-download-failed-1280x800.png")));
    }

    void theInstalledViewsOpenLeadsThereToo()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Libraries")));
        // The tab keeps the Browse view it was left on: its Installed view.
        QTRY_VERIFY_WITH_TIMEOUT(libraryViewButton(window, 0) && pagesSettledIn(window), 20000);
        // Button 0 is the Installed view, whose row is awaited next.
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return libraryViewButton(window, 0); });
        const LibraryItemKey key{LibraryItemKind::letterCollection, kSampleCollection};
        QTRY_VERIFY_WITH_TIMEOUT(installedRowOf(window, key) && pagesSettledIn(window), 30000);
        // The row is looked up again for the scroll and for the click, so no pointer to it is kept
        // while the list may be rebuilt.
        QVERIFY(scrollIntoViewOnWindow(window, installedRowOf(window, key)->openButton()));
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return installedRowOf(window, key)->openButton(); });
        JOURNEY_CHECK(collectionPageShown(window));
        QVERIFY(journey.saveScreen(QStringLiteral("letter-collection-read-and-listen")));
    }

private:
    // Shared by the stages, so an install or a chosen view made in one is still there in the next.
    std::unique_ptr<Journey> _journey;
};

// The stage name is repeated in the list passed to registerJourney below, and the two have to stay
// the same.
LECTORIO_JOURNEY_STAGE("letter-collection-read-and-listen", LetterCollectionJourney)
namespace {
// The constant exists for its initialiser, which registers the journey before main starts.
const bool kLetterCollectionJourney =
    registerJourney("letter-collection-read-and-listen", {QStringLiteral("letter-collection-read-and-listen")});
}
#include "letter_collection_journey_test.moc"
