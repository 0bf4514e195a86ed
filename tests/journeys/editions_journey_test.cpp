#include "journey_boot.h"
#include "journey_insights.h"

#include "config/app_paths.h"
#include "features/insights/presentation/screens/edition_screen.h"
#include "features/insights/presentation/widgets/edition_family_orbit_panel.h"
#include "features/insights/presentation/widgets/edition_text_basis_notes_view.h"
#include "features/insights/presentation/widgets/edition_verse_map_card.h"
#include "features/insights/presentation/widgets/edition_verse_orbit_panel.h"
#include "features/insights/presentation/widgets/editions_card.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "features/insights/presentation/widgets/insights_header.h"
#include "features/insights/presentation/widgets/variation_readings_list.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "local_backend.h"
#include "shared/widgets/controls/segmented_tabs.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_window.h"
#include "support/file_bytes.h"
#include "support/fixture_assets.h"
#include "support/test_registry.h"
#include "utils/frame_ticker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace lectorio;
using namespace lectorio::test;

namespace {

QString editionsNote(InsightsScreen *screen) { return insightsNoteOf(screen->editionsCard()->card()); }
QString witnessMapNote(InsightsScreen *screen) { return insightsNoteOf(screen->witnessMapCard()->card()); }

const QStringList kJohnEditions{"sblgnt", "srgnt", "nestle1904", "wh", "tisch", "byz", "tr"};
const QStringList kGenesisEditions{"wlc", "miqra", "aleppo", "swete", "onkelos"};

// The build's assets with the fixtures the editions need beside them: the
// tagged John (whose verse list the cards compare), the readings apparatus,
// the scroll index and the translators' notes.
class EditionsAssets final {
public:
    EditionsAssets() : _previous(qgetenv("LECTORIO_ASSETS"))
    {
        const QDir built(assetsDir());
        // The fixtures' own folders are made here, never written through a link into the build's.
        for (const QString &entry : built.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (entry != QLatin1String("tagged_text") && entry != QLatin1String("readings"))
                QFile::link(built.filePath(entry), _dir.filePath(entry));
        for (const QString name : {"TAGNT_john.json", "TAHOT_genesis.json"})
            write(QStringLiteral("tagged_text/") + name,
                  sourceFixture(QStringLiteral("word_study/tagged_text/") + name));
        for (const QString name : {"john.json", "genesis.json", "dss_coverage.json",
                                   "lxx_versification.json", "bsb_text_basis.json", "rotherham_versions.json"})
            write(QStringLiteral("readings/") + name, sourceFixture(QStringLiteral("editions/readings/") + name));
        qputenv("LECTORIO_ASSETS", _dir.path().toUtf8());
    }
    ~EditionsAssets() { qputenv("LECTORIO_ASSETS", _previous); }

private:
    void write(const QString &relative, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(_dir.filePath(relative)).absolutePath());
        QFile file(_dir.filePath(relative));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    QTemporaryDir _dir;
    QByteArray _previous;
};

// Whether the map has finished its flight and sway.
bool mapAtRest(OrbitMapPanel *panel)
{
    return panel && panel->mapView() && !panel->mapView()->frameTicker().isRunning();
}

} // namespace

// From the reader at John 1, the insights button opens the chapter's
// dashboard, which ends with the Editions and Witness map cards; without
// tagged text they have no verse list, and the whole book asks for a chapter.
class EditionsJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theEditionsCardEndsTheChapterDashboard()
    {
        // A build that does not ship the tagged text: the cards offer it.
        const FixtureAssets withoutTaggedText({QStringLiteral("tagged_text")});
        std::unique_ptr<Journey> journey = bootPastFirstRun();
        QVERIFY(journey);
        MainWindow &window = journey->window();
        QString failure;
        InsightsScreen *screen = openChapterInsightsOnWindow(window, QStringLiteral("john"), 1, failure);
        QVERIFY2(screen, qPrintable(failure));
        QCOMPARE(journey->location(), QStringLiteral("/insights/john?chapter=1"));
        EditionsCard *editions = screen->editionsCard();
        QVERIFY(editions);
        QCOMPARE(screen->sectionCard(QStringLiteral("editions")), editions);
        QVERIFY(scrollIntoViewOnWindow(window, editions));
        // Without the tagged text the chapter has no verse list: the card offers the download.
        QTRY_VERIFY_WITH_TIMEOUT(insightsOfferOf(editions->card()), 15000);
        QCOMPARE(insightsOfferOf(editions->card())->view().body,
                 QStringLiteral("Editions reads the tagged Greek and Hebrew text of John."));
        QCOMPARE(editions->card()->title(), QStringLiteral("Editions"));
        QCOMPARE(editions->card()->scopeLabel(), QStringLiteral("John 1"));
        QCOMPARE(editions->card()->hint(), QString()); // nothing in it to tap yet
        // The Witness map follows, with the same offer.
        EditionVerseMapCard *witnessMap = screen->witnessMapCard();
        QVERIFY(witnessMap);
        QCOMPARE(screen->sectionCard(QStringLiteral("witness_map")), witnessMap);
        QVERIFY(scrollIntoViewOnWindow(window, witnessMap));
        QTRY_VERIFY_WITH_TIMEOUT(insightsOfferOf(witnessMap->card()), 15000);
        QCOMPARE(witnessMap->card()->hint(), QString()); // no reading in it to tap
        QVERIFY(saveSettledShot(window, QStringLiteral("editions-none-installed-john-1-1280x800.png")));

