// The commentator comparison over the imported commentaries (test data of the
// build): the digest of three real voices on Psalm 1:1, one evidence row of
// Spurgeon's Psalm 23:1 text, and a 6 KB answer streamed in 125 deltas.

#include "bench_figures.h"
#include "features/consensus/application/commentary_consensus_evidence.h"
#include "features/consensus/application/commentary_consensus_model.h"
#include "features/consensus/application/commentary_consensus_service.h"
#include "services/analysis/partial_json.h"

#include <QElapsedTimer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace lectorio;

namespace {

// Times three parts of the commentator comparison: building a digest, finding the evidence for one
// claim and previewing an answer while it streams in. The first two take real text from
// consensusIndex(), which loads an index on first use and keeps it for later calls, so loading
// stays outside the timed loops. The streaming benchmark needs no files, as it generates its
// answer as JSON. The benchmarks check their input or result and skip when it does not fit, and
// they report medians.
const CommentaryCompactIndex &consensusIndex(const QString &id)
{
    static QHash<QString, CommentaryCompactIndex> indexes;
    if (!indexes.contains(id)) {
        QString folder = qEnvironmentVariable("LECTORIO_TEST_COMMENTARY_DIR");
        if (folder.isEmpty())
            folder = QStringLiteral(LECTORIO_TEST_COMMENTARY_DIR_DEFAULT);
        // The Concise Commentary is built in: its index lies among the assets.
        QString concise = qEnvironmentVariable("LECTORIO_TEST_COMMENTARY");
        if (concise.isEmpty())
            concise = QStringLiteral(LECTORIO_TEST_COMMENTARY_DEFAULT);
        // Only "mhcc" has a path of its own; any other id becomes a file name in the folder, so
        // "tdavid" is read from tdavid.compact.json.
        QFile file(id == QLatin1String("mhcc") ? concise : folder + QLatin1Char('/') + id + QStringLiteral(".compact.json"));
        // qFatal() ends the program, so a missing file stops the whole benchmark run and not just
        // one benchmark.
        if (!file.open(QIODevice::ReadOnly))
            qFatal("the imported commentary %s is missing", qPrintable(id));
        indexes.insert(id, CommentaryCompactIndex::fromJson(json::parseObject(file.readAll())));
    }
    // The reference points into the hash, and inserting another id may move the stored values. Use
    // it before calling this function with a new id, as the digest benchmark does by copying the
    // entries out at once.
    return indexes[id];
}

void BM_DigestPsalm1_1(benchmark::State &state)
{
    QList<CommentaryEntry> entries;
    for (const QString &id : {QStringLiteral("mhcc"), QStringLiteral("tdavid"), QStringLiteral("scofield")})
        entries << consensusIndex(id).entriesAt(QStringLiteral("Psalms"), 1, 1);
    const QList<CommentaryVoice> voices = groupCommentaryVoices(entries);
    // The cost of a digest depends on the number of voices, so a figure for fewer than three could
    // not be compared with earlier runs.
    if (voices.size() != 3) {
        state.SkipWithError("three voices were expected on Psalm 1:1");
        return;
    }
    std::vector<double> micros;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        benchmark::DoNotOptimize(buildConsensusDigest(QStringLiteral("Psalms 1:1"), voices));
        micros.push_back(clock.nsecsElapsed() / 1e3);
    }
    bench::reportFigure("consensus digest psalm 1:1", bench::median(micros), "us");
}
BENCHMARK(BM_DigestPsalm1_1)->Unit(benchmark::kMicrosecond)->Iterations(lectorio::bench::runs(200));

