// Edition comparison: agreement of two 50-word verses, classifying one
// apparatus reading, comparing a 51-verse chapter across the seven New
// Testament editions, generated on disk as downloads (each run a book not
// read before, so that the files are read and parsed as on a first open),
// building and placing the family map of seven editions over 25 verses,
// and the witness map of a verse with six variation units.

#include "bench_figures.h"
#include "bench_tasks.h"
#include "features/insights/application/edition_family_orbit.h"
#include "features/insights/application/edition_verse_orbit.h"
#include "features/insights/application/edition_witnesses_service.h"
#include "features/insights/application/reading_classification.h"
#include "features/insights/presentation/widgets/edition_map_framing.h"
#include "features/topic_orbit/presentation/widgets/orbit_label_cache.h"
#include "platform/connectivity_source.h"
#include "services/bible/bible_json_service.h"
#include "services/connectivity/connectivity_service.h"
#include "utils/json.h"

#include <QDir>
#include <QFont>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

using namespace lectorio;

namespace {

// Twenty words, an amount that matters to editionsBenchVerse: it walks this list in steps of 3,
// and since 3 and 20 share no factor a verse uses all twenty words before one repeats. A list
// whose length is a multiple of 3 would repeat sooner.
const QStringList kEditionsBenchWords{
    QStringLiteral("λόγος"),   QStringLiteral("θεὸς"),   QStringLiteral("ἀρχῇ"),    QStringLiteral("ἦν"),
    QStringLiteral("πρὸς"),    QStringLiteral("φῶς"),    QStringLiteral("ζωὴ"),     QStringLiteral("σκοτίᾳ"),
    QStringLiteral("ἀνθρώπων"), QStringLiteral("ἐγένετο"), QStringLiteral("κόσμῳ"),   QStringLiteral("μαρτυρίαν"),
    QStringLiteral("πιστεύσωσιν"), QStringLiteral("ἀληθινόν"), QStringLiteral("φωτίζει"), QStringLiteral("ἔρχεται"),
    QStringLiteral("ἔγνω"),    QStringLiteral("ἴδια"),   QStringLiteral("παρέλαβον"), QStringLiteral("ἐξουσίαν"),
};

// Builds a verse from its numbers alone, so the same arguments give the same text on every run. A
// changedEvery of 0 gives the plain verse whatever the edition; a positive one lets editions
// differ in a few words.
QString editionsBenchVerse(int verse, int words, int changedEvery, int edition)
{
    // The starting word shifts by 7 per verse, so neighbouring verses do not open alike. Verse 1
    // starts at word 7 and goes on with 10, 13, 16, 19, 2.
    QStringList out;
    for (int i = 0; i < words; ++i) {
        QString word = kEditionsBenchWords[(verse * 7 + i * 3) % kEditionsBenchWords.size()];
        // The test for 0 comes first because the remainders after it divide by changedEvery. Only
        // every fifth word can change. For verse 1, changedEvery 4 and edition 0, words 0, 5 and
        // 10 leave remainders 1, 2 and 3 and stay, while word 15 leaves 0 and becomes list word (1
        // + 15 + 0) % 20 = 16 in place of 12. Edition 4 changes the same place but takes list word
        // 0.
        if (changedEvery > 0 && (verse + i) % changedEvery == edition % changedEvery && i % 5 == 0)
            word = kEditionsBenchWords[(verse + i + edition) % kEditionsBenchWords.size()];
        out.append(word);
    }
    // The full stop is joined to the last word without a space, so splitting the verse at spaces
    // still gives exactly the requested number of words.
    return out.join(QLatin1Char(' ')) + QLatin1Char('.');
}

// Keeps the fraction of a microsecond, which a cast to whole microseconds would drop; the shortest
// benchmarks here need it. Callers that report milliseconds divide the result by 1000.
double editionsBenchMicroseconds(std::chrono::steady_clock::duration elapsed)
{
    return std::chrono::duration<double, std::micro>(elapsed).count();
}

void BM_ReadingsAgree50Words(benchmark::State &state)
{
    // With changedEvery at 0 this is the plain verse, so the two replacements below are the only
    // differences between the pair.
    const QString a = editionsBenchVerse(3, 50, 0, 0);
    QStringList changed = a.split(QLatin1Char(' '));
    // Places 10 and 30 both hold μαρτυρίαν in verse 3, as (21 + 30) % 20 and (21 + 90) % 20 are
    // both 11. Neither new word is in the word list, so both places really differ and 48 of 50
    // words match. The last word, which carries the full stop, is left alone.
    changed[10] = QStringLiteral("καὶ");
    changed[30] = QStringLiteral("δὲ");
    const QString b = changed.join(QLatin1Char(' '));
    std::vector<double> runs;
    for (auto _ : state) {
        // Each run is timed by hand so that a median can be reported; the result check comes after
        // the second clock reading and stays out of the figure.
        const auto started = std::chrono::steady_clock::now();
        const bool agree = readingsAgree(a, b);
        benchmark::DoNotOptimize(agree);
        runs.push_back(editionsBenchMicroseconds(std::chrono::steady_clock::now() - started));
        if (!agree)
            state.SkipWithError("two of fifty words apart should agree");
    }
    bench::reportFigure("readingsAgree 50-word verses", bench::median(runs), "us");
}
BENCHMARK(BM_ReadingsAgree50Words)->Unit(benchmark::kMicrosecond);

void BM_ClassifyReading(benchmark::State &state)
{
    // The two readings share their first four words and part only at the end, where two words
    // stand against one. The classifier therefore has to work through the shared opening and then
    // deal with unequal lengths.
    const QString base = QStringLiteral("καὶ χωρὶς αὐτοῦ ἐγένετο οὐδὲ ἕν");
    const QString alternative = QStringLiteral("καὶ χωρὶς αὐτοῦ ἐγένετο οὐδέν");
    std::vector<double> runs;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        const ReadingKind kind = classifyReading(alternative, base);
        benchmark::DoNotOptimize(kind);
        runs.push_back(editionsBenchMicroseconds(std::chrono::steady_clock::now() - started));
        if (kind != ReadingKind::differentWords)
            state.SkipWithError("οὐδέν against οὐδὲ ἕν should be different words");
    }
    bench::reportFigure("classifyReading", bench::median(runs), "us");
}
BENCHMARK(BM_ClassifyReading)->Unit(benchmark::kMicrosecond);

