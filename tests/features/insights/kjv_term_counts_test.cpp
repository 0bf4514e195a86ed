// The New Testament's terms counted by the KJV's Strong's numbers, as the
// built-in Greek text holds its words without numbers: the scan, the ranking
// and the cards' captions over the real built-in assets.

#include "features/insights/application/insights_providers.h"
#include "features/insights/application/top_terms.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "features/insights/presentation/widgets/term_frequency_card.h"
#include "features/insights/presentation/widgets/top_terms_card.h"
#include "services/bible/bible_json_service.h"
#include "services/insights/book_term_scan.h"
#include "services/lexicon/function_word_numbers.h"
#include "support/booted_window.h"
#include "support/lexicon_test_helpers.h"
#include "support/run_task.h"
#include "support/temp_data_dir.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kKjvCaption = QStringLiteral("Counted by the KJV's Strong's numbers");

int verseCount(const TermScan &term, int chapter, int verse)
{
    const auto inChapter = term.byVerse.find(chapter);
    if (inChapter == term.byVerse.end())
        return 0;
    const auto found = inChapter->second.find(verse);
    return found == inChapter->second.end() ? 0 : found->second;
}

} // namespace

class KjvTermCountsTest final : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        resetLexiconCaches();
        BookTermScan::resetForTesting();
        _data = std::make_unique<TempDataDir>();
    }
    void cleanup()
    {
        _data.reset();
        resetLexiconCaches();
        BookTermScan::resetForTesting();
    }

    // "whosoever believeth" (John 3:15, 3:16) counts once, the KJV's words under one number being one
    // word; "the world" is one word, κόσμος.
    void theNewTestamentIsCountedByTheKjvsNumbers()
    {
        const BookTermScan john = runToEnd(BookTermScan::load(QStringLiteral("john")));
        QCOMPARE(john.numbers(), TermNumbers::kjv);
        const TermScan *believe = john.term(QStringLiteral("G4100"));
        QVERIFY(believe);
        QCOMPARE(verseCount(*believe, 3, 16), 1);
        QCOMPARE(verseCount(*believe, 3, 15), 1);
        QCOMPARE(verseCount(*john.term(QStringLiteral("G2889")), 3, 16), 1);
        QVERIFY(john.wordsIn(3) > 500);
        QVERIFY(!john.isContent(*john.term(QStringLiteral("G2532"))));
        QVERIFY(john.isContent(*believe));
        // The Hebrew keeps its own numbers and morphology.
        QCOMPARE(runToEnd(BookTermScan::load(QStringLiteral("genesis"))).numbers(), TermNumbers::taggedText);
    }

    void johnThreesTopTermsAreItsContentWords_data()
    {
        QTest::addColumn<int>("rank");
        QTest::addColumn<QString>("expected");
        QTest::newRow("distinctive") << int(InsightsRank::distinctive) << "G1080";
        QTest::newRow("frequent") << int(InsightsRank::frequent) << "G2316";
    }
    void johnThreesTopTermsAreItsContentWords()
    {
        QFETCH(int, rank);
        QFETCH(QString, expected);
        const QList<TopTerm> terms = runToEnd(
            TopTermsService::instance().rank(InsightsRank(rank), InsightsScope(QStringLiteral("john"), 3), nullptr));
        QCOMPARE(terms.size(), TopTermsService::kLimit);
        QStringList numbers;
        for (const TopTerm &term : terms) {
            numbers << term.strong;
            QVERIFY2(!isFunctionWordNumber(term.strong), qPrintable(term.strong));
            QVERIFY2(!term.lemma.isEmpty() && !term.gloss.isEmpty(), qPrintable(term.strong));
        }
        QVERIFY2(numbers.contains(expected), qPrintable(numbers.join(' ')));
    }

    void theCardsSayTheCountsAreTheKjvs()
    {
        InsightsProviders providers({.text = &BibleJsonService::instance()});
        TopTermsCard top(providers, nullptr, InsightsScope(QStringLiteral("john"), 3), "John 3");
        top.resize(720, 520);
        top.show();
        QTRY_VERIFY_WITH_TIMEOUT(!top.rows().isEmpty(), 20000);
        QTRY_VERIFY(top.card()->caption().startsWith(kKjvCaption));
        TermFrequencyCard frequency(providers, nullptr, InsightsScope(QStringLiteral("john"), 3), "John 3");
        frequency.resize(720, 360);
        frequency.show();
        QTRY_VERIFY_WITH_TIMEOUT(frequency.chart() && !frequency.chart()->painter().series().isEmpty(), 20000);
        QTRY_VERIFY(frequency.card()->caption().startsWith(kKjvCaption));
    }

private:
    std::unique_ptr<TempDataDir> _data;
};

LECTORIO_TEST(KjvTermCountsTest)

#include "kjv_term_counts_test.moc"
