// The analysis views: a partial answer arriving into the reference-weight
// loading body that shows both passages, one painted frame of the synthesis
// hub graph with six spokes, and the topic spans of a 300-character verse.

#include "bench_figures.h"
#include "features/analysis/application/topic_verse_weight_parts.h"
#include "features/analysis/presentation/screens/reference_weight_view.h"
#include "features/analysis/presentation/widgets/mr_hub_graph.h"
#include "models/analysis/reference_weight.h"
#include "models/analysis/topic_verse_weight.h"
#include "theme/app_colors.h"

#include <QElapsedTimer>
#include <QImage>

#include <benchmark/benchmark.h>

using namespace lectorio;

namespace {

// Both texts start with their verse number. The highlights in benchPartial() are quoted from them,
// so a change of wording here has to be carried over there.
const QString kBenchSource = QStringLiteral(
    "14 And as Moses lifted up the serpent in the wilderness, even so must the Son of man be lifted up:");
const QString kBenchTarget =
    QStringLiteral("9 And Moses made a serpent of brass, and put it upon a pole, and it came to pass, that if a "
                   "serpent had bitten any man, when he beheld the serpent of brass, he lived.");

ReferenceWeight benchPartial(int typology)
{
    ReferenceWeight partial;
    // The two percents add up to 100 for a `typology` from 0 to 100: 60 gives 60 and 40.
    partial.dimensions = {{"typology", "Typology", typology, "A type of the cross."},
                          {"verbal", "Verbal echo", 100 - typology, "The lifted serpent."}};
    // Each phrase is found word for word in its passage, so the repaint includes the marked text.
    // "serpent of brass" stands twice in the target.
    partial.sourceHighlights = {{"lifted up the serpent", "typology"}, {"wilderness", "verbal"}};
    partial.targetHighlights = {{"serpent of brass", "typology"}, {"he lived", "verbal"}};
    return partial;
}

void BM_ReferenceWeightPartialRepaint(benchmark::State &state)
{
    RwLoadingBody body(QStringLiteral("John 3:14"), QStringLiteral("Numbers 21:9"), QStringLiteral("Typology"));
    body.resize(388, 700);
    // Texts and a first partial are in place before the warm-up paint, so the loop measures a
    // change to a filled body and not its first filling.
    body.setTexts(kBenchSource, kBenchTarget);
    body.setPartial(benchPartial(60));
    body.show();
    QImage canvas(body.size(), QImage::Format_ARGB32_Premultiplied);
    // Pays for the first layout and the glyphs outside the clock.
    body.render(&canvas);
    int step = 0;
    std::vector<double> millis;
    for (auto _ : state) {
        // The remainder binds first, so the value runs from 55 to 64 and starts again. Two
        // partials in a row always differ, so a round cannot gain from being handed the same
        // values again.
        const ReferenceWeight partial = benchPartial(55 + step++ % 10);
        QElapsedTimer clock;
        clock.start();
        // No event loop runs here, so the update that the new partial asks for is drawn by the
        // render call after it. Both belong to the figure.
        body.setPartial(partial);
        body.render(&canvas);
        millis.push_back(clock.nsecsElapsed() / 1e6);
    }
    bench::reportFigure("reference weight partial repaint", bench::median(millis), "ms");
}
BENCHMARK(BM_ReferenceWeightPartialRepaint)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(100));

void BM_HubGraphFrame(benchmark::State &state)
{
    QList<MrSpoke> spokes;
    for (const char *label : {"Numbers 21:9", "Romans 5:8", "Isaiah 53:5", "Galatians 3:13", "2 Kings 18:4", "John 12:32"})
        spokes.push_back({QString::fromLatin1(label), AppColors::primary()});
    // The callback does nothing, as no spoke is tapped here.
    MrHubGraph graph(QStringLiteral("John 3:14"), spokes, 2, [](int) {});
    graph.resize(388, graph.height()); // the box is 42 per spoke: 252 for six
    QImage canvas(graph.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> millis;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // Nothing is painted before the loop, so the first round also carries the one-time costs.
        // The median keeps that single round from setting the figure.
        graph.render(&canvas);
        millis.push_back(clock.nsecsElapsed() / 1e6);
    }
    bench::reportFigure("hub graph frame 6 spokes", bench::median(millis), "ms");
}
BENCHMARK(BM_HubGraphFrame)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(200));

void BM_TopicSpans(benchmark::State &state)
{
    QString verse;
    while (verse.size() < 300)
        verse += QStringLiteral("For God so loved the world, that he gave his only begotten Son, that whosoever "
                                "believeth in him should not perish. ");
    // One sentence is 115 characters long, so three are joined and the third is cut 70 characters
    // in, just after the w of "whosoever". "loved" therefore occurs three times and "whosoever"
    // twice.
    verse.truncate(300);
    const QStringList phrases{"loved",       "the world", "gave",    "only begotten", "Son",        "whosoever",
                              "believeth",   "in him",    "perish",  "For God",       "so loved",   "that he"};
    QList<TopicWeight> topics;
    // Shares 40 phrases among six topics: 40 / 6 is 6 and the remainder of 4 goes to the first
    // four topics, so 4 × 7 + 2 × 6 = 40. Each topic starts seven places further in the list of
    // twelve and wraps round: topic 1 takes phrases 7 to 11, then 0 and 1, which topic 0 has too.
    // Topics thus compete for the same words. The weights run from 0.3 to 0.9.
    for (int topic = 0; topic < 6; ++topic) {
        TopicWeight weight{QStringLiteral("Topic %1").arg(topic), 100 / 6, QString(), {}};
        for (int phrase = 0; phrase < 40 / 6 + (topic < 40 % 6 ? 1 : 0); ++phrase)
            weight.phrases.push_back({phrases.at((topic * 7 + phrase) % phrases.size()), 0.3 + 0.1 * (phrase % 7)});
        topics.push_back(weight);
    }
    // The colour depends on the name alone, so a topic keeps its colour from round to round. The
    // cast cuts the hash to the 32 bits of a colour value.
    const auto colourFor = [](const QString &name) { return quint32(qHash(name)); };
    std::vector<double> micros;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        benchmark::DoNotOptimize(topicSpans(colourFor, std::nullopt, verse, topics));
        micros.push_back(clock.nsecsElapsed() / 1e3);
    }
    bench::reportFigure("topic spans 6 topics 40 phrases", bench::median(micros), "us");
}
BENCHMARK(BM_TopicSpans)->Unit(benchmark::kMicrosecond)->Iterations(lectorio::bench::runs(500));

} // namespace