// Answers at once with a wifi connection and awaits nothing, so the comparison neither depends on
// the machine's network nor spends measured time asking about it.
class EditionsBenchOnline final : public ConnectivitySource {
public:
    QCoro::Task<QList<ConnectionKind>> checkConnectivity() override { co_return QList<ConnectionKind>{ConnectionKind::wifi}; }
};

// Twenty-one books, one for each iteration that BM_Compare7Editions51Verses is registered with.
// Shortening this list or raising that count makes the index wrap round, and a book already read
// would be timed again.
const QStringList kEditionsBenchBooks{
    QStringLiteral("matthew"),  QStringLiteral("mark"),        QStringLiteral("luke"),          QStringLiteral("john"),
    QStringLiteral("acts"),     QStringLiteral("romans"),      QStringLiteral("1-corinthians"), QStringLiteral("2-corinthians"),
    QStringLiteral("galatians"), QStringLiteral("ephesians"),  QStringLiteral("philippians"),   QStringLiteral("colossians"),
    QStringLiteral("1-thessalonians"), QStringLiteral("2-thessalonians"), QStringLiteral("1-timothy"),
    QStringLiteral("2-timothy"), QStringLiteral("titus"),      QStringLiteral("philemon"),      QStringLiteral("hebrews"),
    QStringLiteral("james"),    QStringLiteral("1-peter"),
};

// Lays out bibles/<edition>/index.json and bibles/<edition>/books/<book>.json under root for each
// edition. Every book has a single chapter of 51 verses, and a given edition has the same verses
// in all its books, so the runs compare equal amounts of text.
void writeEditionsBenchDownloads(const QString &root)
{
    const QStringList editions{"sblgnt", "srgnt", "nestle1904", "wh", "tisch", "byz", "tr"};
    for (qsizetype e = 0; e < editions.size(); ++e) {
        const std::string id = editions[e].toStdString();
        const QDir folder(root + QStringLiteral("/bibles/") + editions[e]);
        // Creates the edition's folder along with books inside it. This has to come before the
        // writes, because opening a QFile does not create missing folders.
        QDir().mkpath(folder.filePath(QStringLiteral("books")));
        Json books = Json::array();
        for (const QString &book : kEditionsBenchBooks) {
            Json verses = Json::array();
            // With 18 words the places that may change are 0, 5, 10 and 15, and these leave four
            // different remainders by 4. Each edition therefore has exactly one such place in
            // every verse.
            for (int verse = 1; verse <= 51; ++verse)
                verses.push_back(Json{{"number", verse}, {"text", editionsBenchVerse(verse, 18, 4, int(e))}});
            const Json file{{"id", book}, {"name", book}, {"translation", id},
                            {"chapters", Json::array({Json{{"number", 1}, {"verses", verses}}})}};
            QFile out(folder.filePath(QStringLiteral("books/") + book + QStringLiteral(".json")));
            if (out.open(QIODevice::WriteOnly))
                out.write(json::dumpUtf8(file));
            books.push_back(Json{{"id", book}, {"name", book}});
        }
        // Written after the loop because it lists the books gathered there.
        QFile index(folder.filePath(QStringLiteral("index.json")));
        if (index.open(QIODevice::WriteOnly))
            index.write(json::dumpUtf8(Json{{"id", id}, {"translation", id}, {"books", books}}));
    }
}