void BM_EvidenceRowTreasury(benchmark::State &state)
{
    const QList<CommentaryVoice> voices =
        groupCommentaryVoices(consensusIndex(QStringLiteral("tdavid")).entriesAt(QStringLiteral("Psalms"), 23, 1));
    if (voices.isEmpty()) {
        state.SkipWithError("the Treasury has nothing on Psalm 23:1");
        return;
    }
    // A paraphrase and not a quotation, so that the search has to settle for the closest sentence.
    const QString claim = QStringLiteral("The Lord provides for his flock as a shepherd who never leaves his sheep in want.");
    std::vector<double> millis;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const std::optional<ConsensusEvidence> evidence = consensusEvidenceFor(voices.first(), claim, std::nullopt);
        millis.push_back(clock.nsecsElapsed() / 1e6);
        // An exact match fails the run as well as no match, because the figure is meant for the
        // closest-sentence case.
        if (!evidence || evidence->exact) {
            state.SkipWithError("no closest sentence was found");
            return;
        }
    }
    bench::reportFigure("consensus evidence row tdavid", bench::median(millis), "ms");
}
BENCHMARK(BM_EvidenceRowTreasury)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(50));

// About 6 KB: six readings, agreements and disagreements with quotes.
QString sixKilobyteAnswer()
{
    Json voices = Json::array();
    Json agreements = Json::array();
    // Each pass adds one reading and one agreement that quotes the same voice, so the quoted ids 1
    // to 6 all have a reading in the answer.
    for (int id = 1; id <= 6; ++id) {
        voices.push_back({{"id", id},
                          {"senses", {"literal", "poetic", "typological"}},
                          {"reading", QString(QStringLiteral("Reads the shepherd as the Lord who keeps his flock. ")).repeated(8).toStdString()}});
        agreements.push_back({{"point", "The Lord provides for his people in every want."},
                              {"voices", {1, 2, 3, 4, 5, 6}},
                              {"quotes", {{{"voice", id}, {"text", "The Lord is my shepherd; I shall not want."}}}}});
    }
    Json disagreements = Json::array();
    for (int k = 0; k < 8; ++k)
        disagreements.push_back({{"question", "Is the shepherd David's king or Christ?"},
                                 {"sides", {{{"view", "The king of Israel."}, {"voices", {1, 2}}},
                                            {{"view", "Christ the good shepherd."}, {"voices", {3, 4, 5}}}}}});
    const Json answer{{"summary", QString(QStringLiteral("Six voices compared. ")).repeated(20).toStdString()},
                      {"voices", voices},
                      {"agreements", agreements},
                      {"disagreements", disagreements}};
    return json::dump(answer);
}

void BM_Stream6KB(benchmark::State &state)
{
    const QString answer = sixKilobyteAnswer();
    // Keeps the size near the one named in the figure. Editing the sentences above can push the
    // answer out of this range, and the benchmark then skips.
    if (answer.size() < 5500 || answer.size() > 6600) {
        state.SkipWithError("the answer is not about 6 KB");
        return;
    }
    // Rounds up, so at most 125 steps are needed: 6,000 characters give 6124 / 125 = 48 and 125
    // steps, while 6,001 give 49 and 123 steps.
    const qsizetype delta = (answer.size() + 124) / 125;
    std::vector<double> millis;
    for (auto _ : state) {
        // A new run per iteration keeps the last preview of one pass out of the next.
        ConsensusRun run;
        int previews = 0;
        QObject::connect(&run, &ConsensusRun::previewChanged, &run, [&previews] { ++previews; });
        QElapsedTimer clock;
        clock.start();
        // The bound lets the last step reach or pass the end, where left() returns the whole
        // answer: with 6,001 characters and steps of 49 the last end is 6,027. Each step parses
        // the text from its beginning again, so the work grows with the square of the length. A
        // prefix that yields no JSON is passed over and leaves the preview as it was.
        for (qsizetype end = delta; end < answer.size() + delta; end += delta)
            if (const std::optional<Json> partial = parsePartialJsonMap(answer.left(end)))
                run.setPreview(CommentaryConsensus::fromJson(filterPartialAnalysis(*partial), 6));
        millis.push_back(clock.nsecsElapsed() / 1e6);
        // Uses the counter that the signal handler raises, so the compiler cannot treat it as
        // unneeded.
        benchmark::DoNotOptimize(previews);
    }
    bench::reportFigure("consensus stream 6 KB", bench::median(millis), "ms");
}
BENCHMARK(BM_Stream6KB)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(10));

} // namespace
