// The verse sheet's Hymns and Letters tabs: 60 hymnal results of one verse
// grouped and built into their lookup cards (pills, play buttons, links),
// laid out offscreen; and the online letters section's scan for the letters
// covering a verse over a catalogue of 2,000 Scripture references.
//
// Runs under the shared widgets main.

#include "bench_figures.h"
#include "features/verse_sheet/application/verse_hymn_lookup.h"
#include "features/verse_sheet/application/verse_letter_matches.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_hymn_cards.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "platform/preference_store.h"
#include "support/fake_audio_queue_player.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <array>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace lectorio;

namespace {

// Both benchmarks build their input once before the loop, time each pass with a QElapsedTimer of
// their own, collect the samples in a vector and report the median through bench::reportFigure.
// The hymns pass builds a whole widget tree against one shared player and throws it away again,
// with the teardown kept out of the sample; the letters pass only reads a constant library. After
// the clock stops, each pass compares what it produced with counts that follow from the generated
// data and throws on a mismatch, so a figure is reported only when every pass did the full work.
double sourcesElapsedMs(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

// Twenty hymns in three hymnals each, in the store's order (by reference, then hymnal).
QList<HymnLookupResult> sixtyResults()
{
    const std::array<std::pair<const char *, const char *>, 3> hymnals{
        {{"Psalms of the Church", "Reformed"}, {"Hymns of Praise", "Anglican"}, {"Evangelical Hymnal", "Lutheran"}}};
    QList<HymnLookupResult> results;
    // The hymnal is the outer loop, so the three results of one hymn lie 20 apart: hymn-3 is at
    // positions 3, 23 and 43. Grouping therefore has to bring together rows that are not
    // neighbours.
    for (int h = 0; h < 3; ++h) {
        for (int i = 0; i < 20; ++i) {
            HymnLookupResult result;
            // The id depends on i alone and so repeats in each hymnal. That gives 20 distinct
            // hymns over 60 results, the numbers checked after each build.
            result.hymn.id = QStringLiteral("hymn-%1").arg(i);
            result.hymn.title = QStringLiteral("Hymn of the Ages, Number %1").arg(i + 1);
            result.hymn.firstLine = QStringLiteral("O God, our help in ages past, our hope for years to come");
            result.hymn.author = QStringLiteral("Isaac Watts");
            // Every fourth hymn is a psalm (i = 0, 4, 8, 12, 16) and carries the numbers 90, 94,
            // 98, 102 and 106; the other fifteen have no psalm number.
            result.hymn.kind = i % 4 == 0 ? HymnKind::psalm : HymnKind::hymn;
            result.hymn.psalmNumber = i % 4 == 0 ? std::optional<int>(90 + i) : std::nullopt;
            result.hymnal = HymnalSource{QString::number(h), QString::number(h), QString::fromLatin1(hymnals[h].first),
                                         QString::fromLatin1(hymnals[h].second)};
            result.tune = Tune{QStringLiteral("ST-ANNE"), QStringLiteral("St. Anne")};
            // One hymn gets a different number in each hymnal: hymn-0 is 1, 11 and 21. The ranges
            // 1-20, 11-30 and 21-40 overlap, so a number alone does not identify a result.
            result.hymnNumber = QString::number(10 * h + i + 1);
            // Each result cites Psalm 90:1-2 whatever its own psalm number, since all 60 are meant
            // to be the findings for one verse. An unset chapterEnd goes with a range that stays
            // in one chapter.
            result.scriptureRef = {.id = result.hymn.id + QStringLiteral("-ref"), .hymnId = result.hymn.id,
                                   .bookId = QStringLiteral("psalms"), .chapterStart = 90, .verseStart = 1,
                                   .chapterEnd = std::nullopt, .verseEnd = 2, .refType = QStringLiteral("primary")};
            // The first hymnal has no audio, the second a piano file and the third a choir file.
            // As each hymn appears in all three, each of the 20 hymns has one silent result, one
            // with piano and one with choir.
            if (h == 1)
                result.audioUrlPiano = QStringLiteral("https://example.org/piano-%1.mp3").arg(i);
            if (h == 2)
                result.audioUrl = QStringLiteral("https://example.org/choir-%1.mp3").arg(i);
            result.externalLinks = {{result.hymn.id, HymnPlatform::youtube, QStringLiteral("https://youtube.com/x"),
                                     QStringLiteral("A Choir"), 1},
                                    {result.hymn.id, HymnPlatform::hymnary, QStringLiteral("https://hymnary.org/x"),
                                     std::nullopt, 2}};
            results.append(result);
        }
    }
    return results;
}

void BM_HymnsTabBuild(benchmark::State &state)
{
    // Declared first so that it is destroyed last: the preference database and the player are both
    // given paths inside this folder.
    QTemporaryDir folder;
    auto preferences = PreferenceStore::open(folder.filePath(QStringLiteral("preferences.sqlite")));
    // The player receives a bare pointer to the preferences, so it has to be declared after them
    // and go before them. All cards of all passes share this one player.
    HymnAudioPlaybackStore player{std::make_unique<test::FakeAudioQueuePlayer>(), preferences.get(), folder.path()};
    const QList<HymnLookupResult> results = sixtyResults();
    QWidget host;
    host.resize(420, 860);
    auto *hostColumn = new QVBoxLayout(&host);
    // The host is shown and its events are handled before the loop, so that no sample includes the
    // first showing of a window.
    host.show();
    QApplication::processEvents();
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        auto *list = new QWidget;
        auto *column = new QVBoxLayout(list);
        column->setSpacing(10);
        // Grouping is inside the timed span: the figure covers the way from the flat result list
        // to cards that are laid out.
        const QList<HymnLookupGroup> groups = groupHymnLookups(results);
        for (const HymnLookupGroup &group : groups)
            column->addWidget(new HymnLookupCard(group.results, player, list));
        // Adding the list to the column makes the host its parent, which until then it lacked. The
        // explicit show() keeps the showing inside the sample instead of leaving it to a later
        // turn of the event loop.
        hostColumn->addWidget(list);
        list->show();
        // activate() lays out the host's column at once, and the null receiver on the next line
        // delivers the waiting LayoutRequest events of all widgets, nested cards included. Without
        // both, part of the layout work would fall after the clock stops.
        hostColumn->activate();
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        runs.push_back(sourcesElapsedMs(timer));
        state.PauseTiming();
        // findChildren searches the whole subtree, so the pills are found inside their cards: one
        // card for each hymn, one pill for each result.
        if (list->findChildren<HymnLookupCard *>().size() != 20 || list->findChildren<HymnAppearancePill *>().size() != 60)
            throw std::runtime_error("the cards did not hold the 60 results");
        // Deleting the list also takes it out of the host's column, so each pass starts from an
        // empty host and the layout cost does not grow from pass to pass.
        delete list;
        QApplication::processEvents();
        state.ResumeTiming();
    }
    bench::reportFigure("hymns tab build 60 results", bench::median(runs), "ms");
}
// A fixed iteration count sets the number of samples behind the median, which Google Benchmark
// would otherwise choose from elapsed time.
BENCHMARK(BM_HymnsTabBuild)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(30));

