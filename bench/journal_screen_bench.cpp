// The journal home: the search's filter and order over 500 entries after one
// keystroke (the notes' projections already kept), and the grid of 200 cards
// built and laid out at 1280 wide.
//
// Runs under the shared widgets main. Each figure is the median of its timed runs.

#include "bench_figures.h"
#include "features/journal/application/journal_home_rules.h"
#include "features/journal/presentation/widgets/journal_entries_grid.h"
#include "features/study/application/note_document.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <vector>

using namespace lectorio;

namespace {

constexpr qint64 kJournalScreenBenchEpoch = 1'704'096'000'000'000; // 2024-01-01T08:00:00Z

double journalScreenBenchMs(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

// Notes of a few paragraphs each, every seventh pinned, every eleventh locked.
QList<JournalEntry> journalScreenBenchEntries(int count)
{
    static const QStringList kLines{
        QStringLiteral("And we know that all things work together for good to them that love God."),
        QStringLiteral("For by grace are ye saved through faith; and that not of yourselves."),
        QStringLiteral("The LORD is my shepherd; I shall not want."),
        QStringLiteral("In the beginning was the Word, and the Word was with God.")};
    QList<JournalEntry> entries;
    for (int i = 0; i < count; ++i) {
        JournalEntry entry;
        entry.id = QStringLiteral("journal-%1").arg(i);
        entry.kind = i % 3 == 0 ? JournalEntryKind::youtube : JournalEntryKind::note;
        entry.title = QStringLiteral("Sermon notes %1").arg(i);
        entry.label = i % 5 == 0 ? QStringLiteral("Series %1").arg(i % 4) : QString();
        entry.pinned = i % 7 == 0;
        entry.locked = i % 11 == 0;
        NoteDocument document;
        for (int line = 0; line < 4; ++line)
            document.blocks.append(NoteBlock::textBlock(kLines.at((i + line) % kLines.size()) + QStringLiteral(" (%1)").arg(i)));
        entry.content = document.encode();
        entry.updatedAt = MicroDateTime{kJournalScreenBenchEpoch - i * 60'000'000LL, false};
        entry.createdAt = entry.updatedAt;
        entries.append(entry);
    }
    return entries;
}

void BM_JournalSearchKeystroke(benchmark::State &state)
{
    const QList<JournalEntry> entries = journalScreenBenchEntries(500);
    const JournalEntryMatcher matcher;
    (void)matcher.ordered(entries, QStringLiteral("gr"), std::nullopt);
    std::vector<double> times;
    qsizetype shown = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        shown = matcher.ordered(entries, journalSearchQuery(QStringLiteral(" gra ")), std::nullopt).size();
        times.push_back(journalScreenBenchMs(timer));
    }
    benchmark::DoNotOptimize(shown);
    bench::reportFigure("journal search keystroke 500 entries", bench::median(times), "ms");
}
BENCHMARK(BM_JournalSearchKeystroke)->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_JournalGridCards(benchmark::State &state)
{
    const QList<JournalEntry> entries = journalScreenBenchEntries(200);
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        JournalEntriesGrid grid(entries, {}, {});
        grid.resize(1280, grid.heightForWidth(1280));
        grid.show();
        times.push_back(journalScreenBenchMs(timer));
    }
    bench::reportFigure("journal grid 200 cards", bench::median(times), "ms");
}
BENCHMARK(BM_JournalGridCards)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
