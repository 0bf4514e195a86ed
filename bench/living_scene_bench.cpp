// The keyword fallback's scan of one book: a tagged book as large as Genesis,
// written from the KJV Genesis study source (each word a noun token with its
// Strong's number), decoded and scored for the 20 questions of a round.

#include "bench_figures.h"
#include "config/app_paths.h"
#include "features/living_scene/application/keyword_fallback.h"
#include "features/living_scene/application/keyword_resolution.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <vector>

using namespace lectorio;

namespace {

constexpr int kJobs = 20;

QString genesisStudySource()
{
    const QDir folder(assetPath(QStringLiteral("bible/sources/kjv")));
    const QStringList files = folder.entryList({QStringLiteral("*-GENeng-*.usfm")}, QDir::Files);
    if (files.isEmpty())
        throw std::runtime_error("the KJV study sources are missing (build the assets first)");
    QFile file(folder.filePath(files.front()));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the KJV Genesis study source cannot be read");
    return QString::fromUtf8(file.readAll());
}

// {"1": {"1": [[word, strong, "HNcmsa", word], …], …}, …}
QString taggedGenesis()
{
    static const QRegularExpression marker(
        QStringLiteral(R"re(\\c (\d+)|\\v (\d+)|\\w ([^|\\]+)\|(?:strong="([HG]\d+)")?[^\\]*\\w\*)re"));
    nlohmann::json book = nlohmann::json::object();
    std::string chapter = "1";
    std::string verse = "1";
    for (const QRegularExpressionMatch &match : marker.globalMatch(genesisStudySource())) {
        if (match.hasCaptured(1)) {
            chapter = match.captured(1).toStdString();
        } else if (match.hasCaptured(2)) {
            verse = match.captured(2).toStdString();
        } else {
            const std::string word = match.captured(3).toStdString();
            book[chapter][verse].push_back({word, match.captured(4).toStdString(), "HNcmsa", word});
        }
    }
    return QString::fromStdString(book.dump());
}

QList<KeywordScanJob> roundJobs()
{
    QList<KeywordScanJob> jobs;
    for (int i = 0; i < kJobs; ++i)
        jobs.push_back({QStringLiteral("q%1").arg(i), 2 * i + 1, 1, 40,
                        contentWords(QStringLiteral("The waters and the light of the firmament")),
                        contentWords(QStringLiteral("What did God divide in the beginning?"))});
    return jobs;
}

void BM_KeywordScanGenesis(benchmark::State &state)
{
    const KeywordScanMessage message{taggedGenesis(), roundJobs()};
    if (message.text.size() < 1'000'000)
        throw std::runtime_error("the tagged Genesis is too small");
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const KeywordBookScan scan = KeywordFallback::scanBook(message);
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (!scan.failure.isEmpty() || scan.results.isEmpty())
            throw std::runtime_error("the scan found nothing");
        benchmark::DoNotOptimize(scan);
    }
    bench::reportFigure("keyword scan genesis-sized book", bench::median(runs), "ms");
}
BENCHMARK(BM_KeywordScanGenesis)->Iterations(9)->Unit(benchmark::kMillisecond);

} // namespace