// 400 letters, five references each over the New Testament letters; every 50th cites Philippians 1.
LetterLibrary catalogueOf2000References()
{
    const std::array<const char *, 6> books{"romans", "galatians", "ephesians", "colossians", "hebrews", "philippians"};
    LetterLibrary library;
    for (int i = 0; i < 400; ++i) {
        const QString id = QStringLiteral("letter-%1").arg(i);
        library.letters.append(Letter{.id = id, .title = QStringLiteral("Letter %1").arg(i), .author = QStringLiteral("A Father"),
                                      .tradition = QStringLiteral("Patristic")});
        for (int r = 0; r < 5; ++r) {
            LetterScriptureRef ref;
            ref.letterId = id;
            ref.sectionId = QString::number(r + 1);
            // True for the last reference of letters 0, 50, 100 and so on up to 350: eight
            // letters, the number of matches the scan has to return.
            const bool cites = i % 50 == 0 && r == 4;
            // The remainder by 5 reaches only the first five of the six books, so an ordinary
            // reference never names Philippians and cannot add a match. For i = 7, r = 2 the index
            // is 9 % 5 = 4, hebrews.
            ref.bookId = QString::fromLatin1(cites ? "philippians" : books[(i + r) % 5]);
            ref.chapterStart = cites ? 1 : 1 + (i + r) % 6;
            // The range moves with r: the first reference covers verses 1-3, the fifth 5-7. The
            // citing references are all the fifth, so the verse 5 asked for below is the first
            // verse of their range.
            ref.verseStart = 1 + r;
            ref.verseEnd = 3 + r;
            library.scriptureRefs.append(ref);
        }
    }
    return library;
}

void BM_LettersCoverScan(benchmark::State &state)
{
    const LetterLibrary library = catalogueOf2000References();
    // Checked before anything is timed, so that the reported label, which names 2,000 references,
    // stays true if the generator's loops change.
    if (library.scriptureRefs.size() != 2000)
        throw std::runtime_error("the catalogue does not hold 2,000 references");
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const QList<OnlineLetterMatch> matches = onlineLettersForVerse(library, QStringLiteral("philippians"), 1, 5);
        // The sample is taken before the matches are counted, and in microseconds, hence 1e3 here
        // where the hymns figure divides by 1e6.
        runs.push_back(double(timer.nsecsElapsed()) / 1e3);
        if (matches.size() != 8)
            throw std::runtime_error("the scan did not find the eight letters");
        benchmark::DoNotOptimize(matches.size());
    }
    bench::reportFigure("letters cover scan 2000 refs", bench::median(runs), "us");
}
BENCHMARK(BM_LettersCoverScan)->Unit(benchmark::kMicrosecond)->Iterations(lectorio::bench::runs(500));

} // namespace
