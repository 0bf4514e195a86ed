#include "journey_boot.h"
#include "journey_hymns.h"
#include "journey_library.h"

#include "features/commentaries/presentation/screens/commentary_catalog_screen.h"
#include "features/commentaries/presentation/widgets/catalog_card.h"
#include "features/commentaries/presentation/widgets/catalog_filter_bar.h"
#include "features/hymns/presentation/widgets/hymn_play_or_toggle.h"
#include "shared/widgets/catalog/library_download_all_button.h"
#include "local_backend.h"
#include "shared/widgets/buttons/outlined_run_button.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "support/test_registry.h"

#include <QFile>
#include <QLineEdit>

using namespace lectorio;
using namespace lectorio::test;

namespace {

CommentaryCatalogScreen *shownCommentaries(QWidget &window)
{
    auto *catalog = shownWidgetOf<CommentaryCatalogScreen>(window);
    return catalog && !catalog->loading() ? catalog : nullptr;
}

CatalogCard *commentaryCard(QWidget &window, const QString &id)
{
    CommentaryCatalogScreen *catalog = shownCommentaries(window);
    return catalog ? catalog->card(id) : nullptr;
}

// The message of the snack bar shown over the window, once one is.
QString shownSnackMessage(QWidget &window)
{
    SnackBar *bar = nullptr;
    if (!QTest::qWaitFor([&] { return (bar = SnackBar::shownOver(&window)); }, 30000))
        return {};
    return bar->message();
}

// A hymn of the fixture hymnal in the backend's catalogue, recorded on piano.
void recordHymnOnTheBackend(Journey &journey, const QString &hymnId)
{
    QFile clip(qEnvironmentVariable("LECTORIO_TEST_AUDIO") + QStringLiteral("/psalm133.mp3"));
    QVERIFY(clip.open(QIODevice::ReadOnly));
    local::LocalBackend &server = journey.backend().server();
    server.putObject(QStringLiteral("hymnals"), hymnId + QStringLiteral("/piano.mp3"), clip.readAll(),
                     QStringLiteral("audio/mpeg"));
    const QString url = server.url().toString() + QStringLiteral("/storage/v1/object/public/hymnals/") + hymnId
                        + QStringLiteral("/piano.mp3");
    server.seedRows(QStringLiteral("hymn_catalog"),
                    Json::array({Json{{"id", hymnId.toStdString()},
                                      {"title", "O God, Our Help in Ages Past"},
                                      {"first_line", "O God, our help in ages past,"},
                                      {"author", "Isaac Watts (1719)"},
                                      {"hymnal_short_code", "PDH"},
                                      {"hymnal_name", "Three Public-Domain Hymns"},
                                      {"hymn_number", "1"},
                                      {"status", "approved"},
                                      {"audio_url_piano", url.toStdString()}}}));
}

// The rail drawn where the window shows one, whichever page frames it.
DesktopNavigationRail *drawnRail(QWidget &window)
{
    for (QWidget *at = window.childAt(QPoint(100, 400)); at; at = at->parentWidget())
        if (auto *rail = qobject_cast<DesktopNavigationRail *>(at))
            return rail;
    return nullptr;
}

} // namespace

