// The insights dashboard: the built Psalms insight file read and parsed on a
// worker, its whole-book topic graph and verse landscape, and the John 3
// dashboard from creation to its first painted frame with the topic map drawn;
// the affinity of a long book's commentators and a commentator's page to its
// first frame.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "features/insights/application/commentary_affinity.h"
#include "features/insights/application/insights_providers.h"
#include "features/insights/application/term_frequency.h"
#include "features/insights/application/top_terms.h"
#include "services/insights/tagged_canon_counts.h"
#include "features/insights/application/topic_graph.h"
#include "features/insights/application/verse_landscape.h"
#include "features/insights/application/verse_study_sources.h"
#include "features/insights/presentation/screens/insights_screen.h"
#include "features/insights/presentation/widgets/topic_map_card.h"
#include "features/theologian/presentation/screens/theologian_screen.h"
#include "features/theologian/presentation/widgets/canon_coverage_strip.h"
#include "models/commentary/commentary.h"
#include "services/bible/bible_json_service.h"
#include "services/insights/book_insights_index.h"
#include "services/insights/book_term_scan.h"
#include "services/lexicon/index/lexeme_index.h"
#include "services/lexicon/index/lexeme_token.h"
#include "utils/json.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

using namespace lectorio;

namespace {

// Times the insights code one operation per iteration and reports the median in milliseconds
// through bench::reportFigure. Input is prepared outside the clock, except where loading it is the
// thing measured. The index, graph and landscape benchmarks read installed files; the term
// benchmarks scan a tagged book that benchTaggedBook makes up from KJV text, and the affinity
// benchmark uses generated authors. Where input is missing or a checked result comes out empty, a
// throw stops the run before its figure is reported. The two screen benchmarks paint into an
// image, so layout and painting are part of their time.
BookInsightsIndex freshInsightsIndex(const QString &bookId)
{
    // Without this reset, later iterations of the Psalms benchmark could be timing a load kept
    // from an earlier one.
    BookInsightsIndex::resetLoadsForTesting();
    const std::optional<BookInsightsIndex> index = bench::runBenchTask(BookInsightsIndex::load(bookId));
    // A task that yields no value and an index without content are both refused, so callers can
    // use the result unchecked.
    if (!index || index->isEmpty())
        throw std::runtime_error("the built insight file of " + bookId.toStdString() + " is missing");
    return *index;
}

// The clock spans all of freshInsightsIndex: the reset, the load task run to its end, the check
// and the copy out of the optional.
void BM_BookInsightsIndexPsalms(benchmark::State &state)
{
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const BookInsightsIndex index = freshInsightsIndex(QStringLiteral("psalms"));
        // Dividing nanoseconds by 1e6 as a double keeps the fraction: 2,500,000 ns is stored as
        // 2.5 ms.
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
        // Keeps the compiler from dropping a result nobody reads. It comes after the sample is
        // taken, so it adds nothing to it.
        benchmark::DoNotOptimize(index);
    }
    // The median keeps one slow run, such as a first read from a cold disk cache, from moving the
    // figure.
    bench::reportFigure("book insights index psalms", bench::median(runs), "ms");
}
// A fixed iteration count stops the library from repeating the body until its minimum time is
// filled, so the median is over a known number of samples.
BENCHMARK(BM_BookInsightsIndexPsalms)->Iterations(lectorio::bench::runs(9))->Unit(benchmark::kMillisecond);

// The index is loaded once before the loop, so the samples hold the graph computation alone,
// without file reading or parsing.
void BM_TopicGraphPsalms(benchmark::State &state)
{
    const BookInsightsIndex index = freshInsightsIndex(QStringLiteral("psalms"));
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // The callback hands each id back unchanged, so no name lookup enters the time.
        const TopicGraph graph = TopicGraphService::graphOf(index, InsightsScope(QStringLiteral("psalms")),
                                                            [](const QString &id) { return id; });
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (graph.isEmpty())
            throw std::runtime_error("the Psalms have no topic graph");
        benchmark::DoNotOptimize(graph);
    }
    bench::reportFigure("topic graph psalms", bench::median(runs), "ms");
}
BENCHMARK(BM_TopicGraphPsalms)->Iterations(lectorio::bench::runs(21))->Unit(benchmark::kMillisecond);

