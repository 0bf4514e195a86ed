// The journal home: the search's filter and order over 500 entries after one
// keystroke (the notes' projections already kept), and the grid of 200 cards
// built and laid out at 1280 wide. An entry's page: the read view of a
// 300-item summary built and laid out, and the play bar's answer to one
// position report of the player. The transcript tab: an hour's 150 blocks
// built and laid out, and its answer to a position report that stays in its line.
//
// Runs under the shared widgets main. Each figure is the median of its timed runs.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "features/journal/application/journal_audio_service.h"
#include "features/journal/application/journal_home_rules.h"
#include "features/journal/presentation/widgets/journal_audio_play_bar.h"
#include "features/journal/presentation/widgets/journal_entries_grid.h"
#include "features/journal/presentation/widgets/journal_summary_read_view.h"
#include "features/journal/presentation/widgets/journal_transcript_view.h"
#include "services/study/notes/note_document.h"
#include "platform/preference_store.h"
#include "support/fake_audio_queue_player.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

using namespace lectorio;

namespace {

// In microseconds: 1,704,096,000 seconds times 1,000,000. A fixed time keeps the entries the same
// from run to run.
constexpr qint64 kJournalScreenBenchEpoch = 1'704'096'000'000'000; // 2024-01-01T08:00:00Z

// Divides as a double, so parts of a millisecond survive: 250,000 ns is 0.25.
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
    // The remainders make a repeatable mix. Entry 0 is a labelled YouTube entry, pinned and
    // locked; entry 77 is an unlabelled note, also pinned and locked; entry 1 is a plain note.
    for (int i = 0; i < count; ++i) {
        JournalEntry entry;
        entry.id = QStringLiteral("journal-%1").arg(i);
        entry.kind = i % 3 == 0 ? JournalEntryKind::youtube : JournalEntryKind::note;
        entry.title = QStringLiteral("Sermon notes %1").arg(i);
        entry.label = i % 5 == 0 ? QStringLiteral("Series %1").arg(i % 4) : QString();
        entry.pinned = i % 7 == 0;
        entry.locked = i % 11 == 0;
        NoteDocument document;
        // Four lines from a list of four, starting at a different one each time: every entry holds
        // all of them, "grace" included, in a rotated order. The number at the end keeps the
        // content of two entries from being equal.
        for (int line = 0; line < 4; ++line)
            document.blocks.append(NoteBlock::textBlock(kLines.at((i + line) % kLines.size()) + QStringLiteral(" (%1)").arg(i)));
        entry.content = document.encode();
        // Each entry is a minute older than the one before, so the list starts out newest first.
        // The LL matters: 499 * 60,000,000 doesn't fit in 32 bits.
        entry.updatedAt = MicroDateTime{kJournalScreenBenchEpoch - i * 60'000'000LL, false};
        entry.createdAt = entry.updatedAt;
        entries.append(entry);
    }
    return entries;
}

void BM_JournalSearchKeystroke(benchmark::State &state)
{
    const QList<JournalEntry> entries = journalScreenBenchEntries(500);
    // One matcher serves the untimed first search and every timed one. A new matcher per run would
    // put the first reading of the notes into the figure.
    const JournalEntryMatcher matcher;
    (void)matcher.ordered(entries, QStringLiteral("gr"), std::nullopt);
    std::vector<double> times;
    qsizetype shown = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Turning the typed text, outer spaces included, into a query is part of the keystroke and
        // is timed with the search.
        shown = matcher.ordered(entries, journalSearchQuery(QStringLiteral(" gra ")), std::nullopt).size();
        times.push_back(journalScreenBenchMs(timer));
    }
    benchmark::DoNotOptimize(shown);
    bench::reportFigure("journal search keystroke 500 entries", bench::median(times), "ms");
}
BENCHMARK(BM_JournalSearchKeystroke)->Iterations(lectorio::bench::runs(30))->Unit(benchmark::kMillisecond);

void BM_JournalGridCards(benchmark::State &state)
{
    const QList<JournalEntry> entries = journalScreenBenchEntries(200);
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        JournalEntriesGrid grid(entries, {}, {});
        // Takes the full height the grid asks for at this width, so no row is squeezed or cut off.
        grid.resize(1280, grid.heightForWidth(1280));
        grid.show();
        // Read before the grid goes out of scope, so tearing down the cards isn't counted. No
        // event turn follows show(), so work Qt leaves to the event loop isn't counted either.
        times.push_back(journalScreenBenchMs(timer));
    }
    bench::reportFigure("journal grid 200 cards", bench::median(times), "ms");
}
BENCHMARK(BM_JournalGridCards)->Iterations(lectorio::bench::runs(10))->Unit(benchmark::kMillisecond);

