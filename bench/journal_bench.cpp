// The journal's hot paths: one save of 100 sermons with 50 KB transcripts,
// the merge of 2,000 pulled rows, the transcript tab's blocks of an hour-long
// sermon (John 1-21 of the KJV, a "[m:ss]" marker per sentence), the sorted
// list after a change, the summary document of 40 KJV references and the
// reading view's items of a 2,000-line note.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "features/journal/application/journal_content_doc.h"
#include "features/journal/application/journal_merge.h"
#include "features/journal/application/journal_note_reader.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/application/journal_stored_list.h"
#include "features/journal/domain/journal_summary.h"
#include "features/journal/domain/journal_transcript.h"
#include "platform/preference_store.h"
#include "services/bible/bible_json_service.h"
#include "services/session/user_session.h"
#include "utils/json.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

using namespace lectorio;

namespace {

// Times the journal's saving, merging, sorting and document building on made-up entries, and
// reports the median of each. Input is built before the loop and samples are taken with
// millisSince. The persist and sorting benchmarks work through a JournalStore, which needs a
// BenchPreferences set up before it; the others call the application functions directly. The
// transcript and summary benchmarks need the KJV text and are skipped with an error when it does
// not load.
constexpr qint64 kBenchEpochMicros = 1'704'096'000'000'000; // 2024-01-01T08:00:00Z

// The steady clock never jumps when the system time is set, and the double keeps fractions of a
// millisecond.
double millisSince(std::chrono::steady_clock::time_point started)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

// Made `second` seconds after the bench's epoch; entries may share a time but not an id.
JournalEntry benchEntry(int index, JournalEntryKind kind, int second)
{
    JournalEntry entry;
    // Times are in microseconds, so second 3 lies 3,000,000 after the epoch. Both times start out
    // equal, which lets the merge benchmark make a row newer by raising one of them.
    entry.createdAt = MicroDateTime{kBenchEpochMicros + second * 1'000'000LL, false};
    entry.updatedAt = entry.createdAt;
    entry.id = QStringLiteral("journal-%1").arg(index);
    entry.kind = kind;
    entry.title = QStringLiteral("Sermon %1").arg(index);
    entry.subtitle = JournalEntryKindMeta::label(kind);
    entry.content = QStringLiteral("{\"blocks\":[{\"text\":\"Summary of sermon %1\"}]}").arg(index);
    entry.references = QStringLiteral("{\"passages\":[\"jhn_3_16\"]}");
    return entry;
}

// A preference store of its own in a temporary folder, installed as the
// instance, holding the journal given.
struct BenchPreferences {
    // The folder is declared before the store, so it exists when the store opens its file in it
    // and is removed only after the store is gone.
    explicit BenchPreferences(const QList<JournalEntry> &journal)
        : store(PreferenceStore::open(dir.filePath(QStringLiteral("journal.sqlite"))))
    {
        PreferenceStore::setInstance(store.get());
        store->setString(UserSession::key(QStringLiteral("journal_entries_v1")), writeJournalStoredList(journal, {}));
    }
    // The instance is cleared before the members are destroyed, so no pointer to a dead store is
    // left behind.
    ~BenchPreferences() { PreferenceStore::setInstance(nullptr); }
    QTemporaryDir dir;
    std::unique_ptr<PreferenceStore> store;
};

void BM_JournalPersist(benchmark::State &state)
{
    // 51,200 ASCII characters, which is 50 KB as UTF-8 but twice that in a QString. All 100
    // sermons share this one buffer until one of them is modified.
    const QString transcript = QString(50 * 1024, QLatin1Char('w'));
    QList<JournalEntry> sermons;
    for (int i = 0; i < 100; ++i) {
        JournalEntry sermon = benchEntry(i, JournalEntryKind::uploadAudio, i);
        sermon.transcript = transcript;
        sermons.append(sermon);
    }
    BenchPreferences prefs(sermons);
    // Made after the preferences, so the journal is already stored under its key, and destroyed
    // before them.
    JournalStore store;
    std::vector<double> samples;
    bool pinned = false;
    for (auto _ : state) {
        // Flipping the pin gives each save a real change to write.
        pinned = !pinned;
        const JournalEntry changed = store.entries().constFirst().copyWith({.pinned = pinned});
        const auto started = std::chrono::steady_clock::now();
        // The task runs as soon as it is called and returns at its first suspension, so the sample
        // is how long the caller is held up. What remains is awaited after the sample, which also
        // keeps one save from overlapping the next.
        QCoro::Task<> saving = store.updateEntry(changed);
        samples.push_back(millisSince(started));
        bench::runBenchTask(bench::doneWith(std::move(saving)));
    }
    bench::reportFigure("journal persist 100 sermons", bench::median(samples), "ms");
}
BENCHMARK(BM_JournalPersist)->Iterations(lectorio::bench::runs(15));

void BM_JournalMerge(benchmark::State &state)
{
    QList<JournalEntry> local;
    QList<RemoteJournalEntry> rows;
    for (int i = 0; i < 2000; ++i) {
        // Each third entry is a YouTube sermon with a transcript, the rest are notes without one.
        JournalEntry entry = benchEntry(i, i % 3 ? JournalEntryKind::note : JournalEntryKind::youtube, i);
        if (i % 3 == 0)
            entry.transcript = QStringLiteral("Words of sermon %1.").arg(i);
        local.append(entry);
        RemoteJournalEntry row{entry, std::nullopt};
        // The pulled row carries no transcript, so the merge meets local entries that have one the
        // row lacks.
        row.entry.transcript.reset();
        // One row in ten, 200 in all, is newer than its local entry by a single microsecond, the
        // smallest step there is.
        if (i % 10 == 1)
            row.entry.updatedAt.epochMicros += 1;
        // 40 rows are deletions. None of them is among the newer rows, so each is deleted at the
        // very time of the local entry's last update.
        if (i % 50 == 7)
            row.deletedAt = row.entry.updatedAt;
        // 400 rows bring a quiz the local entry does not have.
        if (i % 5 == 2)
            row.entry.quiz = QStringLiteral("{\"q\":%1}").arg(i);
        // 100 rows get an id unknown to the local list, so they match no entry there.
        if (i % 20 == 19)
            row.entry.id = QStringLiteral("journal-elsewhere-%1").arg(i);
        rows.append(row);
    }
    std::vector<double> samples;
    for (auto _ : state) {
        QList<JournalEntry> merged = local;
        // Qt lists share their data until written to. Detaching here pays for the copy before the
        // clock starts, not at the merge's first write.
        merged.detach();
        const auto started = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(mergeJournalRows(merged, rows, {}));
        samples.push_back(millisSince(started));
    }
    bench::reportFigure("journal merge 2,000 rows", bench::median(samples), "ms");
}
BENCHMARK(BM_JournalMerge);

QCoro::Task<QStringList> johnSentences()
{
    QStringList sentences;
    for (int chapter = 1; chapter <= 21; ++chapter) {
        const QMap<int, QString> verses =
            co_await BibleJsonService::instance().getChapterScripture(QStringLiteral("john"), chapter, QStringLiteral("kjv"));
        // The map yields verses in number order. The pattern splits at the white space after a
        // stop and leaves the stop in place: "It was so. And" gives "It was so." and "And". A
        // sentence running over two verses becomes two.
        for (const QString &verse : verses)
            for (const QString &sentence : verse.split(QRegularExpression(QStringLiteral("(?<=[.!?;:])\\s+")), Qt::SkipEmptyParts))
                sentences.append(sentence.trimmed());
    }
    co_return sentences;
}

void BM_TranscriptBlocks(benchmark::State &state)
{
    const std::optional<QStringList> sentences = bench::runBenchTask(johnSentences());
    if (!sentences || sentences->isEmpty()) {
        state.SkipWithError("the KJV does not load: build the assets or set LECTORIO_ASSETS");
        return;
    }
    QStringList timedLines;
    const qsizetype count = sentences->size();
    for (qsizetype i = 0; i < count; ++i) {
        // Spreads the sentences evenly over an hour. With 1,800 of them, sentence 31 falls at
        // second 62 and is marked "[1:02]"; the last stays below 3,600.
        const qint64 second = i * 3600 / count;
        timedLines.append(QStringLiteral("[%1:%2] ").arg(second / 60).arg(second % 60, 2, 10, QLatin1Char('0')) + sentences->at(i));
    }
    const QString timed = timedLines.join(QLatin1Char('\n'));
    // The same sentences once more as running text without markers, since the builder takes both
    // forms.
    const QString plain = sentences->join(QLatin1Char(' '));
    std::vector<double> samples;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(buildJournalTranscriptBlocks(plain, timed));
        samples.push_back(millisSince(started));
    }
    bench::reportFigure("transcript blocks 60 min", bench::median(samples), "ms");
}
BENCHMARK(BM_TranscriptBlocks);

