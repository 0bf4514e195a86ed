// The assistant's local search as the input runs it 350 ms after a keystroke
// (a verse, with the catalogues warm; a keyword over 2,000 hymns, 1,000
// letters and 500 notes), and one save of 50 chats of 40 messages.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "features/ai_chat/application/ai_chat_conversations_store.h"
#include "features/ai_chat/application/assistant_search.h"
#include "services/study/bible_study_store.h"
#include "services/study/bible_study_store_lifecycle.h"
#include "models/hymns/hymn_library.h"
#include "models/letters/letter_library.h"
#include "platform/preference_store.h"
#include "services/bible/bible_json_service.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

using namespace lectorio;

namespace {

// doneWith turns the task into one that gives a bool, because runBenchTask keeps its result in a
// std::optional and so needs a type with a value. The result is dropped: a failed task only prints
// to stderr, one that passes the 60 s limit is no longer waited for, and the caller carries on in
// both cases.
void runSearchBenchTask(QCoro::Task<> task) { (void)bench::runBenchTask(bench::doneWith(std::move(task))); }

// Takes one wall-clock sample per iteration and reports the median, so a few slow runs hardly move
// the figure. The callable's result is ignored here; each caller passes its own results to
// DoNotOptimize.
template <typename Run> void timeSearchFigure(benchmark::State &state, const char *figure, Run run)
{
    std::vector<double> samples;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        run();
        samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    }
    bench::reportFigure(figure, bench::median(samples), "ms");
}

BibleStudySnapshot searchBenchNotes(int count)
{
    BibleStudySnapshot snapshot;
    for (int i = 0; i < count; ++i) {
        StudyNote note;
        note.id = QStringLiteral("n%1").arg(i);
        note.passageId = QStringLiteral("john_3_%1").arg(i);
        note.title = QStringLiteral("Study %1").arg(i);
        note.content = QStringLiteral("Notes on the covenant and its promises, number %1, read slowly.").arg(i);
        snapshot.notes.append(note);
    }
    return snapshot;
}

// Order matters in this fixture. The preference store is opened and made the global instance
// before the study store is built, and each setup task is run to its end before the next one
// starts.
struct SearchBenchData {
    SearchBenchData()
    {
        // No backend: the built-in and installed content only.
        qputenv("SUPABASE_URL", "https://YOUR_PROJECT.supabase.co");
        // setInstance gets a raw pointer, so prefs stays the owner and has to outlive every use of
        // the global instance.
        prefs = PreferenceStore::open(data.filePath(QStringLiteral("preferences.sqlite")));
        PreferenceStore::setInstance(prefs.get());
        runSearchBenchTask([]() -> QCoro::Task<> {
            co_await BibleJsonService::instance().loadBibleData(QStringLiteral("kjv"));
        }());
        study = std::make_unique<BibleStudyStore>(std::function<QList<Topic>()>{});
        runSearchBenchTask(BibleStudyStoreLifecycle::initialize(study.get()));
        runSearchBenchTask(study->refreshFromSync(searchBenchNotes(500)));
    }
    ~SearchBenchData()
    {
        // The study store goes first, while the global preference store is still set. The global
        // pointer is then cleared before prefs is destroyed, so it never points at a dead store.
        study.reset();
        PreferenceStore::setInstance(nullptr);
    }
    // Declared first and therefore destroyed last: the folder is removed only after the store
    // whose SQLite file lies in it is gone.
    QTemporaryDir data;
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<BibleStudyStore> study;
};

void BM_VerseSearch(benchmark::State &state)
{
    SearchBenchData data;
    // The context holds a raw pointer to the study store, so data must live as long as the context
    // does.
    const AssistantSearchContext context{data.study.get(), {}, &BibleJsonService::instance()};
    // Warms the catalogues and the cross-reference cache.
    (void)bench::runBenchTask(assistantSearch(context, QStringLiteral("john 3:16")));
    // A sample covers the whole search, including the event loop turns that runBenchTask needs
    // until the task settles.
    timeSearchFigure(state, "assistant search john 3:16",
                     [&] { benchmark::DoNotOptimize(bench::runBenchTask(assistantSearch(context, QStringLiteral("john 3:16")))); });
}
BENCHMARK(BM_VerseSearch)->Unit(benchmark::kMillisecond);

void BM_KeywordSearch(benchmark::State &state)
{
    SearchBenchData data;
    HymnLibrary hymns;
    for (int i = 0; i < 2000; ++i) {
        Hymn hymn;
        hymn.id = QStringLiteral("h%1").arg(i);
        hymn.title = QStringLiteral("Hymn of praise %1").arg(i);
        // The remainder gives 90 different authors, so names repeat: hymns 5 and 95 both have
        // "Author 5". The letters do the same with 70 writers.
        hymn.author = QStringLiteral("Author %1").arg(i % 90);
        hymn.firstLine = QStringLiteral("O come and sing with joyful voice, number %1").arg(i);
        hymns.hymns.append(hymn);
    }
    LetterLibrary letters;
    for (int i = 0; i < 1000; ++i) {
        Letter letter;
        letter.id = QStringLiteral("l%1").arg(i);
        letter.title = QStringLiteral("Letter to a friend %1").arg(i);
        letter.author = QStringLiteral("Writer %1").arg(i % 70);
        letter.tradition = QStringLiteral("Reformed");
        letter.description = QStringLiteral("On patience in trouble and the care of souls, letter %1.").arg(i);
        letters.letters.append(letter);
    }
    // None of the text put into the hymns, letters and notes contains this word, so a plain
    // substring match has to read each field to its end and finds nothing there.
    const QString term = QStringLiteral("grace");
    // One sample covers the four searches together, so the figure is their sum and does not tell
    // which of them became slower.
    timeSearchFigure(state, "assistant keyword grace", [&] {
        benchmark::DoNotOptimize(keywordHymnRows(hymns, term));
        benchmark::DoNotOptimize(keywordLetterRows(letters, term));
        benchmark::DoNotOptimize(keywordNoteRows(*data.study, term));
        benchmark::DoNotOptimize(keywordTopicRows(*data.study, term));
    });
}
BENCHMARK(BM_KeywordSearch)->Unit(benchmark::kMillisecond);

void BM_ConversationsSave(benchmark::State &state)
{
    // Destruction runs in reverse order: first the conversations store, then the preference store
    // it was built on, then the folder with the file.
    QTemporaryDir data;
    const std::unique_ptr<PreferenceStore> prefs = PreferenceStore::open(data.filePath(QStringLiteral("chats.sqlite")));
    AiChatConversationsStore store(*prefs);
    runSearchBenchTask(store.initialize());
    for (int chat = 0; chat < 50; ++chat) {
        store.startConversation();
        // Even messages are questions and odd ones are answers of 400 letters. Each chat thus gets
        // 20 of both, which makes 8,000 letters of answers per chat and 400,000 over the 50 chats.
        for (int message = 0; message < 40; ++message)
            store.appendMessage(message % 2 ? AiChatMessage::assistant(QString(400, QLatin1Char('a')))
                                            : AiChatMessage::user(QStringLiteral("What does verse %1 mean?").arg(message)));
    }
    timeSearchFigure(state, "conversations save 50x40", [&] { store._persistOnly(); });
}
// The iteration count is fixed at 20, or 3 in a smoke run, so the library does not size the run
// itself.
BENCHMARK(BM_ConversationsSave)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(20));

} // namespace