// The imported Concise Commentary, as installed.
CommentaryCompactIndex installedConcise()
{
    // A variable that is set but empty counts as unset, and the path compiled in is used instead.
    const QString set = qEnvironmentVariable("LECTORIO_TEST_COMMENTARY");
    QFile file(set.isEmpty() ? QStringLiteral(LECTORIO_TEST_COMMENTARY_DEFAULT) : set);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the imported Concise Commentary is missing");
    return CommentaryCompactIndex::fromJson(json::parseObject(file.readAll()));
}

// The insight file is loaded once before the loop, so a missing file fails here and not inside a
// timed build.
void BM_VerseLandscapePsalms(benchmark::State &state)
{
    (void)freshInsightsIndex(QStringLiteral("psalms"));
    const CommentaryCompactIndex concise = installedConcise();
    // The callback holds the commentary index by reference, so that index must outlive each build
    // that calls it; being declared outside the loop, it does.
    const VerseCommentatorCount count = [&concise](int chapter, int verse) {
        // The commentary is looked up under "Psalms" while the insights scope takes the id
        // "psalms"; the two spellings are not interchangeable here. Several entries by one author
        // on a verse count once.
        return distinctAuthors(concise.entriesAt(QStringLiteral("Psalms"), chapter, verse));
    };
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // runBenchTask returns only when the build has ended, so the sample covers the whole
        // asynchronous job and not just its start.
        const std::optional<VerseLandscape> landscape = bench::runBenchTask(
            VerseLandscapeService::instance().build(count, InsightsScope(QStringLiteral("psalms")), std::nullopt));
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (!landscape || landscape->isEmpty())
            throw std::runtime_error("the Psalms have no verse landscape");
        benchmark::DoNotOptimize(landscape);
    }
    bench::reportFigure("verse landscape psalms", bench::median(runs), "ms");
}
BENCHMARK(BM_VerseLandscapePsalms)->Iterations(lectorio::bench::runs(21))->Unit(benchmark::kMillisecond);

