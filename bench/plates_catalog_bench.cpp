// Illustration plates and the commentary catalogue: the plate index read
// from 2000 generated rows (decode, group, rank), one marker lookup over the
// loaded index, one frame of the inline block's opening drawn offscreen, and
// the catalogue's filters over 500 entries.
//
// Runs under the shared widgets main.

#include "bench_figures.h"
#include "features/commentaries/application/catalog_period.h"
#include "features/plates/application/plate_index.h"
#include "features/plates/presentation/widgets/inline_plate_block.h"

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <QImage>

#include <chrono>
#include <string>

using namespace lectorio;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point started)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
}

const char *const kPlateBooks[] = {"genesis", "exodus", "psalms", "isaiah", "matthew", "john", "acts", "revelation"};

// 2000 rows over eight books: chapter-level and verse plates, named and unnamed makers.
QString generatedPlateIndex()
{
    std::string text = R"({"plates": [)";
    for (int i = 0; i < 2000; ++i) {
        const std::string book = kPlateBooks[i % 8];
        const int chapter = 1 + (i / 8) % 40;
        const int verse = 1 + (i * 7) % 30;
        std::string name = book;
        name[0] = char(std::toupper(name[0]));
        const std::string ref = name + " " + std::to_string(chapter) + (i % 5 == 0 ? "" : ":" + std::to_string(verse));
        if (i > 0)
            text += ',';
        text += R"({"ref": ")" + ref + R"(", "book_id": ")" + book + R"(", "title": "Plate )" + std::to_string(i)
              + R"(", "artist": ")" + (i % 3 == 0 ? std::string("Unknown") : "Maker " + std::to_string(i % 17))
              + R"(", "year": )" + std::to_string(1400 + i % 500) + R"(, "source": "met", "source_id": ")"
              + std::to_string(i) + R"("})";
    }
    text += "]}";
    return QString::fromStdString(text);
}

PlateIndex::Readers generatedReaders(const QString &index)
{
    PlateIndex::Reader local = [index](QString path) -> QCoro::Task<QString> {
        if (path.endsWith(QLatin1String("index.json")))
            co_return index;
        co_return QStringLiteral("{}");
    };
    PlateIndex::Reader remote = [](QString) -> QCoro::Task<QString> { throw std::runtime_error("offline"); };
    return {.local = local, .remote = remote};
}

void BM_PlateIndexLoad(benchmark::State &state)
{
    const QString index = generatedPlateIndex();
    std::vector<double> times;
    for (auto _ : state) {
        PlateIndex::instance().resetForTesting(generatedReaders(index));
        const auto started = Clock::now();
        QCoro::waitFor(PlateIndex::instance().ensureLoaded());
        times.push_back(msSince(started));
        if (!PlateIndex::instance().isLoaded()) {
            state.SkipWithError("the generated plate index did not load");
            return;
        }
    }
    bench::reportFigure("plate index load 2000 rows", bench::median(times), "ms");
}
BENCHMARK(BM_PlateIndexLoad)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

void BM_PlateMarkersForVerse(benchmark::State &state)
{
    PlateIndex::instance().resetForTesting(generatedReaders(generatedPlateIndex()));
    QCoro::waitFor(PlateIndex::instance().ensureLoaded());
    int chapter = 1;
    int verse = 1;
    qsizetype found = 0;
    const auto started = Clock::now();
    for (auto _ : state) {
        found += PlateIndex::instance().markersForVerse(QStringLiteral("psalms"), chapter, verse).size();
        verse = verse % 30 + 1;
        chapter = verse == 1 ? chapter % 40 + 1 : chapter;
    }
    benchmark::DoNotOptimize(found);
    bench::reportFigure("plate markers for verse", 1e6 * msSince(started) / double(state.iterations()), "ns");
}
BENCHMARK(BM_PlateMarkersForVerse);

void BM_InlinePlateBlockFrame(benchmark::State &state)
{
    PlateIndex::instance().resetForTesting(generatedReaders(generatedPlateIndex()));
    QCoro::waitFor(PlateIndex::instance().ensureLoaded());
    const QList<PlateEntry> plates = PlateIndex::instance().markersForVerse(QStringLiteral("genesis"), 1, 1);
    if (plates.isEmpty()) {
        state.SkipWithError("no plate at Genesis 1:1");
        return;
    }
    // Held open-ended so that every frame is one of the opening.
    InlinePlateBlock block(plates, true, 1000000, {});
    block.resize(720, InlinePlateBlock::heightFor(plates, 720));
    QImage frame(block.size(), QImage::Format_ARGB32_Premultiplied);
    block.render(&frame);
    std::vector<double> times;
    for (auto _ : state) {
        const auto started = Clock::now();
        block.render(&frame);
        times.push_back(msSince(started));
    }
    bench::reportFigure("inline plate block frame", bench::median(times), "ms");
}
BENCHMARK(BM_InlinePlateBlockFrame)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(100));

QList<CatalogEntry> generatedCatalogue()
{
    const QStringList categories{QStringLiteral("Reformed"), QStringLiteral("Baptists"), QStringLiteral("Puritans"),
                                 QStringLiteral("Church Fathers"), QStringLiteral("Methodist")};
    QList<CatalogEntry> entries;
    for (int i = 0; i < 500; ++i) {
        CatalogEntry entry;
        entry.id = QStringLiteral("work-%1").arg(i);
        entry.author = QStringLiteral("Author %1 of the %2").arg(i).arg(categories.at(i % 5));
        entry.category = categories.at(i % 5);
        entry.period = QStringLiteral("c. %1").arg(300 + (i * 37) % 1700);
        entry.description = QStringLiteral("Notes on the whole Bible, volume %1.").arg(i % 12);
        entries.append(entry);
    }
    return entries;
}

void BM_CatalogFilter(benchmark::State &state)
{
    const QList<CatalogEntry> entries = generatedCatalogue();
    const CatalogFilters filters{.query = QStringLiteral("author 1"),
                                 .category = QStringLiteral("Puritans"),
                                 .century = QStringLiteral("17th century")};
    std::vector<double> times;
    for (auto _ : state) {
        const auto started = Clock::now();
        benchmark::DoNotOptimize(applyCatalogFilters(entries, filters));
        times.push_back(msSince(started));
    }
    bench::reportFigure("catalog filter 500 entries", bench::median(times), "ms");
}
BENCHMARK(BM_CatalogFilter)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(50));

} // namespace
