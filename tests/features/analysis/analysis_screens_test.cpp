/*
 * Puts the analysis widgets on screen in an AnalysisRig window, checks some of their state and
 * saves a picture of each layout. Sample weights and passages are joined with verse text from the
 * Bible service, built into widgets and added to the window's column before the rig is shown.
 * Motion has to settle before a picture is taken: the orbit map is stepped by a hand-driven clock,
 * the streaming parts are polled until their animations end.
 */
#include "analysis_rig.h"
#include "analysis_samples.h"
#include "features/analysis/application/analysis_orbit_graph.h"
#include "features/analysis/presentation/widgets/analysis_linked_text.h"
#include "features/analysis/presentation/widgets/analysis_orbit_view.h"
#include "features/analysis/presentation/widgets/analysis_progress_parts.h"
#include "features/analysis/presentation/widgets/analysis_save.h"
#include "features/analysis/presentation/widgets/analysis_streaming.h"
#include "features/analysis/presentation/widgets/rw_cards.h"
#include "features/analysis/presentation/widgets/rw_parts.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "platform/motion_preference.h"
#include "support/booted_window.h"
#include "support/manual_frame_clock.h"
#include "support/test_registry.h"
#include "utils/animation_controller.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Blocks for up to 30 seconds until the verse has loaded, so widgets are built with finished text.
QString kjvVerse(const QString &book, int chapter, int verse)
{
    return runWithin(BibleJsonService::instance().getVerse(book, chapter, verse, "kjv"), 30s);
}

// Steps the map through simulated time at 60 frames a second: 3 seconds makes 180 ticks, and ceil
// rounds a part frame up. The clock moves before each tick, as a tick at an unchanged time would
// leave the animation where it was.
void tickMap(OrbitMapView &view, ManualFrameClock &clock, double seconds)
{
    for (int i = 0; i < int(std::ceil(seconds * 60)); ++i) {
        clock.advanceSeconds(1.0 / 60.0);
        view.frameTicker().tick();
    }
}

} // namespace

class AnalysisScreensTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test function, failed ones too. The preference is one
    // process-wide object, so a changed value would carry over into later tests.
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void referenceWeightMapWithTheTargetsCard()
    {
        AnalysisRig rig({1280, 800});
        AnalysisPassageInput source = john314();
        source.text = kjvVerse("john", 3, 14);
        AnalysisPassageInput target = numbers219();
        target.text = kjvVerse("numbers", 21, 9);
        const AnalysisOrbitSpec spec = referenceOrbitSpec(serpentWeight(), source, target);
        auto *view = new AnalysisOrbitView(buildAnalysisOrbitGraph(spec), spec, rig.router.get());
        rig.window.column->addWidget(view);
        rig.window.column->addStretch(1);
        OrbitMapPanel *panel = view->panel();
        QVERIFY(panel);
        ManualFrameClock frames;
        // The manual clock is in place before the window is shown, so tickMap decides how far the
        // map has moved. The opening layout gets three seconds, and the focus change needs three
        // more of its own.
        panel->mapView()->frameTicker().useManualTicks(frames.clock());
        rig.show();
        tickMap(*panel->mapView(), frames, 3);
        panel->controller().focus("p:target");
        QCoreApplication::processEvents();
        tickMap(*panel->mapView(), frames, 3);
        QTRY_VERIFY(panel->card());
        // findChild searches descendants and not the object it is called on, so the cast below
        // covers a panel card that is itself the AnalysisOrbitCard.
        auto *card = panel->card()->findChild<AnalysisOrbitCard *>();
        if (!card)
            card = qobject_cast<AnalysisOrbitCard *>(panel->card());
        QVERIFY(card);
        QCOMPARE(card->kicker(), QString("Reference · Typology"));
        QVERIFY(card->lines().contains(target.text));
        QVERIFY(card->action());
        QCoreApplication::processEvents();
        QVERIFY(saveSettledShot(rig.window, "analysis-orbit-john-3-14-1280x800.png"));

        card->readInBible();
        // Just the front of the location is compared: book, chapter and verse are fixed, the value
        // after flash= is left open.
        QVERIFY(rig.router->location().startsWith("/bible?book=numbers&chapter=21&verse=9&flash="));
    }

    void resultParts()
    {
        AnalysisRig rig({420, 900});
        const ReferenceWeight weight = serpentWeight();
        auto *column = rig.window.column;
        auto *save = new AnalysisSaveButton(false, [] {});
        column->addWidget(new RwHighlightCard({.title = "JOHN 3:14 · KJV", .text = kjvVerse("john", 3, 14),
                                               .highlights = weight.sourceHighlights, .badge = save}));
        column->addWidget(new RwSummary(weight.summary));
        column->addWidget(new RwStackedWeightBar(weight.dimensions));
        for (const ReferenceWeightDimension &dimension : weight.dimensions)
            column->addWidget(new RwDimensionRow(dimension));
        auto *line = new AnalysisLinkedText("Numbers 21:9 stands behind the Westminster Confession of Faith 8.4.",
                                            {.font = kitFont(13.5), .colour = &AppColors::textSecondary, .lineHeight = 1.45},
                                            rig.services());
        column->addWidget(new AnalysisEvidencePanel({{"Intertextual", rwEvidenceIcon("intertextual"), {line}}}, "Evidence"));
        column->addWidget(new RwSegmentedTabBar({"Highlights", "Evidence", "Map"}, 1, {}));
        column->addStretch(1);
        rig.show();
        QCOMPARE(line->drawnLinks().size(), 2);
        QCoreApplication::processEvents();
        QVERIFY(saveSettledShot(rig.window, "analysis-parts-420x900.png"));
    }

    void streamingParts()
    {
        AnalysisRig rig({420, 900});
        auto *column = rig.window.column;
        auto *card = new RwAnimatedVerseCard("JOHN 3:14 · KJV", kjvVerse("john", 3, 14));
        card->wash().setValue(0.3); // a still frame of the wash
        column->addWidget(card);
        column->addWidget(new AnalysisStageTicker({"Reading both passages…", "Tracing the typology connection…"}));
        const ReferenceWeight weight = serpentWeight();
        auto *streaming = new AnalysisStreamingDimensions(weight.dimensions.mid(0, 1));
        // Going from one dimension to two on the same widget makes the second row arrive as an
        // update, not as part of construction.
        streaming->setDimensions(weight.dimensions.mid(0, 2));
        column->addWidget(streaming);
        column->addWidget(new AnalysisSkeletonRows(3));
        column->addWidget(new RwAnalysisTranslationNote("nasb", "kjv"));
        column->addStretch(1);
        rig.show();
        // The row is looked up once the cross-fade has ended, because && stops at the first false;
        // its reveal ends at exactly 1.0.
        QTRY_VERIFY(!streaming->bar()->isCrossFading() && streaming->rowOf("verbal")->revealed() == 1.0);
        QCoreApplication::processEvents();
        QVERIFY(saveSettledShot(rig.window, "analysis-streaming-420x900.png"));
    }
};

LECTORIO_TEST(AnalysisScreensTest)

#include "analysis_screens_test.moc"
