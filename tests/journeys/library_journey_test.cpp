/*
 * Walks the main window through two separate stories against a local backend, mostly by clicks on
 * drawn controls. The first stage takes one commentary from absent, through the catalogue's
 * download, to a row on the Libraries tab that opens its page. The second starts the program with
 * the server stopped and brings the server back on the same port. Each stage builds its own
 * Journey, so neither relies on what the other did. Lookups are polled inside timed waits, because
 * pages load and change while the test runs.
 */
#include "journey_boot.h"
#include "journey_library.h"
#include "features/letters/presentation/screens/drawer_letters_screen.h"
#include "shared/widgets/status/install_required_empty_state.h"
#include "shared/widgets/text/kit_text.h"

#include "features/commentaries/presentation/screens/commentary_catalog_screen.h"
#include "features/commentaries/presentation/widgets/catalog_card.h"
#include "shared/widgets/catalog/catalog_browse_header.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The shelf row is found by the whole key, kind and id together; the catalogue card is found by
// the id alone.
const LibraryItemKey kScofieldNotes{LibraryItemKind::commentary, QStringLiteral("scofield")};

// Gives null while another page is shown or the catalogue is still loading, so a timed wait can
// poll it from the moment of the click that opens the catalogue.
CatalogCard *catalogCardOf(QWidget &window, const QString &id)
{
    CommentaryCatalogScreen *catalog = shownWidgetOf<CommentaryCatalogScreen>(window);
    return catalog && !catalog->loading() ? catalog->card(id) : nullptr;
}

} // namespace

// A commentary the backend offers, found from the Libraries tab, installed,
// and then on the tab's shelf of installed works.
class LibraryJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Follows a single key through three states: no row on the shelf, a catalogue card that
    // changes from "Download" to installed, then a row on the shelf.
    void installACommentary()
    {
        // Has to come before boot(), and on the same data path the Journey is given, so that the
        // program starts with the mark already in place.
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        // The scaffold is tested first because the rail is reached through it, and neither is
        // taken for granted right after boot.
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);

        // The rail's "Libraries" opens on "Installed", with no commentary of the backend's there yet.
        const QString toLibrary = journey.clickRailEntry(QStringLiteral("Libraries"));
        // clickRailEntry() returns an empty string on success and otherwise the reason, which
        // becomes the failure message.
        QVERIFY2(toLibrary.isEmpty(), qPrintable(toLibrary));
        // Waits for the installed view itself; without this the check for a missing row below
        // could pass merely because the shelf was not built yet.
        QTRY_VERIFY_WITH_TIMEOUT(shownLibrary(window) && shownLibrary(window)->installedView(), 20000);
        QCOMPARE(journey.location(), QStringLiteral("/library"));
        // The starting point for the end of the test: the same lookup must find a row after the
        // download.
        QVERIFY(!installedRowOf(window, kScofieldNotes));

        // "Browse", then its "Commentaries" card.
        QVERIFY(journey.saveScreen(QStringLiteral("library-tab")));
        SegmentedTabButton *browse = nullptr;
        // Views are picked by position, 1 for "Browse" and 0 for "Installed"; the label check on
        // the next line catches a change of order.
        QTRY_VERIFY((browse = libraryViewButton(window, 1)));
        QCOMPARE(browse->option().label, QStringLiteral("Browse"));
        QVERIFY(scrollIntoViewOnWindow(window, browse));
        JOURNEY_CLICK(window, browse);
        QTRY_VERIFY(shownLibrary(window)->view() == LibraryScreen::View::browse);
        LibraryBrowseCard *commentaries = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((commentaries = browseCardTitled(window, QStringLiteral("Commentaries"))), 20000);
        QVERIFY(scrollIntoViewOnWindow(window, commentaries));
        JOURNEY_CLICK(window, commentaries);
        // Compares only the start, so anything that follows the path in the location is accepted.
        QTRY_VERIFY_WITH_TIMEOUT(journey.location().startsWith(QStringLiteral("/commentaries/catalog")), 10000);

        // Scofield's notes' "Download", until the card shows them installed.
        CatalogCard *card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = catalogCardOf(window, kScofieldNotes.id)), 20000);
        QTRY_VERIFY(pagesSettledIn(window));
        QCOMPARE(card->actionLabel(), QStringLiteral("Download"));
        QVERIFY(!card->installedBadge());
        QVERIFY(scrollIntoViewOnWindow(window, card->downloadButton()));
        // Finds the card again for the click instead of using the pointer from above, which would
        // dangle if the catalogue had replaced its cards in between.
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            CatalogCard *shown = catalogCardOf(window, kScofieldNotes.id);
            return shown ? shown->downloadButton() : nullptr;
        });
        // Assigns inside the condition, so the card examined next is the very one that showed the
        // badge.
        QTRY_VERIFY_WITH_TIMEOUT((card = catalogCardOf(window, kScofieldNotes.id)) && card->installedBadge(), 40000);
        // An installed card has no action left: the label went from "Download" to empty.
        QVERIFY(card->actionLabel().isEmpty());
        QVERIFY(journey.saveScreen(QStringLiteral("library-installed-commentary")));

        // Back on the tab, "Installed" holds its row.
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            CommentaryCatalogScreen *catalog = shownWidgetOf<CommentaryCatalogScreen>(window);
            return catalog ? catalog->header()->backButton() : nullptr;
        });
        QTRY_VERIFY_WITH_TIMEOUT(journey.location() == QStringLiteral("/library") && shownLibrary(window), 10000);
        QTRY_VERIFY(pagesSettledIn(window));
        // Either view is accepted on return; "Installed" is clicked only if the tab came back on
        // the other one.
        if (shownLibrary(window)->view() != LibraryScreen::View::installed) {
            SegmentedTabButton *installed = nullptr;
            QTRY_VERIFY((installed = libraryViewButton(window, 0)));
            QVERIFY(scrollIntoViewOnWindow(window, installed));
            JOURNEY_CLICK(window, installed);
            QTRY_VERIFY(shownLibrary(window)->view() == LibraryScreen::View::installed);
        }
        LibraryInstalledRow *row = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((row = installedRowOf(window, kScofieldNotes)), 20000);
        QCOMPARE(row->data().title, QStringLiteral("C. I. Scofield"));
        QCOMPARE(row->data().status, QStringLiteral("Downloaded to this device"));
        QVERIFY(scrollIntoViewOnWindow(window, row));
        QVERIFY(journey.saveScreen(QStringLiteral("library-shelf")));

        // The row answers a click with the work's page.
        const QString opens = row->data().openLocation;
        // The location was copied out of the row before the click, since that click leaves the
        // page the row belongs to. An empty one would leave the wait below with no destination to
        // check.
        QVERIFY(!opens.isEmpty());
        JOURNEY_CLICK(window, row->card());
        QTRY_VERIFY2_WITH_TIMEOUT(journey.location() == opens, qPrintable(journey.location()), 10000);
        // A work without a page of its own opens the catalogue, which shows it installed.
        if (opens == QStringLiteral("/commentaries/catalog"))
            QTRY_VERIFY_WITH_TIMEOUT((card = catalogCardOf(window, kScofieldNotes.id)) && card->installedBadge(), 20000);
        QVERIFY(journey.saveScreen(QStringLiteral("library")));
    }
};

