/*
 * Drives the orbit panel that maps seven editions of John 1:1–5 around a base, from parsed
 * fixtures to a click on an edition's card. A helper builds a new comparison on each call, and the
 * tests hand it over in a shared pointer because the panel tells comparisons apart by object, not
 * by content. One test follows the graph through palette and comparison changes, one gives too
 * little to map, and one shows a real window and waits for each flight to end before it measures
 * pills. The reader palette is shared by the whole process, so it is put back after each test.
 */
#include "edition_map_checks.h"
#include "editions_fixtures.h"
#include "features/insights/application/reading_classification.h"
#include "services/bible/translation_catalogue_flags.h"
#include "features/insights/presentation/widgets/edition_family_orbit_panel.h"
#include "features/insights/presentation/widgets/edition_map_parts.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "features/topic_orbit/presentation/widgets/orbit_pill.h"
#include "shared/widgets/buttons/outlined_run_button.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_window.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/app_theme.h"
#include "utils/frame_ticker.h"
#include "utils/json.h"

#include <QPalette>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The order matters: "sblgnt" must stay first, because the helper below takes the base texts on
// its pass and judges the later editions against them. The test with one edition also keeps just
// the first row.
const QStringList kFamilyEditions{"sblgnt", "srgnt", "nestle1904", "wh", "tisch", "byz", "tr"};

// John 1:1–5 of the seven edition fixtures (typed texts, three made-up
// differences), read against SBLGNT as the comparison reads them.
EditionWitnesses johnFixtureComparison()
{
    EditionWitnesses comparison;
    comparison.bookId = QStringLiteral("john");
    comparison.chapter = 1;
    comparison.verses = {1, 2, 3, 4, 5};
    comparison.baseEdition = QStringLiteral("sblgnt");
    QMap<int, QString> base;
    for (const QString &edition : kFamilyEditions) {
        const Json book = json::parse(editionsFixture(QStringLiteral("bibles/%1/books/john.json").arg(edition)));
        EditionWitness row{edition, translationLabel(edition), edition, {}, {}, false, false};
        for (const Json &verse : book.at("chapters").at(0).at("verses"))
            row.texts.insert(verse.at("number").get<int>(), json::toQString(verse.at("text")));
        // Set before this row's own readings are judged, so the base agrees with itself. An
        // edition placed ahead of it would be compared with empty strings.
        if (edition == QLatin1String("sblgnt"))
            base = row.texts;
        // Goes by the compared verses, not by those in the file: a verse the fixture lacks comes
        // back from value() as an empty string and, like blank text, counts as absent. That check
        // comes first, so missing text is not taken for a different reading.
        for (const int verse : comparison.verses) {
            const QString text = row.texts.value(verse);
            row.readings.insert(verse, text.trimmed().isEmpty()          ? WitnessReading::absent
                                       : readingsAgree(text, base.value(verse)) ? WitnessReading::agrees
                                                                                : WitnessReading::differs);
        }
        comparison.witnesses.append(row);
    }
    return comparison;
}

} // namespace

class EditionFamilyPanelTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls a slot of this name after each test function, also after a failed one, so a
    // light or sepia palette does not leak into the next test.
    void cleanup() { applyReaderPalette(BibleThemePalette::byId(QStringLiteral("dark"))); }

    void theMapIsBuiltAgainOnlyForAnotherComparisonOrBrightness()
    {
        applyReaderPalette(BibleThemePalette::byId(QStringLiteral("light")));
        const auto comparison = std::make_shared<const EditionWitnesses>(johnFixtureComparison());
        EditionFamilyOrbitPanel panel(comparison, 1, {});
        // Kept for the whole test: the later checks compare graph pointers, and the layout check
        // near the end still reads positions from this first graph.
        const OrbitGraphPtr light = panel.graph();
        QCOMPARE(light->byId(QStringLiteral("sblgnt"))->color, std::optional<quint32>(0xFF2563EB));

        // The same comparison, or another palette of the same brightness, keeps the map.
        panel.setComparison(comparison, 1);
        QCOMPARE(panel.graph(), light);
        applyReaderPalette(BibleThemePalette::byId(QStringLiteral("sepia")));
        // Lets a rebuild queued by the palette change run now. Without it the next check could
        // pass merely because the rebuild was still waiting.
        QCoreApplication::processEvents();
        QCOMPARE(panel.graph(), light);

        applyReaderPalette(BibleThemePalette::byId(QStringLiteral("dark")));
        // Retried through the event loop, since the new graph need not be there as soon as the
        // palette call returns.
        QTRY_VERIFY(panel.graph() != light);
        const OrbitGraphPtr dark = panel.graph();
        QCOMPARE(dark->byId(QStringLiteral("sblgnt"))->color, std::optional<quint32>(0xFF3F7FDF));
        QCOMPARE(dark->byId(QStringLiteral("byz"))->color, std::optional<quint32>(0xFFC4852A));
        // The panel holding a new graph is not enough: the map view must have been handed the same
        // object, hence the comparison by address.
        QCOMPARE(panel.mapPanel()->mapView()->graph().get(), dark.get());
        // Only the colours follow the theme: the layout is the same.
        QCOMPARE(dark->byId(QStringLiteral("tr"))->position, light->byId(QStringLiteral("tr"))->position);

        // An equal comparison that is another object is a new comparison.
        panel.setComparison(std::make_shared<const EditionWitnesses>(*comparison), 1);
        QVERIFY(panel.graph() != dark);
    }

    void oneEditionWithTextShowsOnlyTheSentence()
    {
        EditionWitnesses comparison = johnFixtureComparison();
        // Leaves the base edition alone, so there is no second text to measure a distance to.
        comparison.witnesses = comparison.witnesses.mid(0, 1);
        EditionFamilyOrbitPanel panel(std::make_shared<const EditionWitnesses>(comparison), 1, {});
        QVERIFY(!panel.mapPanel());
        QVERIFY(panel.unplacedLine().isEmpty());
        // findChildren searches all levels below the panel, so a count of one also rules out stray
        // labels from a legend or a card.
        const QList<KitText *> texts = panel.findChildren<KitText *>();
        QCOMPARE(texts.size(), 1);
        QCOMPARE(texts.first()->text(), QStringLiteral("Two editions with full text are needed to map the families."));
    }

    void sevenEditionsAreMappedByFamilyAndAnEditionOpensItsCard()
    {
        QWidget window;
        window.resize(1280, 800);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, AppColors::background());
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(40, 30, 40, 30);
        QString opened;
        // The callback stands in for opening an edition. It writes the id it receives into a
        // local, which is compared after the click at the end.
        auto *panel = new EditionFamilyOrbitPanel(std::make_shared<const EditionWitnesses>(johnFixtureComparison()), 1,
                                                  [&opened](const QString &id) { opened = id; });
        column->addWidget(panel);
        // The stretch takes the spare height of the window, so the panel is not pulled taller to
        // fill it.
        column->addStretch(1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QVERIFY(panel->mapPanel());
        QCOMPARE(panel->orbit().placed.size(), 7);
        // Seven editions fall into three families here, and the legend names families, not
        // editions.
        QCOMPARE(panel->findChild<EditionMapLegend *>()->labels(),
                 (QStringList{"Critical editions", "Byzantine text", "Received Text"}));
        OrbitMapView *map = panel->mapPanel()->mapView();
        QTRY_VERIFY(!map->size().isEmpty());
        // Once the opening flight has landed on the base, all seven editions are drawn inside the map.
        QTRY_VERIFY_WITH_TIMEOUT(!map->frameTicker().isRunning() && map->hits().size() == 7, 15000);
        // The hit rectangles still include the tap margin here, so this asks for slightly more
        // room at the map's edge than crowdedPill does.
        for (const OrbitHit &hit : map->hits())
            QVERIFY2(QRectF(map->rect()).contains(hit.rect), qPrintable(hit.node.id));
        // repaint() draws before it returns, where update() would just queue a paint, so the check
        // that follows does not run with a redraw pending.
        map->repaint();
        const QString crowdedAtOpening = crowdedPill(*map);
        QVERIFY2(crowdedAtOpening.isEmpty(), qPrintable(crowdedAtOpening));
        // Focusing starts a second flight and brings up the card. The card is awaited first, and
        // the flight's end separately below.
        map->focus(QStringLiteral("tisch"));
        QTRY_VERIFY(panel->mapPanel()->card());
        QStringList chips;
        for (const EditionMapChip *chip : panel->mapPanel()->card()->findChildren<EditionMapChip *>())
            chips.append(chip->label());
        // The card offers three neighbours of the seven editions, and the first must be one verse
        // apart, so its label ends in "1 apart".
        QCOMPARE(chips.size(), 3);
        QVERIFY2(chips.first().endsWith(QStringLiteral(" \u00B7 1 apart")), qPrintable(chips.join(", ")));
        // The map has come to rest after its flight to the edition.
        QTRY_VERIFY_WITH_TIMEOUT(!panel->mapPanel()->mapView()->frameTicker().isRunning(), 10000);
        // Turned to an edition, the map sees the layout from above, not along its plane: no
        // edition's label is drawn over another's middle.
        const QList<OrbitHit> &hits = map->hits();
        QCOMPARE(hits.size(), 7);
        for (const OrbitHit &a : hits)
            for (const OrbitHit &b : hits)
                QVERIFY2(&a == &b || !a.rect.contains(b.rect.center()),
                         qPrintable(b.node.id + QStringLiteral(" under ") + a.node.id));
        map->repaint();
        const QString crowdedAtEdition = crowdedPill(*map);
        QVERIFY2(crowdedAtEdition.isEmpty(), qPrintable(crowdedAtEdition));
        // The button must be laid out before the click: the click goes to the centre of its
        // rectangle, which means nothing while the width is zero.
        auto *about = panel->mapPanel()->card()->findChild<OutlinedRunButton *>();
        QVERIFY(about && about->isVisible() && about->width() > 0);
        QTest::mouseClick(about, Qt::LeftButton, {}, about->rect().center());
        QCOMPARE(opened, QStringLiteral("tisch"));
        QVERIFY(saveSettledShot(window, QStringLiteral("edition-family-map-john-1-1280x800.png")));
    }
};

// Q_OBJECT in a .cpp needs the generated .moc included in the same file. Qt Test finds the test
// slots through that meta-object.
LECTORIO_TEST(EditionFamilyPanelTest)
#include "edition_family_panel_test.moc"
