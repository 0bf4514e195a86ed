#include "journey_boot.h"
#include "journey_insights.h"

#include "features/insights/presentation/widgets/insights_card.h"
#include "features/insights/presentation/widgets/term_frequency_card.h"
#include "features/insights/presentation/widgets/top_terms_card.h"
#include "support/booted_window.h"
#include "support/test_registry.h"

#include <QRegularExpression>

using namespace lectorio;
using namespace lectorio::test;

// Genesis 1 over the tagged Hebrew Bible the server offers: the frequency
// chips and the top terms name their words in English, once, and the rare
// words of the chapter rank before the commonest of the Hebrew Bible; each
// testament's term cards name their own source: John's the KJV's numbers, as
// its Greek words carry none.
class InsightsGlossesJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theTermCardsNameTheirWords()
    {
        std::unique_ptr<Journey> journey = bootOverInstalled([](const QString &dataPath) {
            const QString pack = qEnvironmentVariable("LECTORIO_CONTENT")
                                 + QStringLiteral("/asset-packs/tagged-corpus/assets/tagged_text/");
            installTaggedBooks(dataPath, {pack + QStringLiteral("TAHOT_genesis.json"), pack + QStringLiteral("TAGNT_john.json"),
                                          pack + QStringLiteral("lemma_counts.json")});
        });
        QVERIFY(journey);
        MainWindow &window = journey->window();

        QString failure;
        InsightsScreen *screen = openChapterInsightsOnWindow(window, QStringLiteral("genesis"), 1, failure);
        QVERIFY2(screen, qPrintable(failure));
        TermFrequencyCard *frequency = screen->frequencyCard();
        QCOMPARE(frequency->card()->caption(), QStringLiteral("Open Scriptures Hebrew Bible tagged text · offline"));

        // Every chip reads as a word, not as its Strong's number.
        QTRY_COMPARE_WITH_TIMEOUT(frequency->chips().size(), 7, 20000);
        static const QRegularExpression number(QStringLiteral("^[HG]\\d+$"));
        for (const QAbstractButton *chip : frequency->chips())
            QVERIFY2(!chip->text().isEmpty() && !number.match(chip->text()).hasMatch(), qPrintable(chip->text()));

        // Each row one spelling over "transliteration · gloss"; the expanse and the kinds before
        // "to be" and "all".
        TopTermsCard *terms = screen->topTermsCard();
        QTRY_VERIFY_WITH_TIMEOUT(!terms->rows().isEmpty(), 20000);
        QStringList keys;
        for (const TopTermRow *row : terms->rows()) {
            keys << row->term().strong;
            QVERIFY2(!row->term().lemma.contains(QLatin1Char(' ')), qPrintable(row->term().lemma));
            QVERIFY2(row->subline().contains(QStringLiteral(" · ")), qPrintable(row->subline()));
        }
        const auto before = [&keys](const char *rare, const char *common) {
            return keys.contains(rare) && (!keys.contains(common) || keys.indexOf(rare) < keys.indexOf(common));
        };
        for (const char *rare : {"H7549", "H4327"})
            for (const char *common : {"H1961", "H3605"})
                QVERIFY2(before(rare, common), qPrintable(keys.join(' ')));
        QVERIFY(scrollIntoViewOnWindow(window, frequency));
        QTRY_VERIFY_WITH_TIMEOUT(frequency->chart() && !frequency->chart()->painter().series().isEmpty()
                                     && pagesSettledIn(window),
                                 15000);
        QVERIFY(saveSettledShot(window, QStringLiteral("insights-terms-glossed-1280x800.png")));
        QVERIFY(scrollIntoViewOnWindow(window, terms));
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("insights-terms-distinctive-1280x800.png")));

        // John's cards count by the KJV's numbers, and say so.
        const QString toBible = journey->clickRailEntry(QStringLiteral("Bible"));
        QVERIFY2(toBible.isEmpty(), qPrintable(toBible));
        screen = openChapterInsightsOnWindow(window, QStringLiteral("john"), 1, failure);
        QVERIFY2(screen, qPrintable(failure));
        QTRY_COMPARE_WITH_TIMEOUT(screen->frequencyCard()->card()->caption(),
                                  QStringLiteral("Counted by the KJV's Strong's numbers · offline"), 20000);
        // Neither the article nor "and" heads the Greek chapter's terms.
        terms = screen->topTermsCard();
        QTRY_VERIFY_WITH_TIMEOUT(!terms->rows().isEmpty() || terms->findChild<InsightsCardNote *>(), 20000);
        for (const TopTermRow *row : terms->rows())
            QVERIFY2(row->term().strong != "G3588" && row->term().strong != "G2532", qPrintable(row->term().strong));
        QVERIFY(scrollIntoViewOnWindow(window, terms));
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("insights-john-terms-1280x800.png")));
        QVERIFY(journey->saveScreen(QStringLiteral("insights-genesis-glosses")));
    }
};

LECTORIO_JOURNEY_STAGE("insights-genesis-glosses", InsightsGlossesJourney)
namespace {
const bool kInsightsGlossesJourney =
    registerJourney("insights-genesis-glosses", {QStringLiteral("insights-genesis-glosses")});
}
#include "insights_glosses_journey_test.moc"
