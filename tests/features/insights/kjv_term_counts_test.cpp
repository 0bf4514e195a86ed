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
#include "services/lexicon/index/lexicon_finder_index.h"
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

// εἰμί and the entries of the Greek dictionary that are a form of it (their derivation: "... of
// G1510"), with ὅ ἐστι, "which is".
constexpr const char *kFormsOfToBe[] = {"G1510", "G1488", "G1498", "G1511", "G1526", "G2070",
                                        "G2071", "G2075", "G2076", "G2077", "G2258", "G2277",
                                        "G2468", "G5600", "G5607", "G3603"};

int verseCount(const TermScan &term, int chapter, int verse)
{
    const auto inChapter = term.byVerse.find(chapter);
    if (inChapter == term.byVerse.end())
        return 0;
    const auto found = inChapter->second.find(verse);
    return found == inChapter->second.end() ? 0 : found->second;
}

// John's terms by a rank, over chapter 1..21 or the whole book (0).
QList<TopTerm> johnsTopTerms(int rank, int chapter)
{
    const InsightsScope scope = chapter ? InsightsScope(QStringLiteral("john"), chapter)
                                        : InsightsScope(QStringLiteral("john"), std::nullopt);
    return runToEnd(TopTermsService::instance().rank(InsightsRank(rank), scope, nullptr));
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

    // Neither ranking lists a pronoun or a function word ("me" is John's most distinctive by count):
    // over the book and over the chapters richest in them.
    void johnsTopTermsAreItsContentWords_data()
    {
        QTest::addColumn<int>("rank");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<QString>("expected");
        QTest::newRow("distinctive, John 3") << int(InsightsRank::distinctive) << 3 << "G1080";
        QTest::newRow("frequent, John 3") << int(InsightsRank::frequent) << 3 << "G2316";
        QTest::newRow("distinctive, John 14") << int(InsightsRank::distinctive) << 14 << "";
        QTest::newRow("frequent, John 14") << int(InsightsRank::frequent) << 14 << "G3962";
        QTest::newRow("distinctive, John 17") << int(InsightsRank::distinctive) << 17 << "";
        QTest::newRow("distinctive, the whole book") << int(InsightsRank::distinctive) << 0 << "";
        QTest::newRow("frequent, the whole book") << int(InsightsRank::frequent) << 0 << "G2424";
    }
    void johnsTopTermsAreItsContentWords()
    {
        QFETCH(int, rank);
        QFETCH(int, chapter);
        QFETCH(QString, expected);
        const QList<TopTerm> terms = johnsTopTerms(rank, chapter);
        QCOMPARE(terms.size(), TopTermsService::kLimit);
        QStringList numbers;
        for (const TopTerm &term : terms) {
            numbers << term.strong + QLatin1Char(' ') + term.gloss;
            QVERIFY2(!isMinorWordNumber(term.strong), qPrintable(numbers.join(QStringLiteral(", "))));
            QVERIFY2(!term.lemma.isEmpty() && !term.gloss.isEmpty(), qPrintable(term.strong));
        }
        QVERIFY2(expected.isEmpty() || numbers.join(' ').contains(expected), qPrintable(numbers.join(QStringLiteral(", "))));
    }

    // εἰμί and every form of it the dictionary numbers apart ("imperfect of G1510", ...) is the
    // function word "to be", in the New Testament's counts by the KJV's numbers.
    void theFormsOfToBeAreNoTerms_data()
    {
        QTest::addColumn<QString>("strong");
        for (const char *strong : kFormsOfToBe)
            QTest::newRow(strong) << QString::fromLatin1(strong);
    }
    void theFormsOfToBeAreNoTerms()
    {
        QFETCH(QString, strong);
        const BookTermScan john = runToEnd(BookTermScan::load(QStringLiteral("john")));
        const TermScan term{.strong = strong, .form = {}, .gloss = {}, .transliteration = {}, .morphology = {}};
        QVERIFY(!john.isContent(term));
    }

    // John 1's most distinctive terms, and the book's, hold no "was" (ἦν) or "thou art" (εἶ).
    void johnsRankingsListNoFormOfToBe_data()
    {
        QTest::addColumn<int>("rank");
        QTest::addColumn<int>("chapter");
        QTest::newRow("distinctive, John 1") << int(InsightsRank::distinctive) << 1;
        QTest::newRow("frequent, John 1") << int(InsightsRank::frequent) << 1;
        QTest::newRow("distinctive, John 8") << int(InsightsRank::distinctive) << 8;
        QTest::newRow("distinctive, the whole book") << int(InsightsRank::distinctive) << 0;
        QTest::newRow("frequent, the whole book") << int(InsightsRank::frequent) << 0;
    }
    void johnsRankingsListNoFormOfToBe()
    {
        QFETCH(int, rank);
        QFETCH(int, chapter);
        const QList<TopTerm> terms = johnsTopTerms(rank, chapter);
        QCOMPARE(terms.size(), TopTermsService::kLimit);
        QStringList listed;
        for (const TopTerm &term : terms)
            listed << term.strong + QLatin1Char(' ') + term.lemma;
        for (const TopTerm &term : terms)
            for (const char *strong : kFormsOfToBe)
                QVERIFY2(term.strong != QLatin1String(strong), qPrintable(listed.join(QStringLiteral(", "))));
    }

    // A term the built-in texts carry no English for is glossed by the dictionary's line where it is
    // a gloss and by the KJV's word where that line is an etymology or a note; a name as the
    // dictionary spells it.
    void aTermsGlossIsAShortGloss_data()
    {
        QTest::addColumn<QString>("strong");
        QTest::addColumn<QString>("gloss");
        QTest::newRow("κόσμος") << "G2889" << "world";
        QTest::newRow("οὖν") << "G3767" << "therefore";
        QTest::newRow("ἔρχομαι") << "G2064" << "come";
        QTest::newRow("προσκυνέω") << "G4352" << "worship";
        QTest::newRow("ὕδωρ") << "G5204" << "water";
        QTest::newRow("πνεῦμα") << "G4151" << "spirit";
        QTest::newRow("ἀγάπη") << "G0026" << "love";
        QTest::newRow("ἀγαπάω") << "G0025" << "to love";
        QTest::newRow("πατήρ") << "G3962" << "a father";
        QTest::newRow("ἅγιος") << "G0040" << "sacred";
        QTest::newRow("אלהים") << "H0430" << "God";
        QTest::newRow("ראשׁית") << "H7225" << "beginning";
        QTest::newRow("ברא") << "H1254" << "to create";
        QTest::newRow("יהוה") << "H3068" << "Jehovah";
        // A name's dictionary line is its etymology ("fond of horses", "a rock") or the Latin
        // spelling ("Joannes"): the name is the KJV's.
        QTest::newRow("Φίλιππος") << "G5376" << "Philip";
        QTest::newRow("Ἰωάννης") << "G2491" << "John";
        QTest::newRow("Πέτρος") << "G4074" << "Peter";
        QTest::newRow("Ναθαναήλ") << "G3482" << "Nathanael";
        QTest::newRow("Ἰησοῦς") << "G2424" << "Jesus";
        QTest::newRow("דוד") << "H1732" << "David";
        // A coined abstract ("luminousness", "deathlessness") is the KJV's word.
        QTest::newRow("φῶς") << "G5457" << "light";
        QTest::newRow("ἀθανασία") << "G0110" << "immortality";
        QTest::newRow("ἰσχύς") << "G2479" << "strength";
        QTest::newRow("εὐφροσύνη") << "G2167" << "gladness";
        QTest::newRow("ἀσέλγεια") << "G0766" << "lasciviousness";
    }
    void aTermsGlossIsAShortGloss()
    {
        QFETCH(QString, strong);
        QFETCH(QString, gloss);
        const LexiconFinderIndexPtr finder = runToEnd(LexiconFinderIndex::loadLemmas({strong}));
        QVERIFY(finder && finder->lemma(strong));
        TermScan scanned{.strong = strong, .form = {}, .gloss = {}, .transliteration = {}, .morphology = {}};
        const RankedTerm ranked{3, 1.0, &scanned};
        QCOMPARE(TopTermsService::term(ranked, 1.0, std::nullopt, finder->lemma(strong)).gloss, gloss);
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
