// Lexicon text over the built Strong's dictionaries: the sense outline of
// G3056's definition, and every Greek and Hebrew definition reduced to plain
// text. Run with LECTORIO_ASSETS pointing at the run build's assets.

#include "bench_figures.h"
#include "config/app_paths.h"
#include "services/bible/original_text/lexicon_markup.h"
#include "features/lexicon_text/application/lexicon_outline.h"
#include "utils/json.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace lectorio;

namespace {

// Reads the whole file into memory and parses it. A file that cannot be opened throws, so no
// benchmark goes on with an empty dictionary.
Json builtLexicon(const QString &file)
{
    QFile in(assetPath(QStringLiteral("lexicons/") + file));
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error("the built Strong's dictionaries are missing (build the assets first)");
    return Json::parse(in.readAll().toStdString());
}

// Joins both dictionaries into one flat list, Greek first, without the Strong's keys.
QStringList allDefinitions()
{
    QStringList definitions;
    for (const char *file : {"greek-backup.json", "hebrew-backup.json"}) {
        // Kept in a variable: the loop over items() would outlive a temporary.
        const Json lexicon = builtLexicon(QString::fromLatin1(file));
        // Entries with no definition, or with one that is not a string, are passed over. The
        // presence test has to come first, since at() throws on a missing key.
        for (const auto &[key, entry] : lexicon.items())
            if (entry.contains("definition") && entry.at("definition").is_string())
                definitions << QString::fromStdString(entry.at("definition").get<std::string>());
    }
    return definitions;
}

void BM_LexiconOutlineG3056(benchmark::State &state)
{
    // Reading and parsing the dictionary stay ahead of the clock. A missing entry or definition
    // throws from at() on the next line.
    const Json greek = builtLexicon(QStringLiteral("greek-backup.json"));
    const QString definition = QString::fromStdString(greek.at("G3056").at("definition").get<std::string>());
    // One clock spans the whole loop, so that reading it does not weigh on each very short parse.
    QElapsedTimer clock;
    clock.start();
    qint64 runs = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseLexiconOutline(definition));
        ++runs;
    }
    // Nanoseconds become microseconds, then a mean: 5,000,000 ns over 1,000 passes gives 5 us.
    bench::reportFigure("lexicon outline g3056", double(clock.nsecsElapsed()) / 1e3 / double(runs), "us");
}
BENCHMARK(BM_LexiconOutlineG3056)->Unit(benchmark::kMicrosecond);

void BM_PlainTextAllStrongs(benchmark::State &state)
{
    const QStringList definitions = allDefinitions();
    // A list cut short would give a time that looks too good, so fewer than 10,000 definitions
    // ends the run.
    if (definitions.size() < 10000)
        throw std::runtime_error("fewer definitions than the dictionaries hold");
    // Holds one time per pass over the full list; the median keeps a single slow pass from
    // shifting the figure.
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        for (const QString &definition : definitions)
            benchmark::DoNotOptimize(lexiconPlainText(definition));
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    bench::reportFigure("plain text all strongs", bench::median(runs), "ms");
}
BENCHMARK(BM_PlainTextAllStrongs)->Iterations(lectorio::bench::runs(10))->Unit(benchmark::kMillisecond);

} // namespace
