// The analysis building blocks: the orbit map of a six-reference deep
// synthesis, the synchronous link finders over 2 KB of analysis prose, one
// tick of the shimmering verse card and the already-in-the-note rule over a
// note of 200 blocks.

#include "bench_figures.h"
#include "features/analysis/application/analysis_orbit_graph.h"
#include "features/analysis/application/analysis_text_links.h"
#include "features/analysis/application/stored_analysis.h"
#include "features/analysis/presentation/widgets/rw_cards.h"
#include "utils/animation_controller.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace lectorio;

namespace {

// The three inputs of synthesisOrbitSpec kept together. The source has its value here, while
// `sent` and `result` start empty and are filled by sixReferences().
struct SixReferences {
    QList<AnalysisPassageInput> sent;
    MultiReferenceWeight result;
    AnalysisPassageInput source{"John 3:14", "And as Moses lifted up the serpent in the wilderness, even so must the Son of man be lifted up:",
                                "", QStringLiteral("john"), 3, 14};
};

SixReferences sixReferences()
{
    SixReferences six;
    const QStringList refs{"Numbers 21:9", "Romans 5:8", "Isaiah 53:5", "Galatians 3:13", "2 Kings 18:4", "John 12:32"};
    six.result.summary = "Each reference looks to the cross.";
    // The four percents add up to 100: 40 + 25 + 20 + 15.
    six.result.dimensions = {{"typology", "Typology", 40, "A type."}, {"verbal", "Verbal echo", 25, ""},
                             {"theme", "Shared theme", 20, ""}, {"prophecy", "Prophecy / fulfillment", 15, ""}};
    // Reference numbers count from 1. The second is two places on, wrapping at six, so the pair
    // never names one reference twice: i = 0 gives 1 and 3, i = 4 gives 5 and 1.
    for (int i = 0; i < 10; ++i)
        six.result.sourceHighlights.append({QStringLiteral("phrase %1 of the source").arg(i), "typology", {1 + i % 6, 1 + (i + 2) % 6}});
    // Both lists are filled in one loop, so index i means the same passage in `sent` and in
    // `result.references`. Keep that pairing when adding a reference. The labels and texts differ,
    // while the book, chapter and verse fields are the same for all six.
    for (qsizetype i = 0; i < refs.size(); ++i) {
        six.sent.append({refs[i], QStringLiteral("The text of ") + refs[i], "Typology", QStringLiteral("numbers"), 21, 9});
        six.result.references.append({refs[i], "typology", "It points to the cross. More follows.",
                                      {{"typology", "Typology", 50, ""}, {"verbal", "Verbal echo", 30, ""}},
                                      {{"the serpent", "typology"}, {"lifted", "verbal"}, {"looked", "theme"}}, {}});
    }
    return six;
}

void BM_SynthesisOrbitGraph(benchmark::State &state)
{
    const SixReferences six = sixReferences();
    std::vector<double> millis;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // The spec is built inside the clock: the figure covers the way from the stored result to
        // the finished graph, not the graph alone.
        const AnalysisOrbitSpec spec = synthesisOrbitSpec(six.sent, six.result, six.source);
        benchmark::DoNotOptimize(buildAnalysisOrbitGraph(spec));
        millis.push_back(clock.nsecsElapsed() / 1e6);
    }
    bench::reportFigure("synthesis orbit graph 6 refs", bench::median(millis), "ms");
}
BENCHMARK(BM_SynthesisOrbitGraph)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(100));

void BM_LinkedTextScan(benchmark::State &state)
{
    // Passages and confession citations are mixed in one text, so each finder meets its own kind
    // of reference and also the other kind, which it has to pass over.
    QString text;
    while (text.size() < 2048)
        text += "As John 3:14 recalls Numbers 21:9, the Westminster Confession of Faith 8.4 and the Heidelberg "
                "Catechism, Q&A 1 read the lifted serpent as the cross; compare Romans 5:8 and the Canons of Dort 2. ";
    // Cuts the text to exactly 2048 characters, even in the middle of a citation, so that the size
    // in the figure's name holds.
    text.truncate(2048);
    std::vector<double> millis;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // Both finders run under one clock, so the figure is their sum and a change in it does not
        // tell which of them moved.
        benchmark::DoNotOptimize(analysisPassageLinks(text));
        benchmark::DoNotOptimize(analysisConfessionLinks(text));
        millis.push_back(clock.nsecsElapsed() / 1e6);
    }
    bench::reportFigure("linked text scan 2 KB", bench::median(millis), "ms");
}
BENCHMARK(BM_LinkedTextScan)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(100));

void BM_AnimatedVerseCardTick(benchmark::State &state)
{
    QStringList words;
    // 18 of the 120 words are "serpent,", at i = 0, 7 and so on to 119; the other 102 are
    // "lifted".
    for (int i = 0; i < 120; ++i)
        words.append(i % 7 == 0 ? QStringLiteral("serpent,") : QStringLiteral("lifted"));
    RwAnimatedVerseCard card(QStringLiteral("JOHN 3:14 · KJV"), words.join(QLatin1Char(' ')));
    // The height follows from the width, so the whole verse fits and is painted, and the canvas
    // made next has the same size.
    card.resize(388, card.heightForWidth(388));
    QImage canvas(card.size(), QImage::Format_ARGB32_Premultiplied);
    double t = 0;
    std::vector<double> millis;
    for (auto _ : state) {
        // The remainder keeps t below 1 however many rounds run, starting the wash again after
        // about 156 ticks.
        t = std::fmod(t + 1.0 / 156, 1.0); // one 60 Hz frame of the 2.6 s wash
        // Set by hand and before the clock starts: the frames are the same in every run, and the
        // figure holds the painting without the work of changing the value.
        card.wash().setValue(t);
        QElapsedTimer clock;
        clock.start();
        card.render(&canvas);
        millis.push_back(clock.nsecsElapsed() / 1e6);
    }
    bench::reportFigure("animated verse card tick 120 words", bench::median(millis), "ms");
}
BENCHMARK(BM_AnimatedVerseCardTick)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(200));

void BM_BlocksToAppend(benchmark::State &state)
{
    ReferenceWeight weight;
    weight.summary = "The serpent lifted up.";
    weight.dimensions = {{"typology", "Typology", 60, "A type."}, {"verbal", "Verbal echo", 40, ""}};
    const AnalysisPassageInput source{"John 3:14", "", "", QStringLiteral("john"), 3, 14};
    const AnalysisPassageInput target{"Numbers 21:9", "", "", QStringLiteral("numbers"), 21, 9};
    // Made by the app's own builder, so the blocks have the shape that the rule meets in a real
    // note.
    const QList<NoteBlock> record = referenceAnalysisBlocks(weight, source, target, QStringLiteral("kjv"));
    QList<NoteBlock> existing;
    // Leaves room for the record: if it had 6 blocks, the loop would stop at 194 lines, and the 5
    // added next would bring the note to 199.
    while (existing.size() + record.size() < 200)
        existing.append(NoteBlock::textBlock(QStringLiteral("A line of the note, number %1.").arg(existing.size())));
    existing.append(record.mid(0, record.size() - 1)); // the text run without its embed, at the end
    std::vector<double> millis;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // The note ends in a run that matches the record but for its last block, so the rule has a
        // near match to settle and not a plain miss.
        benchmark::DoNotOptimize(analysisBlocksToAppend(existing, record));
        millis.push_back(clock.nsecsElapsed() / 1e6);
    }
    bench::reportFigure("analysis blocks to append 200 blocks", bench::median(millis), "ms");
}
BENCHMARK(BM_BlocksToAppend)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(200));

} // namespace