// Providers and screen are made anew in each iteration, so no sample reuses a screen already
// filled. The providers are built before the clock starts, and being declared first they are
// destroyed after the screen that points to them.
void BM_InsightsOpenJohn3(benchmark::State &state)
{
    // The index is loaded once per run, as the dashboard's providers keep it.
    (void)freshInsightsIndex(QStringLiteral("john"));
    std::vector<double> runs;
    for (auto _ : state) {
        InsightsProviders providers({.text = &BibleJsonService::instance()});
        QElapsedTimer clock;
        clock.start();
        InsightsScreen screen({.providers = &providers}, {.bookId = QStringLiteral("john"), .chapter = 3});
        screen.resize(1280, 800);
        screen.show();
        // The topic map arrives through the event loop, so events are processed in slices of up to
        // 5 ms until it exists. Rendering sooner would time a dashboard without its map.
        while (!screen.topicMap()->map())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Rendering into an image paints the widget tree at once, in this call, instead of
        // whenever the window system asks for a repaint.
        QImage frame(screen.size(), QImage::Format_ARGB32_Premultiplied);
        screen.render(&frame);
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    bench::reportFigure("insights open john 3 to first frame", bench::median(runs), "ms");
}
BENCHMARK(BM_InsightsOpenJohn3)->Iterations(lectorio::bench::runs(9))->Unit(benchmark::kMillisecond);

// A tagged book made from the KJV's words: each word a token whose key, form
// and part of speech follow from the word, so keys repeat as words do.
QList<LexemeVerse> benchTaggedBook(const QString &bookId)
{
    // LECTORIO_ASSETS has to name the assets folder: unlike the commentary path, this one has no
    // default to fall back on.
    QFile file(qEnvironmentVariable("LECTORIO_ASSETS") + QStringLiteral("/bible/translations/kjv/books/") + bookId
               + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("the KJV text of " + bookId.toStdString() + " is missing");
    // Splits at each run of non-letters, so "God's" becomes "God" and "s". Being static, the
    // pattern is compiled once for all books.
    static const QRegularExpression split(QStringLiteral("[^A-Za-z]+"));
    static const QStringList morphs{QStringLiteral("HNcmsa"), QStringLiteral("HVqp3ms"), QStringLiteral("HC"),
                                    QStringLiteral("HAamsa"), QStringLiteral("HR/Ncfsa")};
    QList<LexemeVerse> verses;
    const QJsonArray chapters = QJsonDocument::fromJson(file.readAll()).object().value("chapters").toArray();
    for (const QJsonValue &chapter : chapters)
        for (const QJsonValue &verse : chapter.toObject().value("verses").toArray()) {
            LexemeVerse tagged{chapter.toObject().value("number").toInt(), verse.toObject().value("number").toInt(), {}};
            for (const QString &word : verse.toObject().value("text").toString().split(split, Qt::SkipEmptyParts)) {
                // The word is lower-cased before hashing, so "The" and "the" get the same key and
                // part of speech.
                const size_t hash = qHash(word.toLower());
                // A hash of 6005 gives 6005 % 6000 + 1 = 6, padded to "H0006", and 6005 % 5 = 0
                // picks the first morph. Keys therefore run from H0001 to H6000, and two different
                // words may land on the same one.
                tagged.tokens.push_back({.form = word,
                                         .strong = QStringLiteral("H%1").arg(int(hash % 6000) + 1, 4, 10, QLatin1Char('0')),
                                         .morph = morphs[int(hash % morphs.size())],
                                         .gloss = QStringLiteral("the ") + word.toLower(),
                                         .translit = word.toLower()});
            }
            // A verse without a single letter is left out, so each verse returned has at least one
            // token.
            if (!tagged.tokens.isEmpty())
                verses.push_back(std::move(tagged));
        }
    return verses;
}

// The views point at the token lists inside the verses instead of copying them, so the caller's
// list must stay alive and unchanged while build reads it.
BookTermScan benchScan(const QList<LexemeVerse> &verses)
{
    QList<BookTermScan::Verse> views;
    for (const LexemeVerse &verse : verses)
        views.push_back({verse.chapter, verse.verse, &verse.tokens});
    return BookTermScan::build(QStringLiteral("TAHOT"), views);
}

// The tagged book is made once, but the list of views is put together again in each iteration and
// counts towards the time.
void BM_TermScanPsalms(benchmark::State &state)
{
    const QList<LexemeVerse> verses = benchTaggedBook(QStringLiteral("psalms"));
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const BookTermScan scan = benchScan(verses);
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (scan.isEmpty())
            throw std::runtime_error("the Psalms scan is empty");
        benchmark::DoNotOptimize(scan);
    }
    bench::reportFigure("term scan psalms", bench::median(runs), "ms");
}
BENCHMARK(BM_TermScanPsalms)->Iterations(lectorio::bench::runs(9))->Unit(benchmark::kMillisecond);

void BM_TopTermsPsalms(benchmark::State &state)
{
    const BookTermScan scan = benchScan(benchTaggedBook(QStringLiteral("psalms")));
    // A canon twenty times the book's size that uses every term half as densely.
    CanonCounts canon;
    // The cast comes before the multiplication, so the product is taken in 64 bits. With 10,000
    // words in the book the canon has 200,000; a term found 40 times here is given 400 there,
    // which is 0.2 % against 0.4 %.
    canon.words = qint64(scan.totalWords()) * 20;
    for (const TermScan &term : scan.terms())
        canon.occurrences.insert(term.strong, term.total() * 10);
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        // The clock covers both steps: choosing and ranking the candidates, then turning each one
        // kept into a finished term.
        const QList<RankedTerm> kept =
            TopTermsService::candidates(InsightsRank::distinctive, InsightsScope(QStringLiteral("psalms")), scan, &canon);
        QList<TopTerm> terms;
        // Each term is built against the score of the first one kept. front() is reached only
        // inside the loop, so an empty list does no harm here and is caught by the check after the
        // sample.
        for (const RankedTerm &ranked : kept)
            terms.push_back(TopTermsService::term(ranked, kept.front().score, std::nullopt));
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (terms.isEmpty())
            throw std::runtime_error("the Psalms have no top terms");
        benchmark::DoNotOptimize(terms);
    }
    bench::reportFigure("top terms psalms", bench::median(runs), "ms");
}
BENCHMARK(BM_TopTermsPsalms)->Iterations(lectorio::bench::runs(21))->Unit(benchmark::kMillisecond);