// The catalogues of Libraries where downloads go wrong, and a hymn that
// cannot sound: every failure is said, and the keyboard stays where it was.
class CatalogueJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY((_journey = bootPastFirstRun())); }

    void cleanupTestCase() { _journey.reset(); }

    void commentariesThatFailToInstall()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        const QString toCatalogue = openCatalogueFromLibraries(journey, QStringLiteral("Commentaries"));
        QVERIFY2(toCatalogue.isEmpty(), qPrintable(toCatalogue));
        QTRY_VERIFY_WITH_TIMEOUT(commentaryCard(window, QStringLiteral("scofield")), 20000);
        QLineEdit *search = shownCommentaries(window)->filterBar()->field();

        // "Download" keeps the keyboard out of the search field, during the download and after it.
        QVERIFY(scrollIntoViewOnWindow(window, commentaryCard(window, QStringLiteral("scofield"))->downloadButton()));
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            CatalogCard *card = commentaryCard(window, QStringLiteral("scofield"));
            return card ? card->downloadButton() : nullptr;
        });
        QTRY_VERIFY(commentaryCard(window, QStringLiteral("scofield"))
                    && commentaryCard(window, QStringLiteral("scofield"))->showsProgress());
        QVERIFY(!search->hasFocus());
        QTRY_VERIFY_WITH_TIMEOUT(commentaryCard(window, QStringLiteral("scofield"))
                                     && commentaryCard(window, QStringLiteral("scofield"))->installedBadge(),
                                 40000);
        QVERIFY(!search->hasFocus());

        // One whose file cannot be had: the card says so and offers "Download" again.
        QVERIFY(scrollIntoViewOnWindow(window, commentaryCard(window, QStringLiteral("nosize"))->downloadButton()));
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            CatalogCard *card = commentaryCard(window, QStringLiteral("nosize"));
            return card ? card->downloadButton() : nullptr;
        });
        const QString failed = shownSnackMessage(window);
        // Its file lies on a host that cannot be reached: the snack says so.
        QCOMPARE(failed, QStringLiteral("Couldn't reach the account server for this commentary. Check your connection and "
                                        "try again."));
        QTRY_VERIFY(commentaryCard(window, QStringLiteral("nosize"))
                    && !commentaryCard(window, QStringLiteral("nosize"))->showsProgress());
        QCOMPARE(commentaryCard(window, QStringLiteral("nosize"))->actionLabel(), QStringLiteral("Download"));
        QTRY_VERIFY_WITH_TIMEOUT(!SnackBar::shownOver(&window), 10000);

        // "Download all" of the two that cannot be had: the failure and its count.
        LibraryDownloadAllButton *all = nullptr;
        QTRY_VERIFY((all = shownCommentaries(window)->downloadAll()) && all->isShown());
        QVERIFY2(all->label().startsWith(QStringLiteral("Download all (2")), qPrintable(all->label()));
        JOURNEY_CLICK(window, all->findChild<OutlinedRunButton *>());
        AlertDialogPanel *ask = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((ask = shownWidgetOf<AlertDialogPanel>(window)), 10000);
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            AlertDialogPanel *dialog = shownWidgetOf<AlertDialogPanel>(window);
            return dialog ? dialog->action(QStringLiteral("Download")) : nullptr;
        });
        const QString told = shownSnackMessage(window);
        QVERIFY2(told.startsWith(QStringLiteral("2 of 2 commentaries could not be downloaded: ")), qPrintable(told));
        QVERIFY(!all->isDownloading());
        QVERIFY(saveSettledShot(window, QStringLiteral("commentary-download-all-failed-1280x800.png")));
        QTRY_VERIFY_WITH_TIMEOUT(!SnackBar::shownOver(&window), 10000);
    }

    // With no audio output (a journey's machine has none), a hymn's play says so.
    void aHymnThatCannotSound()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        recordHymnOnTheBackend(journey, QStringLiteral("pdh-1"));
        const QString installed = installHymnalFromLibraries(journey, QStringLiteral("pdh"));
        QVERIFY2(installed.isEmpty(), qPrintable(installed));

        const QString toHymns = journey.clickRailEntry(QStringLiteral("Hymns"));
        QVERIFY2(toHymns.isEmpty(), qPrintable(toHymns));
        const auto playButton = [&] { return shownHymnPlayButton(window, QStringLiteral("pdh-1")); };
        QTRY_VERIFY_WITH_TIMEOUT(playButton(), 30000);
        JOURNEY_CLICK_FOUND(window, playButton);
        const QString told = shownSnackMessage(window);
        QCOMPARE(told, QStringLiteral("Couldn't play this hymn: no audio output device."));
        QVERIFY(saveSettledShot(window, QStringLiteral("hymn-play-no-audio-1280x800.png")));
        QTRY_VERIFY_WITH_TIMEOUT(!SnackBar::shownOver(&window), 10000);
    }

    // The rail keeps the tab the user is in: Libraries for the pages opened
    // from it, and an entry clicked low on the rail stays in sight.
    void theRailKeepsItsPlace()
    {
        Journey &journey = *_journey;
        MainWindow &window = journey.window();
        // The entries selected on the rail the user sees: a page of its own may frame its own rail.
        const auto selected = [&]() -> QStringList {
            DesktopNavigationRail *rail = drawnRail(window);
            QStringList labels;
            for (DesktopRailItem *item : rail ? rail->items() : QList<DesktopRailItem *>())
                if (item->isSelected())
                    labels.append(item->item().label);
            return labels;
        };
        for (const QString &card : {QStringLiteral("Bible Audio"), QStringLiteral("Letters")}) {
            const QString opened = openCatalogueFromLibraries(journey, card);
            QVERIFY2(opened.isEmpty(), qPrintable(opened));
            QVERIFY2(!journey.location().startsWith(QStringLiteral("/library")), qPrintable(journey.location()));
            QTRY_COMPARE(selected(), QStringList{QStringLiteral("Libraries")});
        }
        QVERIFY(saveSettledShot(window, QStringLiteral("rail-letter-catalogue-from-libraries-1280x800.png")));

        // The rail's last entry, once chosen, is drawn whole inside the rail.
        const QString toCreeds = journey.clickRailEntry(QStringLiteral("Creeds"));
        QVERIFY2(toCreeds.isEmpty(), qPrintable(toCreeds));
        QTRY_VERIFY_WITH_TIMEOUT(journey.location().startsWith(QStringLiteral("/confessions")) && pagesSettledIn(window), 20000);
        QTRY_COMPARE(selected(), QStringList{QStringLiteral("Creeds")});
        DesktopRailItem *creeds = drawnRail(window)->items().constLast();
        QCOMPARE(creeds->item().label, QStringLiteral("Creeds"));
        auto *list = qobject_cast<QAbstractScrollArea *>(creeds->parentWidget()->parentWidget()->parentWidget());
        QVERIFY(list);
        // Given a few turns to settle, it is still drawn whole inside the rail.
        QVERIFY(drawnAtRest(creeds, false));
        const QRect drawn(creeds->mapTo(list->viewport(), QPoint(0, 0)), creeds->size());
        QVERIFY2(list->viewport()->rect().contains(drawn), qPrintable(QStringLiteral("Creeds drawn at y %1").arg(drawn.top())));
        QVERIFY(saveSettledShot(window, QStringLiteral("rail-creeds-1280x800.png")));
        QVERIFY(journey.saveScreen(QStringLiteral("catalogues")));
    }

private:
    std::unique_ptr<Journey> _journey;
};

LECTORIO_JOURNEY_STAGE("catalogues", CatalogueJourney)
namespace {
const bool kCatalogueJourney = registerJourney("catalogues", {QStringLiteral("catalogues")});
}
#include "catalogue_journey_test.moc"