// The stage name is repeated in kLibraryJourney's list further down, so a rename has to change
// both.
LECTORIO_JOURNEY_STAGE("library", LibraryJourney)

// The account server stopped before the program starts: the Letters tab, with
// nothing installed, says at once that the server was not reached and offers
// "Try again"; with the server started again, Try again reads the catalogue and
// the page shows the letters the server offers.
class LettersUnreachedJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theEmptyLettersSayTheServerWasNotReachedAndTryAgain()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        // Noted before the stop, because the restart below has to listen on the port the program
        // already knows.
        const quint16 port = journey.backend().server().port();
        // Stopped ahead of boot(), so the program has had no chance to read a catalogue.
        journey.backend().server().stop();
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Letters")));
        // Null while the page is loading as well as when it has no empty state. findChild() also
        // finds hidden widgets, which is why the wait below asks isShown() too.
        const auto emptyState = [&window]() -> InstallRequiredEmptyState * {
            DrawerLettersScreen *letters = shownWidgetOf<DrawerLettersScreen>(window);
            return letters && !letters->isLoading() ? letters->findChild<InstallRequiredEmptyState *>() : nullptr;
        };
        // Gathers only visible texts, so wording that is present but hidden cannot satisfy the
        // checks. Without an empty state the list is empty.
        const auto shownTexts = [&emptyState] {
            QStringList shown;
            if (InstallRequiredEmptyState *empty = emptyState())
                for (const KitText *text : empty->findChildren<KitText *>())
                    if (text->isVisible())
                        shown.append(text->text());
            return shown;
        };
        QTRY_VERIFY_WITH_TIMEOUT(emptyState() && isShown(emptyState()) && pagesSettledIn(window), 30000);
        // contains() on a string list matches whole entries, so each expected sentence must be the
        // full text of one KitText, not a part of it.
        QVERIFY2(shownTexts().contains(QStringLiteral("No letters installed")), qPrintable(shownTexts().join(QLatin1Char('|'))));
        QVERIFY2(shownTexts().contains(QStringLiteral("Couldn't reach the account server for letter collections. Check "
                                                      "your connection and try again.")),
                 qPrintable(shownTexts().join(QLatin1Char('|'))));
        QWidget *tryAgain = emptyState()->button();
        // Tested before its first use, so an empty state without a button fails with a message
        // instead of a crash.
        QVERIFY2(tryAgain, "no way to try again");
        QCOMPARE(tryAgain->accessibleName(), QStringLiteral("Try again"));
        QTRY_VERIFY_WITH_TIMEOUT(isShown(tryAgain), 15000);
        QVERIFY(saveSettledShot(window, QStringLiteral("letters-empty-server-stopped-1280x800.png")));

        // The running program is not restarted or told anything new; it can reach the server again
        // only because the port is unchanged.
        QVERIFY(journey.backend().server().start(port));
        JOURNEY_CLICK(window, tryAgain);
        // Online, the server's collections are read where they are: the page shows their letters.
        const auto lettersShown = [&window] {
            // All three conditions count: loading has ended, the library holds letters, and the
            // empty state is gone from the widget tree, not just hidden.
            DrawerLettersScreen *letters = shownWidgetOf<DrawerLettersScreen>(window);
            return letters && !letters->isLoading() && !letters->library().letters.isEmpty() &&
                   !letters->findChild<InstallRequiredEmptyState *>();
        };
        QTRY_VERIFY_WITH_TIMEOUT(lettersShown() && pagesSettledIn(window), 30000);
        QVERIFY(saveSettledShot(window, QStringLiteral("letters-server-back-1280x800.png")));
        QVERIFY(journey.saveScreen(QStringLiteral("letters-unreached")));
    }
};

LECTORIO_JOURNEY_STAGE("letters-unreached", LettersUnreachedJourney)
namespace {
// These constants exist for the calls in their initialisers, which register the journeys during
// static initialisation. Each journey here consists of one stage.
const bool kLibraryJourney = registerJourney("library", {QStringLiteral("library")});
const bool kLettersUnreachedJourney = registerJourney("letters-unreached", {QStringLiteral("letters-unreached")});
}
#include "library_journey_test.moc"