void BM_FrequencySeriesGenesis(benchmark::State &state)
{
    const BookTermScan scan = benchScan(benchTaggedBook(QStringLiteral("genesis")));
    // The first term the scan lists serves as the seed, so front() needs a scan with at least one
    // term.
    const FrequencySeed seed = FrequencySeed::ofLemma(scan.terms().front().strong, QStringLiteral("first"));
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const FrequencySeries series = TermFrequencyService::compute(
            InsightsMeasure::rate, InsightsScope(QStringLiteral("genesis")), seed, scan, nullptr);
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
        // Genesis has 50 chapters and the series is expected to carry one label for each, so a
        // series that skips or merges chapters stops the run.
        if (series.labels.size() != 50)
            throw std::runtime_error("the Genesis series does not have 50 chapters");
        benchmark::DoNotOptimize(series);
    }
    bench::reportFigure("frequency series genesis", bench::median(runs), "ms");
}
BENCHMARK(BM_FrequencySeriesGenesis)->Iterations(lectorio::bench::runs(21))->Unit(benchmark::kMillisecond);

// 150 chapters of 25 commented verses each, every verse read by a seeded
// choice of the 64 authors, some of whom comment rarely.
BookCommentary benchCommentary()
{
    // The fixed seed yields the same commentary on each run, so figures from different runs
    // measure the same work.
    QRandomGenerator random(194);
    BookCommentary commentary;
    for (int i = 0; i < 64; ++i)
        commentary.byAuthor.push_back({.id = QStringLiteral("author-%1").arg(i), .notes = 100});
    for (int chapter = 1; chapter <= 150; ++chapter)
        for (int verse = 1; verse <= 25; ++verse) {
            // Bit i stands for author i, so 64 authors fill the integer exactly. Author 63 takes
            // the sign bit, and a mask may be negative.
            qint64 mask = 0;
            // The draw lies between 0 and 63. Author 0 passes with any draw and comments on each
            // verse, author 32 passes half the time, and author 63 only on a draw of 0, about 58
            // of the 3,750 verses.
            for (int i = 0; i < 64; ++i)
                if (random.bounded(64) < 64 - i)
                    mask |= qint64(1) << i;
            commentary.authorBits[chapter][verse] = mask;
        }
    // The 100 notes given to each of the 64 authors make 6,400. This is a set figure, not a count
    // of the bits drawn above.
    commentary.total = 64 * 100;
    return commentary;
}

// The commentary is generated once, outside the clock, since drawing 64 numbers for each of 3,750
// verses would otherwise weigh on the samples.
void BM_CommentaryAffinity150Chapters(benchmark::State &state)
{
    const BookCommentary commentary = benchCommentary();
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const CommentaryAffinity affinity =
            CommentaryAffinityService::instance().build(commentary, InsightsScope(QStringLiteral("psalms")));
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
        // All 64 authors must keep a row, the rarest included, and each of the 150 chapters a
        // unit; a smaller table would make the figure look better than it is.
        if (affinity.rows.size() != 64 || affinity.units.size() != 150)
            throw std::runtime_error("the generated affinity lacks rows or chapters");
        benchmark::DoNotOptimize(affinity);
    }
    bench::reportFigure("commentary affinity 150 chapters 64 authors", bench::median(runs), "ms");
}
BENCHMARK(BM_CommentaryAffinity150Chapters)->Iterations(lectorio::bench::runs(21))->Unit(benchmark::kMillisecond);

// The providers are shared by all iterations while the screen is new in each, so a sample is the
// opening of a page whose data is already there.
void BM_TheologianOpenMhcc(benchmark::State &state)
{
    // The directory and the canon are loaded once per run, as the providers keep them.
    InsightsProviders providers({.text = &BibleJsonService::instance()});
    providers.commentatorDirectory().prime();
    providers.canonBooks().prime();
    // prime only sets the loads going; their results come in through the event loop. Waiting for
    // both values here keeps that loading out of the first sample.
    while (!providers.commentatorDirectory().value() || !providers.canonBooks().value())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        TheologianScreen screen(providers, nullptr, QStringLiteral("mhcc"), QStringLiteral("romans"));
        screen.resize(1280, 800);
        screen.show();
        // No events are processed between show and this check, so the strip has to exist as soon
        // as the page is built from the primed data.
        if (!screen.findChild<CanonCoverageStrip *>())
            throw std::runtime_error("the page of mhcc shows no coverage strip");
        QImage frame(screen.size(), QImage::Format_ARGB32_Premultiplied);
        screen.render(&frame);
        runs.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    bench::reportFigure("theologian open mhcc to first frame", bench::median(runs), "ms");
}
BENCHMARK(BM_TheologianOpenMhcc)->Iterations(lectorio::bench::runs(9))->Unit(benchmark::kMillisecond);

} // namespace