void BM_Compare7Editions51Verses(benchmark::State &state)
{
    // Both folders are removed when these objects are destroyed, so they have to live until the
    // last comparison has read its files. The assets folder stays empty.
    QTemporaryDir data;
    QTemporaryDir assets;
    qputenv("LECTORIO_DATA_DIR", data.path().toUtf8());
    qputenv("LECTORIO_ASSETS", assets.path().toUtf8());
    // The files are written before the first clock reading, so generating them does not count.
    writeEditionsBenchDownloads(data.path());
    ConnectivityService::instance().setSourceForTesting(std::make_shared<EditionsBenchOnline>());
    QList<int> verses;
    for (int verse = 1; verse <= 51; ++verse)
        verses.append(verse);
    std::vector<double> runs;
    qsizetype next = 0;
    for (auto _ : state) {
        // Moves on to the next book in each run; the remainder keeps the index within the list.
        const QString book = kEditionsBenchBooks[next++ % kEditionsBenchBooks.size()];
        const auto started = std::chrono::steady_clock::now();
        const std::optional<EditionWitnesses> witnesses =
            bench::runBenchTask(EditionWitnessesService::instance().compare(BibleJsonService::instance(), book, 1,
                                                                            QStringLiteral("web"), verses));
        runs.push_back(editionsBenchMicroseconds(std::chrono::steady_clock::now() - started) / 1000.0);
        // Seven witnesses show that every edition was found, and a reading at verse 51 shows that
        // the chapter was compared to its end. Without this check a quick failure would look like
        // a good time.
        if (!witnesses || witnesses->witnesses.size() != 7
            || witnesses->witnesses.first().readingAt(51) != WitnessReading::agrees)
            state.SkipWithError("the comparison did not read the seven editions");
    }
    // The service is shared by the whole process, so the benchmark's source is taken out before
    // other benchmarks run.
    ConnectivityService::instance().setSourceForTesting(nullptr);
    bench::reportFigure("compare 7 editions 51 verses", bench::median(runs), "ms");
}
// The count is fixed at the number of books; left to itself the library would choose its own count
// and come back to books already read.
BENCHMARK(BM_Compare7Editions51Verses)->Unit(benchmark::kMillisecond)->Iterations(21);

void BM_EditionFamilyOrbit7Editions(benchmark::State &state)
{
    // The comparison is filled in by hand, without files or services, so that only building the
    // map is measured.
    EditionWitnesses comparison;
    comparison.bookId = QStringLiteral("john");
    comparison.chapter = 1;
    comparison.baseEdition = QStringLiteral("sblgnt");
    const QStringList editions{"sblgnt", "srgnt", "nestle1904", "wh", "tisch", "byz", "tr"};
    for (int verse = 1; verse <= 25; ++verse)
        comparison.verses.append(verse);
    for (qsizetype e = 0; e < editions.size(); ++e) {
        EditionWitness row{editions[e], editions[e].toUpper(), editions[e], {}, {}, false, false};
        for (const int verse : comparison.verses) {
            // With changedEvery at 3, editions whose positions leave the same remainder change the
            // same places: 0, 3 and 6, then 1 and 4, then 2 and 5. The replacement word still
            // depends on the edition, so texts within such a group can differ.
            row.texts.insert(verse, editionsBenchVerse(verse, 18, 3, int(e)));
            row.readings.insert(verse, WitnessReading::agrees);
        }
        comparison.witnesses.append(row);
    }
    const QList<quint32> palette = editionFamilyPalette(false);
    std::vector<double> runs;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        const EditionFamilyOrbit orbit = buildEditionFamilyOrbit(comparison, palette);
        benchmark::DoNotOptimize(orbit.graph.nodes().data());
        runs.push_back(editionsBenchMicroseconds(std::chrono::steady_clock::now() - started) / 1000.0);
        if (orbit.graph.nodes().size() != 7)
            state.SkipWithError("the family map should place seven editions");
    }
    bench::reportFigure("edition family orbit 7 editions", bench::median(runs), "ms");
}
BENCHMARK(BM_EditionFamilyOrbit7Editions)->Unit(benchmark::kMillisecond);

