// Reading Bible text from the built-in KJV: opening chapters, decoding book
// files and what a fully loaded translation costs in memory.
//
// The text service keeps what it loads for the whole run, so every timed
// first open reads under an id of its own that the catalogue does not know:
// such an id shares the KJV's book list and reads the KJV's files.

#include "bench_figures.h"
#include "bench_memory.h"
#include "config/app_paths.h"
#include "models/bible/bible_book_data.h"
#include "services/bible/bible_book_table.h"
#include "services/bible/bible_json_service.h"
#include "utils/json.h"

#include <QFile>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

using namespace lectorio;

namespace {

int nextId = 0;

QString freshTranslationId() { return QStringLiteral("bench-%1").arg(++nextId); }

QByteArray readAsset(const QString &relative)
{
    QFile file(assetPath(relative));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing asset " + relative.toStdString() + " (build the assets first)");
    return file.readAll();
}


double heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

void BM_OpenChapterOfUnloadedBook(benchmark::State &state, const char *bookId, int chapter)
{
    auto &text = BibleJsonService::instance();
    for (auto _ : state) {
        state.PauseTiming();
        const QString id = freshTranslationId();
        QCoro::waitFor(text.loadBibleData(id));
        state.ResumeTiming();
        const QList<BibleVerseData> verses = QCoro::waitFor(text.getChapterVerses(bookId, chapter, id));
        benchmark::DoNotOptimize(verses.size());
    }
}
BENCHMARK_CAPTURE(BM_OpenChapterOfUnloadedBook, psalms_119, "psalms", 119)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));
BENCHMARK_CAPTURE(BM_OpenChapterOfUnloadedBook, john_3, "john", 3)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

void BM_ChapterOfLoadedBook(benchmark::State &state)
{
    auto &text = BibleJsonService::instance();
    QCoro::waitFor(text.loadBibleData(QStringLiteral("kjv")));
    QCoro::waitFor(text.getChapterVerses(QStringLiteral("psalms"), 1, QStringLiteral("kjv")));
    for (auto _ : state) {
        const QMap<int, QString> scripture = QCoro::waitFor(
            text.getChapterScripture(QStringLiteral("psalms"), 119, QStringLiteral("kjv")));
        benchmark::DoNotOptimize(scripture.size());
    }
}
BENCHMARK(BM_ChapterOfLoadedBook)->Unit(benchmark::kMicrosecond);

// The work of the background worker: decode the file and build the book.
void BM_DecodePsalmsBook(benchmark::State &state)
{
    const QByteArray file = readAsset(QStringLiteral("bible/translations/kjv/books/psalms.json"));
    for (auto _ : state) {
        const BibleBookData book = BibleBookData::fromJson(json::parseObject(file));
        benchmark::DoNotOptimize(book.chapters.size());
    }
    state.counters["file_MB"] = double(file.size()) / 1e6;
}
BENCHMARK(BM_DecodePsalmsBook)->Unit(benchmark::kMillisecond);

// Every book one after the other, so one core works at a time.
void loadAllBooks(const QString &translationId)
{
    auto &text = BibleJsonService::instance();
    for (const BibleBookEntry &book : bibleBookTable())
        benchmark::DoNotOptimize(
            QCoro::waitFor(text.getChapterVerseCounts(QString::fromLatin1(book.id), translationId)).size());
}

void BM_LoadAll66Books(benchmark::State &state)
{
    auto &text = BibleJsonService::instance();
    for (auto _ : state) {
        state.PauseTiming();
        const QString id = freshTranslationId();
        QCoro::waitFor(text.loadBibleData(id));
        state.ResumeTiming();
        loadAllBooks(id);
    }
}
BENCHMARK(BM_LoadAll66Books)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(5));

void BM_KjvFullyLoadedMemory(benchmark::State &state)
{
    auto &text = BibleJsonService::instance();
    for (auto _ : state) {
        const QString id = freshTranslationId();
        QCoro::waitFor(text.loadBibleData(id));
        malloc_trim(0);
        const double heapBefore = heapInUse();
        const double residentBefore = bench::residentBytes();
        loadAllBooks(id);
        malloc_trim(0);
        state.counters["heap_MB"] = (heapInUse() - heapBefore) / 1e6;
        state.counters["rss_MB"] = (bench::residentBytes() - residentBefore) / 1e6;
    }
}
BENCHMARK(BM_KjvFullyLoadedMemory)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(1));

} // namespace