void BM_SortedEntries(benchmark::State &state)
{
    QList<JournalEntry> notes;
    // Only 700 different times for 2,000 entries: numbers 5, 705 and 1405 share one, so the sort
    // has ties to deal with.
    for (int i = 0; i < 2000; ++i)
        notes.append(benchEntry(i, JournalEntryKind::note, i % 700));
    BenchPreferences prefs(notes);
    JournalStore store;
    std::vector<double> first;
    std::vector<double> second;
    bool pinned = false;
    for (auto _ : state) {
        pinned = !pinned;
        const JournalEntry changed = store.entries().at(1000).copyWith({.pinned = pinned});
        // The update is run to its end before the clock starts, so the first call to entries()
        // follows a change but does not include the saving.
        bench::runBenchTask(bench::doneWith(store.updateEntry(changed)));
        auto started = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(store.entries());
        first.push_back(millisSince(started) * 1000);
        started = std::chrono::steady_clock::now();
        // Nothing has changed since the call before, so the gap between the two figures is what
        // the first call pays after a change.
        benchmark::DoNotOptimize(store.entries());
        second.push_back(millisSince(started) * 1000);
    }
    bench::reportFigure("journal entries sorted 2,000", bench::median(first), "us");
    bench::reportFigure("journal entries sorted 2,000, second call", bench::median(second), "us");
}
BENCHMARK(BM_SortedEntries)->Iterations(lectorio::bench::runs(20));

