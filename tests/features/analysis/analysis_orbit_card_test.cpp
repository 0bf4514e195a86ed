/*
 * Checks what an orbit card says about the node it was opened for, then the orbit view, its legend
 * and a card inside a bottom sheet. Most tests shape a sample weight, turn it into a spec, build
 * the graph from that and pick a node by id: "p:" for passages, "d:" for dimensions, "w:" with a
 * position for phrases. The card works out its kicker, lines and action from the node together
 * with the spec, so both must come from the same input.
 */
#include "analysis_rig.h"
#include "analysis_samples.h"
#include "features/analysis/application/analysis_orbit_graph.h"
#include "features/analysis/presentation/widgets/analysis_orbit_view.h"
#include "features/analysis/presentation/widgets/rw_parts.h"
#include "models/analysis/interpretive_sense_colors.h"
#include "platform/motion_preference.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// An unknown id yields a default node instead of a null pointer, so a wrong id shows up as a
// failed comparison and not as a crash.
OrbitNode nodeOf(const OrbitGraph &graph, const QString &id)
{
    const OrbitNode *node = graph.byId(id);
    return node ? *node : OrbitNode{};
}

// The router may stay null, as these tests ask whether a card has an action but do not run it.
std::unique_ptr<AnalysisOrbitCard> cardFor(const AnalysisOrbitSpec &spec, const QString &id, Router *router = nullptr)
{
    const auto graph = buildAnalysisOrbitGraph(spec);
    return std::make_unique<AnalysisOrbitCard>(nodeOf(*graph, id), spec, [] {}, std::nullopt, router);
}

// The task is started detached, so host, spec and router are taken by value and live in the
// coroutine while it is suspended. The pointer behind out belongs to the caller and must still
// exist when the sheet is built.
QCoro::Task<> openCardSheet(QPointer<QWidget> host, QPointer<AnalysisOrbitCard> *out, AnalysisOrbitSpec spec,
                            QPointer<Router> router)
{
    const std::function<QWidget *(ModalSheet &)> build = [out, spec, router](ModalSheet &) -> QWidget * {
        const auto graph = buildAnalysisOrbitGraph(spec);
        // The node is dereferenced without a check, so the spec must be one that has a "target"
        // passage.
        auto *card = new AnalysisOrbitCard(*graph->byId("p:target"), spec, [] {}, std::nullopt, router);
        *out = card;
        return card;
    };
    co_await showModalBottomSheet(host, build);
}

} // namespace

class AnalysisOrbitCardTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt runs this after each test, failed ones included, so a test that turns animations off
    // cannot affect the next.
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void passageCards()
    {
        AnalysisPassageInput target = numbers219();
        const AnalysisOrbitSpec spec = referenceOrbitSpec(serpentWeight(), john314(), target);
        const auto centre = cardFor(spec, "p:source");
        QCOMPARE(centre->kicker(), QString("Source"));
        QVERIFY(!centre->action());
        QVERIFY(centre->lines().contains("2 phrases on the map — tap one to see what it carries."));

        const auto compared = cardFor(spec, "p:target");
        QCOMPARE(compared->kicker(), QString("Reference · Typology"));
        QVERIFY(compared->action());

        // One target highlight, no verse and no type: the kicker loses its " · Typology", the
        // action disappears and the count reads "1 phrase" in the singular.
        ReferenceWeight onePhrase = serpentWeight();
        onePhrase.targetHighlights = {{"serpent of brass", "typology"}};
        target.verse.reset();
        target.type.clear();
        const AnalysisOrbitSpec bare = referenceOrbitSpec(onePhrase, john314(), target);
        const auto noVerse = cardFor(bare, "p:target");
        QCOMPARE(noVerse->kicker(), QString("Reference"));
        QVERIFY(!noVerse->action());
        QVERIFY(noVerse->lines().contains("1 phrase on the map — tap one to see what it carries."));

        const AnalysisOrbitSpec none = referenceOrbitSpec(serpentWeight(false), john314(), numbers219());
        QVERIFY(cardFor(none, "p:source")->lines().contains("No phrase of this passage is on the map."));
    }

    void dimensionCardsCountPhrasesAndPassages()
    {
        // Typology has two phrases in the source and one in the target, hence 3 phrases in 2
        // passages. Verbal has one phrase, and theme has none.
        ReferenceWeight weight = serpentWeight();
        weight.sourceHighlights = {{"lifted up the serpent", "typology"}, {"Son of man", "typology"}, {"be lifted up", "verbal"}};
        weight.targetHighlights = {{"serpent of brass", "typology"}};
        const AnalysisOrbitSpec spec = referenceOrbitSpec(weight, john314(), numbers219());
        const auto typology = cardFor(spec, "d:typology");
        QCOMPARE(typology->kicker(), QString("Connection"));
        QCOMPARE(typology->lines().first(), QString("55% of the connection"));
        QVERIFY(typology->lines().contains("Carried by 3 phrases in 2 passages."));
        QVERIFY(cardFor(spec, "d:verbal")->lines().contains("Carried by 1 phrase in 1 passage."));
        QVERIFY(cardFor(spec, "d:theme")->lines().contains("No phrase on the map carries it."));
        // Without the target's phrase, the two in the source remain, so both the count and the
        // singular "passage" change.
        weight.targetHighlights.clear();
        const AnalysisOrbitSpec oneSide = referenceOrbitSpec(weight, john314(), numbers219());
        QVERIFY(cardFor(oneSide, "d:typology")->lines().contains("Carried by 2 phrases in 1 passage."));
        // An empty note leaves its line out.
        QCOMPARE(cardFor(spec, "d:theme")->lines().size(), 2);
    }

    void phraseCards()
    {
        ReferenceWeight weight = serpentWeight();
        // "unknown" matches no dimension, so the card shows the key itself where a label would
        // stand.
        weight.sourceHighlights = {{"lifted up the serpent", "typology"}, {"Son of man", "unknown"}};
        const AnalysisOrbitSpec spec = referenceOrbitSpec(weight, john314(), numbers219());
        const auto known = cardFor(spec, "w:0");
        QCOMPARE(known->kicker(), QString("Phrase"));
        QCOMPARE(known->lines().first(), QString("In John 3:14 · Typology"));
        QCOMPARE(known->lines().last(), john314().text);
        QCOMPARE(cardFor(spec, "w:1")->lines().first(), QString("In John 3:14 · unknown"));

        // In a synthesis a phrase can also be touched by other references, which the line names in
        // their short form.
        const AnalysisOrbitSpec deep = synthesisOrbitSpec({numbers219(), romans58()}, serpentSynthesis(), john314());
        QCOMPARE(cardFor(deep, "w:0")->lines().first(), QString("In John 3:14 · Typology · Touched by Num 21:9"));

        // Neither the passage "nowhere" nor the reference "r9" exists in the spec. Both parts are
        // left out of the line, and the dimension's label is all that remains.
        AnalysisOrbitPhrase stray{"a stray phrase", "typology", "nowhere", "", {"r9"}};
        // Built by hand, so the card meets a phrase that its spec does not contain.
        OrbitNode node;
        node.id = "w:9";
        node.kind = OrbitNodeKind::phrase;
        node.payload = makeOrbitPayload(stray);
        AnalysisOrbitCard card(node, deep, [] {}, std::nullopt, nullptr);
        QCOMPARE(card.lines(), QStringList{"Typology"});
    }

    void viewEmptyStateAndLegend()
    {
        AnalysisRig rig;
        // A sense at 100 percent but without highlights: the view shows its message instead of a
        // map, and panel() is null.
        const AnalysisOrbitSpec thin = interpretiveOrbitSpec(interpretiveSenseColor, john314(), InterpretiveWeight{
            "", {{"literal", "Literal", 100, ""}}, {}, {}, "", {}});
        AnalysisOrbitView empty(buildAnalysisOrbitGraph(thin), thin, rig.router.get());
        QVERIFY(!empty.panel());
        QCOMPARE(empty.findChild<RwTabEmpty *>()->message(), QString("Nothing to map yet — this analysis tinted no phrases."));

        const AnalysisOrbitSpec senses = interpretiveOrbitSpec(interpretiveSenseColor, john314(), creationWeight());
        QCOMPARE(AnalysisOrbitLegend(senses).labels(), (QStringList{"This passage", "Literal", "Allegorical", "Moral"}));
        const AnalysisOrbitSpec reference = referenceOrbitSpec(serpentWeight(), john314(), numbers219());
        // Compares just the two passage entries, which come before the dimensions.
        QCOMPARE(AnalysisOrbitLegend(reference).labels().mid(0, 2), (QStringList{"Source", "Reference"}));
        AnalysisOrbitView full(buildAnalysisOrbitGraph(reference), reference, rig.router.get());
        QVERIFY(full.panel());
    }

    void readInBibleClosesItsSheetFirst()
    {
        MotionPreference::instance().setAnimationsDisabled(true);
        AnalysisRig rig({420, 800});
        rig.show();
        // Filled in when the sheet is built, and cleared by QPointer itself once the card is
        // deleted.
        QPointer<AnalysisOrbitCard> card;
        // Started without waiting, because the task does not finish until the sheet closes, and
        // that takes the call below.
        startDetached(openCardSheet(&rig.window, &card, referenceOrbitSpec(serpentWeight(), john314(), numbers219()),
                                    rig.router.get()));
        QTRY_VERIFY(card);
        QCOMPARE(rig.sheets().size(), 1);
        card->readInBible();
        // The location is checked right after the call, without polling, so the router must
        // already have moved when readInBible returns. The sheet may take a few more turns of the
        // event loop to go.
        QVERIFY(rig.router->location().startsWith("/bible?book=numbers&chapter=21&verse=9&flash="));
        QTRY_VERIFY(rig.sheets().isEmpty());
    }
};

LECTORIO_TEST(AnalysisOrbitCardTest)

#include "analysis_orbit_card_test.moc"