        // "Whole book", where the scope bar draws it.
        InsightsToggle *toggle = screen->scopeBar()->toggle();
        const int book = int(toggle->labels().indexOf(QStringLiteral("Whole book")));
        QVERIFY(book >= 0);
        const QString wholeBook = clickDrawnAt(window, toggle, toggle->optionRect(book).center());
        QVERIFY2(wholeBook.isEmpty(), qPrintable(wholeBook));
        QTRY_VERIFY(screen->scope().isWholeBook());
        QTRY_COMPARE(editionsNote(screen),
                     QStringLiteral("Switch to a chapter to compare how the Greek and Hebrew editions read its verses."));
        QCOMPARE(editions->card()->scopeLabel(), QStringLiteral("chapter scope"));
        QCOMPARE(editions->card()->caption(), QStringLiteral("TR · Byzantine · SBLGNT · SR — from the Library"));
        QTRY_COMPARE(witnessMapNote(screen), QStringLiteral("Switch to a chapter to map a verse's readings and the "
                                                            "editions that carry each one."));
        QCOMPARE(witnessMap->card()->caption(), QStringLiteral("SBL Greek New Testament verses · SBLGNT apparatus"));
        QVERIFY(journey->saveScreen(QStringLiteral("editions")));
    }
};

// With the tagged John and the apparatus built in but no edition yet in the
// Library, the card says editions come on demand; once the backend serves
// them, the chapter's dashboard shows the matrix, the family map and the
// witness map, and the SBLGNT row opens the edition's page.
class EditionsFixturesJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theMatrixLeadsToAnEditionsPage()
    {
        EditionsAssets assets;
        Journey::markPastFirstRun(journeyDataPath());
        auto journey = std::make_unique<Journey>(journeyDataPath());
        QVERIFY(journey->boot());
        QTRY_VERIFY_WITH_TIMEOUT(journey->scaffold() && journey->scaffold()->rail(), 30000);
        MainWindow &window = journey->window();
        QString failure;
        InsightsScreen *screen = openChapterInsightsOnWindow(window, QStringLiteral("john"), 1, failure);
        QVERIFY2(screen, qPrintable(failure));
        QVERIFY(scrollIntoViewOnWindow(window, screen->editionsCard()));
        const auto bodyLine = [screen] {
            EditionsBody *body = screen->editionsCard()->editionsBody();
            return body ? body->line() : QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(bodyLine(),
                                  QStringLiteral("The Greek and Hebrew editions are fetched on demand — connect, or "
                                                 "download them from the Library, to compare readings."),
                                  20000);
        QVERIFY(saveSettledShot(window, QStringLiteral("editions-on-demand-john-1-1280x800.png")));

        // The Library now has the editions: back to the reader and to the dashboard again.
        serveEditions(journey->backend().server(), kJohnEditions, QStringLiteral("john"));
        serveEditions(journey->backend().server(), kGenesisEditions, QStringLiteral("genesis"));
        QString back = clickDrawn(window, screen->header()->backButton());
        QVERIFY2(back.isEmpty(), qPrintable(back));
        QTRY_VERIFY_WITH_TIMEOUT(!shownWidgetOf<InsightsScreen>(window) && pagesSettledIn(window), 15000);
        screen = openChapterInsightsOnWindow(window, QStringLiteral("john"), 1, failure);
        QVERIFY2(screen, qPrintable(failure));
        EditionsCard *editions = screen->editionsCard();
        QVERIFY(scrollIntoViewOnWindow(window, editions));
        // Seven editions read in full, and Treg and NIV as the apparatus gives them.
        QTRY_VERIFY_WITH_TIMEOUT(editions->editionsBody() && editions->editionsBody()->matrixRows().size() == 9, 30000);
        QCOMPARE(editions->card()->hint(), QStringLiteral("Tap an edition"));
        EditionsBody *body = editions->editionsBody();
        QVERIFY(body->findChild<VariationReadingsList *>());
        // The translators' notes are on the Old Testament only.
        QVERIFY(!body->notes());
        QVERIFY(scrollIntoViewOnWindow(window, body));
        QVERIFY(saveSettledShot(window, QStringLiteral("editions-matrix-john-1-1280x800.png")));

        // The family map, by its tab.
        QVERIFY(body->tabs());
        SegmentedTabButton *familyTab = body->tabs()->buttons().at(1);
        QString clicked = clickDrawn(window, familyTab);
        QVERIFY2(clicked.isEmpty(), qPrintable(clicked));
        QTRY_VERIFY(body->familyMap() && body->familyMap()->mapPanel());
        QVERIFY(!body->notes());
        QVERIFY(scrollIntoViewOnWindow(window, body->familyMap()));
        QTRY_VERIFY_WITH_TIMEOUT(mapAtRest(body->familyMap()->mapPanel()), 20000);
        QVERIFY(saveSettledShot(window, QStringLiteral("editions-family-map-john-1-1280x800.png")));

        // The witness map below maps the first varying verse.
        EditionVerseMapCard *witness = screen->witnessMapCard();
        QVERIFY(scrollIntoViewOnWindow(window, witness));
        QTRY_VERIFY_WITH_TIMEOUT(witness->section() && witness->section()->map(), 20000);
        QVERIFY(!witness->section()->chips().isEmpty());
        QCOMPARE(witness->card()->hint(), QStringLiteral("Tap a reading"));
        QTRY_VERIFY_WITH_TIMEOUT(mapAtRest(witness->section()->map()->mapPanel()), 20000);
        QVERIFY(saveSettledShot(window, QStringLiteral("witness-map-john-1-1280x800.png")));

        // Back to the matrix, and the SBLGNT row opens its page.
        QVERIFY(scrollIntoViewOnWindow(window, body->tabs()));
        clicked = clickDrawn(window, body->tabs()->buttons().at(0));
        QVERIFY2(clicked.isEmpty(), qPrintable(clicked));
        QTRY_VERIFY(!body->matrixRows().isEmpty());
        QWidget *sblgnt = matrixRowLabelled(body, QStringLiteral("SBLGNT"));
        QVERIFY(sblgnt);
        QCOMPARE(sblgnt->accessibleName().endsWith(QStringLiteral(". Read its history.")), true);
        QVERIFY(scrollIntoViewOnWindow(window, sblgnt));
        clicked = clickDrawn(window, sblgnt);
        QVERIFY2(clicked.isEmpty(), qPrintable(clicked));
        QTRY_COMPARE_WITH_TIMEOUT(journey->location(), QStringLiteral("/edition/sblgnt"), 15000);
        EditionScreen *page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = shownWidgetOf<EditionScreen>(window)) && pagesSettledIn(window), 15000);
        QCOMPARE(page->headerText(), QStringLiteral("EDITION · SBLGNT"));
        QVERIFY(page->shownTexts().contains(QStringLiteral("The Greek New Testament: SBL Edition")));
        QVERIFY(saveSettledShot(window, QStringLiteral("edition-sblgnt-1280x800.png")));

        // Genesis 1: the translators' note on 1:3 opens the verse with the interlinear drawer.
        back = clickDrawn(window, page->findChild<QWidget *>(QStringLiteral("EditionBack")));
        QVERIFY2(back.isEmpty(), qPrintable(back));
        QTRY_VERIFY_WITH_TIMEOUT((screen = shownWidgetOf<InsightsScreen>(window)) && pagesSettledIn(window), 15000);
        back = clickDrawn(window, screen->header()->backButton());
        QVERIFY2(back.isEmpty(), qPrintable(back));
        QTRY_VERIFY_WITH_TIMEOUT(!shownWidgetOf<InsightsScreen>(window) && pagesSettledIn(window), 15000);
        screen = openChapterInsightsOnWindow(window, QStringLiteral("genesis"), 1, failure);
        QVERIFY2(screen, qPrintable(failure));
        editions = screen->editionsCard();
        QTRY_VERIFY_WITH_TIMEOUT(editions->editionsBody() && editions->editionsBody()->notes(), 30000);
        EditionTextBasisNotesView *notes = editions->editionsBody()->notes();
        QVERIFY(!notes->rows().isEmpty());
        QWidget *note = notes->rows().first()->pressable();
        QCOMPARE(note->accessibleName(), QStringLiteral("Translators’ note on 1:3. Open the verse in the reader."));
        QVERIFY(scrollIntoViewOnWindow(window, notes));
        QVERIFY(saveSettledShot(window, QStringLiteral("editions-notes-genesis-1-1280x800.png")));
        QVERIFY(scrollIntoViewOnWindow(window, note));
        clicked = clickDrawn(window, note);
        QVERIFY2(clicked.isEmpty(), qPrintable(clicked));
        QTRY_VERIFY_WITH_TIMEOUT(journey->location().startsWith(QStringLiteral(
                                     "/bible?book=genesis&chapter=1&verse=3&drawer=open&tab=interlinear")),
                                 15000);
        QVERIFY(journey->saveScreen(QStringLiteral("editions-fixtures")));
    }
};

LECTORIO_JOURNEY_STAGE("editions", EditionsJourney)
LECTORIO_JOURNEY_STAGE("editions-fixtures", EditionsFixturesJourney)
namespace {
const bool kEditionsJourney = registerJourney("editions", {QStringLiteral("editions")});
const bool kEditionsFixturesJourney = registerJourney("editions-fixtures", {QStringLiteral("editions-fixtures")});
}
#include "editions_journey_test.moc"