JournalSummary fortyReferenceSummary()
{
    JournalSummary summary{.title = QStringLiteral("The Word made flesh"),
                           .summary = QStringLiteral("Forty passages of John."),
                           .keyPoints = {QStringLiteral("In the beginning"), QStringLiteral("Full of grace and truth")},
                           .themes = {QStringLiteral("Incarnation"), QStringLiteral("Light")},
                           .application = QStringLiteral("Behold the Lamb.")};
    // Reference 25 is "John 5:8-10": 25 % 21 + 1 is 5, 25 % 9 + 1 is 8 and 25 % 9 + 3 is 10. The
    // two cycles meet again only after 63 steps, so all 40 differ.
    for (int i = 0; i < 40; ++i)
        summary.scriptureReferences.append(QStringLiteral("John %1:%2-%3").arg(i % 21 + 1).arg(i % 9 + 1).arg(i % 9 + 3));
    return summary;
}

void BM_SummaryDocument(benchmark::State &state)
{
    const JournalSummary summary = fortyReferenceSummary();
    // An untimed first build, so what is loaded only once stays out of the samples. A document
    // without a Bible source means that no passage text was found.
    const std::optional<QString> warm = bench::runBenchTask(buildJournalContentDoc(summary));
    if (!warm || !warm->contains(QStringLiteral("\"source\":\"bible\""))) {
        state.SkipWithError("the KJV does not load: build the assets or set LECTORIO_ASSETS");
        return;
    }
    std::vector<double> samples;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        // Here the wait is inside the clock: the sample is the whole build, not only its start.
        benchmark::DoNotOptimize(bench::runBenchTask(buildJournalContentDoc(summary)));
        samples.push_back(millisSince(started));
    }
    bench::reportFigure("summary document 40 references", bench::median(samples), "ms");
}
BENCHMARK(BM_SummaryDocument);

// Headings, paragraphs of mixed styles and bullets, as a long edited note holds them.
QString twoThousandLineNote()
{
    Json ops = Json::array();
    for (int i = 0; i < 2000; ++i) {
        const std::string number = std::to_string(i);
        // Of each four lines one is a bold heading, one a paragraph opening in italics and two are
        // bullets: 500, 500 and 1,000.
        switch (i % 4) {
        case 0:
            ops.push_back(Json{{"insert", "Heading " + number}, {"attributes", {{"bold", true}}}});
            ops.push_back(Json{{"insert", "\n"}});
            break;
        case 1:
            ops.push_back(Json{{"insert", "Grace "}, {"attributes", {{"italic", true}}}});
            ops.push_back(Json{{"insert", "upon grace, line " + number + ", as the evangelist writes of the fulness.\n"}});
            break;
        default:
            ops.push_back(Json{{"insert", "Point " + number}});
            // The list attribute sits on the line break, not on the words, because in this delta
            // format a line's style belongs to the newline that ends it.
            ops.push_back(Json{{"insert", "\n"}, {"attributes", {{"list", "bullet"}}}});
        }
    }
    Json document = Json::object();
    document["v"] = 1;
    // One text block holds the whole note; its plain text is left empty and the words are in the
    // ops alone.
    document["blocks"] = Json::array({Json{{"type", "text"}, {"text", ""}, {"ops", ops}}});
    return json::dump(document);
}

// The reader is given the serialised note, so parsing the JSON is part of each sample.
void BM_NoteReader(benchmark::State &state)
{
    const QString content = twoThousandLineNote();
    std::vector<double> samples;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(buildNoteReaderItems(content));
        samples.push_back(millisSince(started));
    }
    bench::reportFigure("note reader 2,000 lines", bench::median(samples), "ms");
}
BENCHMARK(BM_NoteReader);

} // namespace