// A verse of six variation units, each with an omission and an addition.
EditionVerseOrbitInput sixUnitVerse()
{
    // Shared by the verse map benchmark and the map view benchmark, so both work on the same
    // graph.
    EditionVerseOrbitInput input;
    input.baseLabel = QStringLiteral("SBL");
    input.chapter = 1;
    input.verse = 3;
    input.reference = QStringLiteral("1:3");
    input.verseText = editionsBenchVerse(3, 18, 0, 0);
    input.unitPalette = editionFamilyPalette(false);
    input.sblBase = true;
    input.witnessColor = 0xFF888888;
    // Each unit takes list words i and i + 1 as its base reading and i + 2 for the addition, so
    // the highest index used is 7. The same five witnesses return in every unit, which keeps the
    // number of witness nodes from growing with the units.
    for (int i = 0; i < 6; ++i)
        input.units.append({kEditionsBenchWords[i] + QLatin1Char(' ') + kEditionsBenchWords[i + 1],
                            {QStringLiteral("WH"), QStringLiteral("Treg"), QStringLiteral("NA28")},
                            {AltReading{QStringLiteral("\u2013"), {QStringLiteral("RP")}, std::nullopt},
                             AltReading{QStringLiteral("+ ") + kEditionsBenchWords[i + 2], {QStringLiteral("NIV")}, std::nullopt}}});
    return input;
}

void BM_EditionVerseOrbit6Units(benchmark::State &state)
{
    const EditionVerseOrbitInput input = sixUnitVerse();
    std::vector<double> runs;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        const OrbitGraph graph = buildEditionVerseOrbit(input);
        benchmark::DoNotOptimize(graph.nodes().data());
        runs.push_back(editionsBenchMicroseconds(std::chrono::steady_clock::now() - started) / 1000.0);
        // The sum is 1 + 24 + 6 = 31 nodes. Each unit brings four: its hub, the base reading and
        // the two alternatives.
        if (graph.nodes().size() != 1 + 6 * 4 + 6)
            state.SkipWithError("the witness map should hold the verse, 6 hubs, 18 readings and 6 witnesses");
    }
    bench::reportFigure("edition verse orbit 6 units", bench::median(runs), "ms");
}
BENCHMARK(BM_EditionVerseOrbit6Units)->Unit(benchmark::kMillisecond);

// Choosing the view of a six-unit verse's map: its opening, through the sway, and a reading's.
void BM_EditionMapView6Units(benchmark::State &state, const char *id, const char *figure)
{
    // The graph is widened before the labels are rebuilt and the node is looked up, so both belong
    // to the layout that is viewed. The node pointer is used in every run, so the graph must not
    // be altered after the lookup.
    OrbitGraph graph = buildEditionVerseOrbit(sixUnitVerse());
    widenEditionVerseOrbit(graph);
    OrbitLabelCache labels;
    labels.rebuild(graph, QFont());
    // The id must name a node of the graph, since the pointer is dereferenced below without a
    // test.
    const OrbitNode *node = graph.byId(QString::fromLatin1(id));
    const QSizeF viewport(1200, editionVerseMapHeight(graph.nodes().size()));
    std::vector<double> runs;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        const std::optional<OrbitView> view = editionMapView(graph, *node, viewport, labels);
        benchmark::DoNotOptimize(view);
        runs.push_back(editionsBenchMicroseconds(std::chrono::steady_clock::now() - started) / 1000.0);
        if (!view)
            state.SkipWithError("the map should have a view");
    }
    bench::reportFigure(figure, bench::median(runs), "ms");
}
// The first argument only names the variant; the other two are passed on as id and figure.
BENCHMARK_CAPTURE(BM_EditionMapView6Units, opening, "v", "edition map opening view 6 units")
    ->Unit(benchmark::kMillisecond);
// Uses the same graph as the opening variant but asks for the view of another node, so the two
// figures can be compared directly.
BENCHMARK_CAPTURE(BM_EditionMapView6Units, reading, "u2r1", "edition map reading view 6 units")
    ->Unit(benchmark::kMillisecond);

} // namespace
