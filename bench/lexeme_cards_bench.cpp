// The word-study page's analytics cards in a widget application: one paint
// of a comparison of four words across the 27 books, one paint of the
// parsing matrix of λόγος as the tagged fixtures give it, and the layout of
// 45 concordance rows.
//
// Runs under the shared widgets main.

#include "bench_figures.h"
#include "features/lexeme_analysis/application/author_share.h"
#include "features/lexeme_analysis/application/lexeme_comparison.h"
#include "features/lexeme_analysis/application/parsing_matrix.h"
#include "features/lexicon/presentation/widgets/lexeme_comparison_card.h"
#include "features/lexicon/presentation/widgets/lexeme_concordance_list.h"
#include "features/lexeme_analysis/presentation/widgets/lexeme_parsing_matrix_card.h"
#include "services/bible/bible_book_table.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <vector>

using namespace lectorio;
namespace {

// Times the painting of two cards and the layout of a list, all fed with generated data, so no
// lexicon index has to be loaded. Each benchmark builds its input, shows its widget and pumps
// events first, then passes only the step to be measured to medianOf. That helper runs the
// benchmark loop itself and returns the median that is reported.
double cardsElapsedMs(const QElapsedTimer &timer) { return double(timer.nsecsElapsed()) / 1e6; }

// A New Testament row: the lexeme in every third book, more in later ones.
ComparisonRow benchComparisonRow(const QString &strong, int seed)
{
    // Indexes 39 to 65 of the book table are the 27 books. Their sizes climb from 16,700 words to
    // 24,500, and the corpus total is summed in step with them.
    LexemeCorpus corpus;
    corpus.name = QStringLiteral("TAGNT");
    LexemeRecord record;
    record.strong = strong;
    for (int i = 39; i < 66; ++i) {
        const QString id = QString::fromLatin1(bibleBookTable()[std::size_t(i)].id);
        corpus.order << id;
        corpus.books.insert(id, 5000 + 300 * i);
        corpus.totalWords += 5000 + 300 * i;
        // The seed shifts which books lack the lexeme. With seed 2, index 39 gives 41 % 3 = 2 and
        // is filled, while index 40 gives 42 % 3 = 0 and is left out.
        if ((i + seed) % 3 != 0) {
            record.books.insert(id, (i * seed) % 17 + 1);
            // The same expression as the book's own count, so the total stays the sum of the
            // books: index 39 with seed 2 adds 78 % 17 + 1 = 11 to both. Change the two lines
            // together.
            record.count += (i * seed) % 17 + 1;
        }
    }
    ComparisonRow row{strong, strong, LexemeStats::from(corpus, record), {}};
    // The shares are derived from the row's finished statistics, so they can only be filled in
    // after the row exists.
    row.authors = AuthorShare::from(row.stats);
    return row;
}

// The λόγος tokens of the tagged fixtures of John 1, with their forms.
ParsingMatrix benchLogosMatrix()
{
    const QList<std::pair<const char *, const char *>> forms = {
        {"λόγος", "N-NSM"}, {"Λόγος", "N-NSM"}, {"λόγου", "N-GSM"}, {"λόγῳ", "N-DSM"}, {"λόγον", "N-ASM"},
        {"λόγε", "N-VSM"},  {"λόγοι", "N-NPM"}, {"λόγων", "N-GPM"}, {"λόγοις", "N-DPM"}, {"λόγους", "N-APM"}};
    QList<LexemeToken> tokens;
    for (int i = 0; i < 31; ++i) {
        // The first 14 tokens take the first form; the rest go round the list, from entry 4 at
        // index 14. The first form comes up again at 20 and 30, so it has 16 of the 31 tokens and
        // every other form has at least one.
        const auto &[form, morph] = forms.at(i < 14 ? 0 : i % forms.size());
        tokens << LexemeToken{.form = QString::fromUtf8(form), .strong = "G3056", .morph = QString::fromLatin1(morph)};
    }
    return ParsingMatrix::build(false, std::nullopt, tokens).value_or(ParsingMatrix{});
}

// Owns the state loop, so a benchmark calls it once and must not loop over the state itself.
// Whatever the body creates and destroys is timed with it.
template <typename Body> double medianOf(benchmark::State &state, Body body)
{
    std::vector<double> runs;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        body();
        runs.push_back(cardsElapsedMs(timer));
    }
    return bench::median(runs);
}

void BM_ComparisonPaint(benchmark::State &state)
{
    LexemeComparison comparison;
    // Seeds 2 to 5 give the rows differing gaps and counts; seeds 2 and 5 leave out the same
    // books, having the same remainder by three.
    for (int i = 0; i < 4; ++i)
        comparison.rows << benchComparisonRow(QStringLiteral("G%1").arg(26 + i), i + 2);
    LexemeComparisonCard card({comparison, {}, QStringLiteral("G26"), {}, {}}, false);
    card.resize(1000, card.sizeHint().height());
    card.show();
    // Delivers the events of the first showing now, so that its layout is not charged to the first
    // timed paint.
    QCoreApplication::processEvents();
    // repaint() draws at once, so the whole paint falls inside the timed body.
    bench::reportFigure("comparison card 4 rows paint", medianOf(state, [&card] { card.repaint(); }), "ms");
}
BENCHMARK(BM_ComparisonPaint)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(30));

void BM_ParsingMatrixPaint(benchmark::State &state)
{
    LexemeParsingMatrixCard card(benchLogosMatrix(), QStringLiteral("Nominative|Singular"), {});
    card.resize(900, card.sizeHint().height());
    card.show();
    QCoreApplication::processEvents();
    bench::reportFigure("parsing matrix card paint", medianOf(state, [&card] { card.repaint(); }), "ms");
}
BENCHMARK(BM_ParsingMatrixPaint)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(30));

void BM_ConcordanceLayout(benchmark::State &state)
{
    LexemeConcordanceInputs inputs;
    for (int verse = 1; verse <= 45; ++verse) {
        LexemeOccurrence occurrence;
        occurrence.bookId = QStringLiteral("john");
        occurrence.chapter = 1;
        occurrence.verse = verse;
        for (int i = 0; i < 14; ++i)
            occurrence.tokens << LexemeToken{.form = i == 4 ? "λόγος" : "καὶ", .strong = i == 4 ? "G3056" : "G2532",
                                             .morph = i == 4 ? "N-NSM" : "CONJ"};
        // Must name the position of the λόγος token set in the loop above.
        occurrence.matchIndexes = {4};
        occurrence.english = QStringLiteral("In the beginning was the Word, and the Word was with God, and the Word was God.");
        inputs.occurrences << occurrence;
    }
    inputs.total = 60;
    // The card's host stays on screen; each run builds the list in it, as a rebuilt card does.
    QWidget host;
    host.resize(900, 800);
    host.show();
    QCoreApplication::processEvents();
    // Building, laying out and destroying the list are all in the figure, since it is local to the
    // timed body.
    bench::reportFigure("concordance list 45 rows layout", medianOf(state, [&inputs, &host] {
                            LexemeConcordanceList list(inputs, &host);
                            // A widget without a height for its width answers -1, and then a fixed
                            // 4,000 px is used.
                            list.resize(900, list.heightForWidth(900) > 0 ? list.heightForWidth(900) : 4000);
                            // A child made after its parent is on screen stays hidden until it is
                            // shown itself.
                            list.show();
                            QCoreApplication::processEvents();
                        }),
                        "ms");
}
BENCHMARK(BM_ConcordanceLayout)->Unit(benchmark::kMillisecond)->Iterations(lectorio::bench::runs(10));

} // namespace
