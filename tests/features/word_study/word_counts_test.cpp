/*
 * Runs words of John and Genesis through the lookup, the graph, the verse list, the count stream,
 * the digest and the concordance, and compares their figures with the word's record in the lexeme
 * index. The index is the yardstick: record->count for occurrences, record->verses for verses. A
 * data row names a translation, a verse, an English word and the Strong's number expected for it.
 * The enriched result of the lookup feeds the later steps, so its number is checked before the
 * figures are. The services are process-wide singletons, so they are reset before a test and again
 * at the end.
 */
#include "features/lexeme_analysis/application/lexicon_concordance.h"
#include "features/lexicon/application/lexeme_insight_digests.h"
#include "features/lexicon/application/lexicon_provider_values.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon_text/presentation/widgets/word_renderings_graph.h"
#include "services/bible/bible_json_service.h"
#include "services/lexicon/index/lexeme_index.h"
#include "services/lexicon/index/lexeme_stats.h"
#include "services/lexicon/lexicon_service.h"
#include "services/word_study/word_study_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The last map a count stream gives, summed, once it has finished.
int streamedVerses(WordStudyResult result)
{
    // The spy is attached after the stream exists, and wait() needs a signal that comes while it
    // waits, so the stream has to finish from the event loop and not inside this call.
    std::unique_ptr<OccurrenceCountStream> stream = WordStudyService::instance().streamOccurrenceCountsByBook(result);
    // A new map replaces the one before, so a map must hold the running counts so far; adding the
    // maps up would count early books again. With no map at all the sum is 0.
    BookCounts last;
    QObject::connect(stream.get(), &OccurrenceCountStream::counts, stream.get(),
                     [&last](const BookCounts &counts) { last = counts; });
    QSignalSpy finished(stream.get(), &OccurrenceCountStream::finished);
    // After 30 seconds without the signal the answer is -1, which no verse count can equal, so a
    // hang is told apart from a count of 0.
    if (!finished.wait(30000))
        return -1;
    int total = 0;
    for (const auto &[book, count] : last)
        total += count;
    return total;
}

} // namespace