// Headings, paragraphs, bullets and Scripture embeds in turn.
QString journalScreenBenchSummary(int items)
{
    NoteDocument document;
    // A cycle of four: bold line, plain line, bullet, embed. 300 items give 75 of each.
    for (int i = 0; i < items; ++i) {
        if (i % 4 == 3) {
            NoteBlock embed;
            embed.isEmbed = true;
            embed.ref = Json{{"bookId", "john"}, {"chapter", 3}, {"verseStart", 16}};
            embed.label = QStringLiteral("John 3:16 (KJV)");
            embed.snapshot = QStringLiteral("For God so loved the world, that he gave his only begotten Son.");
            document.blocks.append(embed);
            continue;
        }
        // Every fourth item, starting with 1, keeps the block as textBlock made it; the branches
        // below replace the ops of the others.
        NoteBlock line = NoteBlock::textBlock(QStringLiteral("Point %1: grace goes before us and beside us.").arg(i));
        // Bold sits on the text's own insert, while the bullet sits on the newline that ends the
        // line. A list attribute on the text insert would not mark the line as a bullet in this
        // delta format.
        if (i % 4 == 0)
            line.ops = Json::array({Json{{"insert", line.text.toStdString()}, {"attributes", {{"bold", true}}}},
                                    Json{{"insert", "\n"}}});
        else if (i % 4 == 2)
            line.ops = Json::array({Json{{"insert", line.text.toStdString()}}, Json{{"insert", "\n"}, {"attributes", {{"list", "bullet"}}}}});
        document.blocks.append(line);
    }
    return document.encode();
}

void BM_JournalSummaryReadView(benchmark::State &state)
{
    const QString content = journalScreenBenchSummary(300);
    std::vector<double> times;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        JournalSummaryReadView view(content, {}, nullptr);
        view.resize(900, 800);
        view.show();
        // Delivers the layout and paint events posted by show(), so they fall inside the timed
        // part.
        QCoreApplication::processEvents();
        times.push_back(journalScreenBenchMs(timer));
    }
    bench::reportFigure("summary read view 300 items", bench::median(times), "ms");
}
BENCHMARK(BM_JournalSummaryReadView)->Iterations(lectorio::bench::runs(10))->Unit(benchmark::kMillisecond);

void BM_JournalPlayBarTick(benchmark::State &state)
{
    // Declared first so that it goes last: the bar, the player and the preferences are destroyed
    // before the folder that holds their file.
    QTemporaryDir folder;
    std::unique_ptr<PreferenceStore> preferences = PreferenceStore::open(folder.filePath(QStringLiteral("p.sqlite")));
    // The player takes ownership on the next line; this raw pointer stays for emitting reports and
    // is good only while `player` lives.
    auto *fake = new test::FakeAudioQueuePlayer;
    HymnAudioPlaybackStore player(std::unique_ptr<AudioQueuePlayer>(fake), preferences.get(), folder.path());
    JournalEntry entry;
    entry.id = QStringLiteral("journal-1");
    entry.kind = JournalEntryKind::uploadAudio;
    entry.title = QStringLiteral("Sermon");
    entry.sourceUrl = QStringLiteral("user/journal-1.m4a");
    (void)bench::runBenchTask(player.playTrack(journalTrack(entry, QUrl(QStringLiteral("https://example.org/a.m4a")))));
    // One hour in milliseconds. The positions below are in the same unit.
    fake->emitDuration(3'600'000);
    JournalAudioPlayBar bar(entry, player);
    bar.resize(700, 56);
    bar.show();
    std::vector<double> times;
    qint64 position = 0;
    for (auto _ : state) {
        // Moves on a quarter of a second each time, so no report repeats the one before. 200 runs
        // reach 50 seconds, far from the end of the hour.
        position += 250;
        QElapsedTimer timer;
        timer.start();
        fake->emitPosition(position);
        // Nanoseconds to microseconds, not the milliseconds of journalScreenBenchMs. Only what
        // happens inside the emit call counts; a repaint left to the event loop does not.
        times.push_back(double(timer.nsecsElapsed()) / 1e3);
    }
    benchmark::DoNotOptimize(bar.timeText());
    bench::reportFigure("play bar position tick", bench::median(times), "us");
}
BENCHMARK(BM_JournalPlayBarTick)->Iterations(lectorio::bench::runs(200))->Unit(benchmark::kMicrosecond);

