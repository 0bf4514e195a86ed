/*
 * Tests the parts behind the view that weighs one source passage against several references. The
 * geometry and text helpers are called directly with small numbers, while the hub graph is shown
 * in an AnalysisRig window to try its motion and its clicks. Most of the data comes from one
 * request and one result that describe the same two references in the same order, so a position in
 * one matches that position in the other. Reference numbers in highlights and chips count from 1,
 * but list indexes and satellite taps count from 0.
 */
#include "analysis_rig.h"
#include "features/analysis/application/multi_reference_request.h"
#include "features/analysis/presentation/screens/reference_weight_view.h"
#include "features/analysis/presentation/widgets/mr_bodies.h"
#include "features/analysis/presentation/widgets/mr_hub_graph.h"
#include "features/analysis/presentation/widgets/rw_parts.h"
#include "services/bible/bible_json_service.h"
#include "shared/widgets/effects/reference_flow.h"
#include "platform/motion_preference.h"
#include "support/test_registry.h"
#include "utils/state_error.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <stdexcept>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The source's end verse and the references' own texts are left unset; tests that need them set
// them on their copy.
MultiReferenceRequest mrJohnRequest()
{
    return {.sourceLabel = QStringLiteral("John 3:14"),
            .sourceBookId = QStringLiteral("john"),
            .sourceChapter = 3,
            .sourceVerseStart = 14,
            .translationId = QStringLiteral("kjv"),
            .refs = {MultiRefInput{.label = QStringLiteral("Numbers 21:9"),
                                   .bookId = QStringLiteral("numbers"),
                                   .chapter = 21,
                                   .verseStart = 9,
                                   .verseEnd = 9,
                                   .type = ReferenceType::typology},
                     MultiRefInput{.label = QStringLiteral("Song of Solomon 2:1"),
                                   .bookId = QStringLiteral("song-of-solomon"),
                                   .chapter = 2,
                                   .verseStart = 1,
                                   .verseEnd = 1,
                                   .type = ReferenceType::parallel}}};
}

// The five dimensions carry the values 30, 29, 28, 27 and 26. The highlights name their references
// by number: "Moses" belongs to 1, "serpent" to 2 and "lifted up" to both. The second summary is
// empty on purpose, as the saved form must then have no note.
MultiReferenceWeight mrTwoReferenceResult()
{
    MultiReferenceWeight result;
    for (int i = 0; i < 5; ++i)
        result.dimensions.push_back({QStringLiteral("k%1").arg(i), QStringLiteral("Label %1").arg(i), 30 - i, {}});
    result.sourceHighlights = {{QStringLiteral("Moses"), QStringLiteral("verbal"), {1}},
                               {QStringLiteral("lifted up"), QStringLiteral("thematic"), {1, 2}},
                               {QStringLiteral("serpent"), QStringLiteral("verbal"), {2}}};
    result.references = {PerReference{.ref = QStringLiteral("Numbers 21:9"), .summary = QStringLiteral("One")},
                         PerReference{.ref = QStringLiteral("Song of Solomon 2:1"), .summary = {}}};
    return result;
}

// A pixel with any alpha at all makes the image count as drawn on, however faint it is.
bool mrImageBlank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

} // namespace

class MultiReferenceWeightViewTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hubBoxAndSpokePlaces()
    {
        // The expected heights follow 42 per reference, held between 126 and 252: two would need
        // 84 and get 126, five get 210, and nine would need 378 but get 252.
        QCOMPARE(mrHubBoxHeight(1), 126.0);
        QCOMPARE(mrHubBoxHeight(2), 126.0);
        QCOMPARE(mrHubBoxHeight(5), 210.0);
        QCOMPARE(mrHubBoxHeight(6), 252.0);
        QCOMPARE(mrHubBoxHeight(9), 252.0);
        // Six spokes share 252, which gives rows of 42 with their centres at 21, 63 and so on. The
        // hub stands 58 from the left edge and the satellites 58 from the right, at 400 - 58 =
        // 342.
        const MrHubLayout six = mrHubLayout(400, 252, 6);
        QCOMPARE(six.hub, QPointF(58, 126));
        const QList<double> ys{21, 63, 105, 147, 189, 231};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(six.satellites.at(i), QPointF(342, ys.at(i)));
        QCOMPARE(mrHubLayout(400, 126, 1).satellites.at(0).y(), 63.0);
        // Spokes that would stand within 17 of an edge are held there.
        const MrHubLayout crowded = mrHubLayout(400, 126, 6);
        // Rows of 126 / 6 = 21 would put the first centre at 10.5 and the last at 115.5; both are
        // moved inwards, to 17 and 109.
        QCOMPARE(crowded.satellites.first().y(), 17.0);
        QCOMPARE(crowded.satellites.last().y(), 126.0 - 17);
    }

    // The tips below fit a card that reaches 52 to each side of its centre and 15 up and down: 300
    // - 52 = 248 for the level case, 20 + 15 = 35 for the upright one.
    void arrowTipsAndFlowDots()
    {
        // Level with the hub: the tip is on the card's left border.
        QCOMPARE(mrArrowTip({300, 100}, {58, 100}), std::optional<QPointF>(QPointF(248, 100)));
        // Straight above: on its bottom border.
        QCOMPARE(mrArrowTip({58, 20}, {58, 100}), std::optional<QPointF>(QPointF(58, 35)));
        // With both centres on one point there is no direction for an arrow, so there is no tip.
        QCOMPARE(mrArrowTip({58, 100}, {58, 100}), std::nullopt);

        // At t 0.5 spoke 0's dot is half-way and fully visible; the next ones are out of step.
        QCOMPARE(referenceFlowDotAt(0.5, 0).along, 0.5);
        QCOMPARE(referenceFlowDotAt(0.5, 0).fade, 1.0);
        // The second argument shifts a spoke along the cycle: 0.5 + 0.28 = 0.78. The comparison is
        // fuzzy because the sum is made in floating point.
        QVERIFY(qFuzzyCompare(referenceFlowDotAt(0.5, 0.28).along, 0.78));
        QCOMPARE(referenceFlowDotAt(0, 0).fade, 0.0);

        // Starts fully transparent, so any alpha found later must come from the drawing calls.
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixels are read. Both spokes are tiny,
            // about 0.7 and exactly 1 long, and must leave no mark.
            QPainter painter(&image);
            drawReferenceFlowDot(painter, Qt::red, {20, 20}, {20.5, 20.5}, 0.5, 0);
            drawReferenceFlowEdge(painter, Qt::red, {20, 20}, {21, 20}, 0.5, 0);
        }
        QVERIFY(mrImageBlank(image));
        {
            QPainter painter(&image);
            // Half-way from x 30 to x 10 is x 20, so the dot must cover (20, 20) and leave the far
            // corner untouched.
            drawReferenceFlowDot(painter, Qt::red, {30, 20}, {10, 20}, 0.5, 0);
        }
        QVERIFY(qAlpha(image.pixel(20, 20)) > 200);
        QCOMPARE(qAlpha(image.pixel(5, 5)), 0);
    }

    void reducedMotionStandsStill()
    {
        AnalysisRig rig;
        auto *graph = new MrHubGraph(QStringLiteral("John 3:14"),
                                     {{QStringLiteral("Numbers 21:9"), AppColors::primary()},
                                      {QStringLiteral("Romans 5:8"), AppColors::primary()}},
                                     -1, {});
        rig.window.column->addWidget(graph);
        rig.show();
        // Two spokes need only 84, so the graph takes the minimum height that mrHubBoxHeight
        // gives.
        QCOMPARE(graph->height(), 126);
        // Polled, since the flow need not be running at the moment show returns. The checks after
        // each change of preference do not wait, so the graph has to react within the call.
        QTRY_VERIFY(graph->flow().isRepeating());
        MotionPreference::instance().setAnimationsDisabled(true);
        QVERIFY(!graph->flow().isRepeating());
        // The resting value is the middle of the cycle, where a dot with no shift is half-way
        // along and fully visible; at 0 it would be faded out.
        QCOMPARE(graph->flowValue(), 0.5);
        MotionPreference::instance().setAnimationsDisabled(false);
        QVERIFY(graph->flow().isRepeating());
    }

    void satelliteTapSelects()
    {
        AnalysisRig rig;
        // No satellite has index -1, so this value means that the callback has not run.
        int tapped = -1;
        auto *graph = new MrHubGraph(QStringLiteral("John 3:14"),
                                     {{QStringLiteral("Numbers 21:9"), AppColors::primary()},
                                      {QStringLiteral("Romans 5:8"), AppColors::primary()}},
                                     0, [&tapped](int index) { tapped = index; });
        rig.window.column->addWidget(graph);
        rig.show();
        QTest::mouseClick(graph, Qt::LeftButton, {}, graph->satelliteRect(1).center().toPoint());
        QCOMPARE(tapped, 1);
        // Reset first, or the 1 from the earlier click would hide whether the next click reports
        // anything.
        tapped = -1;
        // Half-way across and 2 below the top edge lies between the hub and the satellites, so the
        // click must select nothing.
        QTest::mouseClick(graph, Qt::LeftButton, {}, QPoint(graph->width() / 2, 2));
        QCOMPARE(tapped, -1);
    }

    void focusSelectionAndTexts()
    {
        const MultiReferenceWeight result = mrTwoReferenceResult();
        // No focus keeps all three highlights. Focus 2 keeps those whose number list contains 2,
        // in their old order, which drops "Moses".
        QCOMPARE(mrFocusedHighlights(result, std::nullopt).size(), 3);
        const QList<ReferenceHighlight> second = mrFocusedHighlights(result, 2);
        QCOMPARE(second.size(), 2);
        QCOMPARE(second.at(0).text, QStringLiteral("lifted up"));
        QCOMPARE(second.at(1).text, QStringLiteral("serpent"));
        // A selection past the last entry shows the last.
        QCOMPARE(mrShownReference(result, 7)->ref, QStringLiteral("Song of Solomon 2:1"));
        // An empty result has no last entry to fall back on, so the answer is a null pointer and
        // callers must check for it.
        QCOMPARE(mrShownReference(MultiReferenceWeight{}, 0), nullptr);

        MultiReferenceRequest request = mrJohnRequest();
        // With a null result the labels come from the request alone.
        QCOMPARE(mrSpokeLabels(request.refs, nullptr),
                 QStringList({QStringLiteral("Numbers 21:9"), QStringLiteral("Song of Solomon 2:1")}));
        // The list is now Numbers, Song of Solomon, Numbers, and texts are matched to it by
        // position before being keyed by label.
        request.refs.push_back(request.refs.first());
        // The same label twice: the later text wins; a short list leaves the rest empty.
        const QMap<QString, QString> texts =
            mrRefTextByRef(request.refs, {QStringLiteral("first"), QStringLiteral("rose"), QStringLiteral("later")});
        QCOMPARE(texts.value(QStringLiteral("Numbers 21:9")), QStringLiteral("later"));
        QCOMPARE(mrRefTextByRef(request.refs, {}).value(QStringLiteral("Song of Solomon 2:1")), QString());
        QCOMPARE(mrStages(3).at(1), QStringLiteral("Comparing all 3 references\u2026"));
    }

    void activityAndSavedForms()
    {
        MultiReferenceRequest request = mrJohnRequest();
        const MultiReferenceWeight result = mrTwoReferenceResult();
        const AnalysisActivityEntry entry = mrActivity(request, result, QDateTime::currentDateTime());
        QCOMPARE(entry.kind, QStringLiteral("synthesis"));
        // Only three of the result's five dimensions go into the entry.
        QCOMPARE(entry.shares.size(), 3);
        // The two references differ in type, and the entry carries that of the first.
        QCOMPARE(entry.type, std::optional<QString>(QStringLiteral("typology")));
        // The source comes first and the two references follow, which is why Song of Solomon is at
        // index 2.
        QCOMPARE(entry.refs.size(), 3);
        QCOMPARE(entry.refs.at(0).e, std::nullopt);
        QCOMPARE(entry.refs.at(2).b, QStringLiteral("Song of Solomon"));
        QCOMPARE(entry.refs.at(2).id, QStringLiteral("song-of-solomon"));
        QCOMPARE(entry.refs.at(2).e, std::optional<int>(1));
        request.sourceVerseEnd = 15;
        QCOMPARE(mrActivity(request, result, {}).refs.at(0).e, std::optional<int>(15));
        QCOMPARE(mrConsensusPassages(request).at(0).verseEnd, 15);
        // An end verse of 0 is treated as no end, so the passage closes on its start verse, 14.
        request.sourceVerseEnd = 0;
        QCOMPARE(mrConsensusPassages(request).at(0).verseEnd, 14);
        QCOMPARE(mrConsensusPassages(request).size(), 3);

        // The saved list holds the references without the source, so its indexes are one lower
        // than in the activity entry. An empty summary becomes a missing note, not an empty one.
        const QList<AnalysisSavedReference> saved = mrSavedReferences(request, result);
        QCOMPARE(saved.size(), 2);
        QCOMPARE(saved.at(0).note, std::optional<QString>(QStringLiteral("One")));
        QCOMPARE(saved.at(1).note, std::nullopt);
        QCOMPARE(saved.at(1).bookId, QStringLiteral("song-of-solomon"));

        // Texts are looked up by label, and a reference missing from the map gets an empty text.
        // The type is the display form "Typology" here, where the activity entry has "typology".
        const QList<AnalysisPassageInput> inputs = mrReferenceInputs(request, {{QStringLiteral("Numbers 21:9"), "x"}});
        QCOMPARE(inputs.at(0).type, QStringLiteral("Typology"));
        QCOMPARE(inputs.at(0).text, QStringLiteral("x"));
        QCOMPARE(inputs.at(1).text, QString());
        QCOMPARE(inputs.at(0).verse, std::optional<int>(9));
    }

    void referenceTextsFallBack()
    {
        AnalysisRig rig;
        MultiRefInput ref = mrJohnRequest().refs.first();
        ref.text = QStringLiteral("the caller's text");
        // With a usable book id the Bible's own wording wins, and the caller's text is ignored.
        QVERIFY(runToEnd(mrLoadRefText(BibleJsonService::instance(), ref, QStringLiteral("kjv"), QStringLiteral("kjv"))).contains(QStringLiteral("serpent of brass")));
        // Without a book id there is no verse to load. The caller's text then stands in only if
        // the two translation ids agree apart from case: "BSB" matches "bsb", while "web" does not
        // and gives an empty text.
        ref.bookId.clear();
        QCOMPARE(runToEnd(mrLoadRefText(BibleJsonService::instance(), ref, QStringLiteral("BSB"), QStringLiteral("bsb"))), QStringLiteral("the caller's text"));
        QCOMPARE(runToEnd(mrLoadRefText(BibleJsonService::instance(), ref, QStringLiteral("web"), QStringLiteral("bsb"))), QString());
        QVERIFY(runToEnd(mrLoadSourceText(BibleJsonService::instance(), mrJohnRequest(), QStringLiteral("kjv"))).contains(QStringLiteral("And as Moses")));
    }

    void failedRunsShowStateErrorsOnly()
    {
        // A StateError carries wording meant for the user and is shown as it is; other exceptions
        // are replaced by one general sentence.
        const StateError fewer("Select at least two references to synthesize.");
        QCOMPARE(analysisFailureMessage(fewer), QStringLiteral("Select at least two references to synthesize."));
        // A time-out loading the source, or any other failure, keeps its inner wording to itself.
        QCOMPARE(analysisFailureMessage(std::runtime_error("source text timed out")),
                 QStringLiteral("Couldn't analyze this."));
    }

    void quickResultBodies()
    {
        AnalysisRig rig;
        MultiReferenceWeight quick = mrTwoReferenceResult();
        // A result without per-reference entries is what the bodies treat as a quick one.
        quick.references.clear();
        // The bodies are built without a parent, so the unique_ptr owns and deletes them.
        std::unique_ptr<QWidget> references(mrReferencesBody(quick, {}, 0, [](int) {}));
        auto *empty = qobject_cast<RwTabEmpty *>(references.get());
        QVERIFY(empty);
        QCOMPARE(empty->message(), QStringLiteral("Per-reference breakdowns are available in Deep Analysis."));
        std::unique_ptr<QWidget> evidence(mrEvidenceBody(quick, 0, {}));
        QCOMPARE(qobject_cast<RwTabEmpty *>(evidence.get())->message(),
                 QStringLiteral("Evidence is available per reference in Deep Analysis."));
        std::unique_ptr<QWidget> synthesis(mrSynthesisBody(QStringLiteral("John 3:14"), QStringLiteral("And as Moses"),
                                                           quick, {}, std::nullopt, [](std::optional<int>) {}));
        // Without entries there is nothing to choose between, so not even the "All" chip is made.
        QVERIFY(synthesis->findChildren<MrChip *>().isEmpty());

        // With entries: "All" and one chip per reference; a chip tap focuses its number.
        std::optional<int> focused;
        std::unique_ptr<QWidget> chips(
            mrWitnessChips(mrTwoReferenceResult(), 2, [&focused](std::optional<int> number) { focused = number; }));
        // "All" takes index 0, so a chip's index equals its reference number: focus 2 selects
        // all.at(2).
        const QList<MrChip *> all = chips->findChildren<MrChip *>();
        QCOMPARE(all.size(), 3);
        QCOMPARE(all.at(0)->label(), QStringLiteral("All"));
        QVERIFY(!all.at(0)->isSelected());
        QVERIFY(all.at(2)->isSelected());
        // The row has no window around it, so it is given a size and shown to let the chips be
        // laid out before one is clicked at its centre.
        chips->resize(400, 80);
        chips->show();
        QTest::mouseClick(all.at(1), Qt::LeftButton);
        QCOMPARE(focused, std::optional<int>(1));
    }
};

LECTORIO_TEST(MultiReferenceWeightViewTest)
#include "multi_reference_weight_view_test.moc"