// One word studied in the reader, every figure its screens show: the ring's
// occurrences, the count chip's and the verses drawer's verses, the canon
// distribution, the word history's digest and the lexicon page's list; each
// occurrence figure and each verse figure comes from one source, whatever
// the translation read.
class WordCountsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest calls this before each data row too, so a row starts from a reset study service and
    // not from what the row before left in it.
    void init() { WordStudyService::resetForTesting(); }
    // The real lexicon's entries stay out of the areas' later tests.
    void cleanupTestCase()
    {
        WordStudyService::resetForTesting();
        LexiconService::resetForTesting();
    }

    void everyFigureOfAWordAgrees_data()
    {
        // `word` is the English word as the translation prints it, `strong` the number the lookup
        // must find, and `corpus` the ending that the ring's label must carry.
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("verse");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("strong");
        QTest::addColumn<QString>("corpus");
        QTest::newRow("agapao in the WEB") << "web"
                                           << "john" << 3 << 16 << "loved"
                                           << "G0025"
                                           << "in the Greek NT";
        // The same verse and word as the row above in another translation: both are held to the
        // one index record of G0025.
        QTest::newRow("agapao in the KJV") << "kjv"
                                           << "john" << 3 << 16 << "loved"
                                           << "G0025"
                                           << "in the Greek NT";
        QTest::newRow("pater in the WEB") << "web"
                                          << "john" << 5 << 17 << "Father"
                                          << "G3962"
                                          << "in the Greek NT";
        QTest::newRow("kosmos in the WEB") << "web"
                                           << "john" << 3 << 16 << "world"
                                           << "G2889"
                                           << "in the Greek NT";
        QTest::newRow("elohim in the WEB") << "web"
                                           << "genesis" << 1 << 1 << "God"
                                           << "H0430"
                                           << "in the Hebrew OT";
        QTest::newRow("bara in the WEB") << "web"
                                         << "genesis" << 1 << 1 << "created"
                                         << "H1254"
                                         << "in the Hebrew OT";
        QTest::newRow("bara in the KJV") << "kjv"
                                         << "genesis" << 1 << 1 << "created"
                                         << "H1254"
                                         << "in the Hebrew OT";
    }
    void everyFigureOfAWordAgrees()
    {
        QFETCH(QString, translation);
        QFETCH(QString, book);
        QFETCH(int, chapter);
        QFETCH(int, verse);
        QFETCH(QString, word);
        QFETCH(QString, strong);
        QFETCH(QString, corpus);
        const LexemeIndexPtr index = runToEnd(LexemeIndex::load());
        const LexemeRecord *record = index->record(strong);
        // A null record means that the index lacks the number; the row stops here, before the
        // pointer is read.
        QVERIFY(record);

        WordStudyService &service = WordStudyService::instance();
        const WordLookup lookup = service.lookupWord(book, chapter, word, 0, translation, verse);
        const WordStudyResult enriched = runToEnd(lookup.enriched.get());
        // A lookup without a number gives an empty optional and fails here too. Without this check
        // another word's figures could be compared with the expected word's record.
        QCOMPARE(enriched.strong, std::optional(strong));

        // The ring says how often the word occurs, and where it counts it.
        std::unique_ptr<WordRenderingsGraph> graph(WordRenderingsGraph::fromWordStudy(enriched, nullptr));
        const RenderingsDonut *ring = graph->findChild<RenderingsDonut *>();
        QVERIFY(ring);
        QCOMPARE(ring->total(), record->count);
        QCOMPARE(ring->occurrencesText(), QStringLiteral("occurrences ") + corpus);

        // The chip, the drawer's list and the distribution count the same verses.
        QCOMPARE(enriched.totalOccurrences, record->verses);
        const WordStudyResult full = runToEnd(service.ensureFullOccurrences(enriched));
        QCOMPARE(full.occurrences.size(), record->verses);
        QCOMPARE(streamedVerses(enriched), record->verses);

        // The drawer shows the verse as the reader reads it.
        const std::optional<ParsedUsfmVerse> read =
            runToEnd(service._loadVerseFromSource(book, chapter, translation, verse));
        QVERIFY(read);
        // The list spans the books of the corpus, so the studied verse is found by book, chapter
        // and verse together.
        const auto here = std::find_if(full.occurrences.cbegin(), full.occurrences.cend(), [&](const auto &occurrence) {
            return occurrence.bookId == book && occurrence.chapter == chapter && occurrence.verse == verse;
        });
        QVERIFY(here != full.occurrences.cend());
        // The verse read from the source is put through cleanDisplayText() first, so the drawer
        // must show the cleaned form and not the raw one.
        QCOMPARE(here->text, WordStudyService::cleanDisplayText(read->text));
        QVERIFY2(!here->renderings.isEmpty(), qPrintable(here->text));

        // The word history's figures.
        const LexemeCorpus *words = index->corpusFor(strong);
        const QString digest = historyRows(LexemeStats::from(*words, *record), LexiconBookNames{});
        // Two different counts share a line of the digest: occurrenceCount for the uses and
        // totalOccurrences for the verses, as in "; 5 occurrences in " and " (4 verses)".
        QVERIFY2(digest.contains(QStringLiteral("; %1 occurrences in ").arg(enriched.occurrenceCount)) &&
                     digest.contains(QStringLiteral(" (%1 verses)").arg(enriched.totalOccurrences)),
                 qPrintable(digest));

        // The lexicon page lists as many verses as it counts, in the translation read.
        if (strong.startsWith(QLatin1Char('G'))) {
            // The books asked for are those the record attests, and their rows must add up to
            // record->verses.
            const QStringList books = LexemeStats::from(*words, *record).attestedBookIds();
            QCOMPARE(runToEnd(LexiconConcordance::instance().countRows(books, words->name, strong)), record->verses);
            // Loading is narrowed to the studied book, which is why chapter and verse alone
            // identify a row below.
            const QList<LexemeOccurrence> rows = runToEnd(LexiconConcordance::instance().load(
                {.source = words->name, .strongNumber = strong, .bookIds = {book}, .translationId = translation}));
            const auto row = std::find_if(rows.cbegin(), rows.cend(), [&](const LexemeOccurrence &occurrence) {
                return occurrence.chapter == chapter && occurrence.verse == verse;
            });
            QVERIFY(row != rows.cend());
            const QMap<int, QString> shown =
                runToEnd(BibleJsonService::instance().getChapterScripture(book, chapter, translation));
            QCOMPARE(row->english, shown.value(verse));
            QVERIFY(!row->tokens.isEmpty());
        }
    }
};

LECTORIO_TEST(WordCountsTest)
#include "word_counts_test.moc"