// An hour of preaching: a line every eight seconds, about 150 blocks of 420 units.
QString journalScreenBenchHour()
{
    QStringList lines;
    // 3600 / 8 = 450 lines, the last one at second 3592.
    for (int second = 0; second < 3600; second += 8) {
        const QString text = QStringLiteral("At %1 seconds the preacher speaks of grace that goes before us, beside us and "
                                            "after us, and of the love that will not let us go.").arg(second);
        // Minutes are unpadded and seconds take two digits: second 128 becomes [2:08], second 3592
        // becomes [59:52].
        lines << QStringLiteral("[%1:%2] ").arg(second / 60).arg(second % 60, 2, 10, QLatin1Char('0')) + text;
    }
    return lines.join(QLatin1Char('\n'));
}

JournalEntry journalScreenBenchSermon()
{
    JournalEntry entry;
    entry.id = QStringLiteral("journal-hour");
    entry.kind = JournalEntryKind::uploadAudio;
    entry.title = QStringLiteral("An hour");
    entry.sourceUrl = QStringLiteral("user/journal-hour.m4a");
    entry.transcript = QStringLiteral("Grace.");
    // The hour of text goes here; the plain transcript above is a single word.
    entry.timedTranscript = journalScreenBenchHour();
    return entry;
}

void BM_JournalTranscriptTab(benchmark::State &state)
{
    const JournalEntry entry = journalScreenBenchSermon();
    std::vector<double> times;
    qsizetype blocks = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // No player is passed, so this times the building of the tab without any following of a
        // position.
        JournalTranscriptView view(entry, {});
        view.resize(900, 800);
        view.show();
        QCoreApplication::processEvents();
        times.push_back(journalScreenBenchMs(timer));
        // Read after the clock, for the figure's name below: the name carries the count the view
        // really made.
        blocks = view.blocks().size();
    }
    benchmark::DoNotOptimize(blocks);
    bench::reportFigure(QStringLiteral("transcript tab %1 blocks").arg(blocks).toStdString(), bench::median(times), "ms");
}
BENCHMARK(BM_JournalTranscriptTab)->Iterations(lectorio::bench::runs(10))->Unit(benchmark::kMillisecond);

void BM_JournalTranscriptFollowTick(benchmark::State &state)
{
    QTemporaryDir folder;
    std::unique_ptr<PreferenceStore> preferences = PreferenceStore::open(folder.filePath(QStringLiteral("p.sqlite")));
    auto *fake = new test::FakeAudioQueuePlayer;
    HymnAudioPlaybackStore player(std::unique_ptr<AudioQueuePlayer>(fake), preferences.get(), folder.path());
    const JournalEntry entry = journalScreenBenchSermon();
    (void)bench::runBenchTask(player.playTrack(journalTrack(entry, QUrl(QStringLiteral("https://example.org/a.m4a")))));
    fake->emitDuration(3'600'000);
    // Holds the address of `player`, so it is declared after it and destroyed before it.
    JournalTranscriptView view(entry, &player);
    view.resize(900, 800);
    view.show();
    // Inside one line of the middle of the hour: every report lands in the same line.
    fake->emitPosition(1'800'000);
    // Lets the jump to the middle of the hour settle before timing, so its cost stays out of the
    // first tick.
    QCoreApplication::processEvents();
    std::vector<double> times;
    qint64 position = 1'800'000;
    for (auto _ : state) {
        // Stays between 1,800,000 and 1,806,999, short of the next line at 1,808,000. Since
        // 1,800,000 % 7000 is 1000, each round moves on by 1037 and wraps at 7000: 1,801,037, then
        // 1,802,074, then 1,803,111. Two reports in a row are therefore never equal.
        position = 1'800'000 + (position + 37) % 7000;
        QElapsedTimer timer;
        timer.start();
        fake->emitPosition(position);
        // As with the play bar, the time covers the emit call alone, in microseconds.
        times.push_back(double(timer.nsecsElapsed()) / 1e3);
    }
    benchmark::DoNotOptimize(view.rebuilds());
    bench::reportFigure("transcript follow tick", bench::median(times), "us");
}
BENCHMARK(BM_JournalTranscriptFollowTick)->Iterations(lectorio::bench::runs(200))->Unit(benchmark::kMicrosecond);

} // namespace
