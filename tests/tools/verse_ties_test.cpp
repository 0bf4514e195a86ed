#include "support/test_registry.h"
#include "verse_ties.h"

#include <QTest>

using namespace lectorio::bible_import;

namespace {

// "[a psalm by david] i love you": the bracketed words are the psalm's title.
std::vector<TiedWord> wordsOf(const QString &text, const QStringList &numbers = {})
{
    std::vector<TiedWord> words;
    bool title = false;
    const QStringList plain = text.split(QLatin1Char(' '));
    for (qsizetype i = 0; i < plain.size(); ++i) {
        QString word = plain[i];
        title = title || word.startsWith(QLatin1Char('['));
        words.push_back({word.remove(QLatin1Char('[')).remove(QLatin1Char(']')), numbers.value(i).toStdString(), title});
        title = title && !plain[i].endsWith(QLatin1Char(']'));
    }
    return words;
}

std::vector<TiedWord> tied(const QString &text, const QStringList &numbers) { return wordsOf(text, numbers); }

VerseOriginal originalOf(const QStringList &numbers, std::size_t titleNumbers = 0)
{
    VerseOriginal original{{}, titleNumbers};
    for (const QString &number : numbers)
        original.numbers.push_back(number.toStdString());
    return original;
}

std::vector<std::string> numbersOf(const QStringList &numbers) { return originalOf(numbers).numbers; }

QStringList asList(const std::vector<std::string> &ties)
{
    QStringList list;
    for (const std::string &tie : ties)
        list << QString::fromStdString(tie);
    return list;
}

} // namespace

// The words of a verse tied again to its own Hebrew, from the ties of verses that are right.
class VerseTiesTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wordsFindTheirHebrewByTheTiesTheyHadElsewhere()
    {
        TieCounts kjv;
        for (int i = 0; i < 25; ++i) {
            kjv.add(tied("our fathers trusted in thee", {"", "H0001", "H0982", "", ""}), numbersOf({"H0001", "H0982"}));
            kjv.add(tied("and the lord said unto him", {"", "", "H3068", "H0559", "", ""}), numbersOf({"H3068", "H0559"}));
            kjv.add(tied("they rise up against me", {"", "", "H6965", "", ""}), numbersOf({"H6965"}));
            kjv.add(tied("rise and go", {"H6965", "", "H3212"}), numbersOf({"H6965", "H3212"}));
        }
        // A tie to a number the verse's Hebrew lacks teaches nothing.
        kjv.add(tied("and trusted", {"H0001", "H6965"}), numbersOf({"H0982"}));
        TieCounts own;
        own.add(tied("yahweh said", {"H3068", "H0559"}), numbersOf({"H3068", "H0559"}));
        const std::vector<TiedWord> none;
        const TieEvidence evidence{kjv, own, none};
        const auto ties = [&](const QString &words, const QStringList &hebrew) {
            return asList(tiesOf(wordsOf(words), originalOf(hebrew), evidence));
        };

        // "trusted" by its stem ("trust"), each Hebrew word to one English word, small words left untied.
        QCOMPARE(ties("they trust in you and were not disappointed", {"H0982"}),
                 (QStringList{"", "H0982", "", "", "", "", "", ""}));
        QCOMPARE(ties("fathers in fathers", {"H0001"}), (QStringList{"H0001", "", ""}));
        QCOMPARE(ties("fathers in fathers", {"H0001", "H0001"}), (QStringList{"H0001", "", "H0001"}));
        // A number the verse's Hebrew lacks is never given; "and" learnt nothing from a wrong tie.
        QCOMPARE(ties("our fathers", {"H0982"}), (QStringList{"", ""}));
        QCOMPARE(ties("and", {"H0001"}), QStringList{""});
        // A word the KJV does not use is judged by the text's own right verses.
        QCOMPARE(ties("yahweh said", {"H0559", "H3068"}), (QStringList{"H3068", "H0559"}));
        // "rise up": the word beside a tied one that stands for the same number joins it.
        QCOMPARE(ties("rise up", {"H6965"}), (QStringList{"H6965", "H6965"}));
    }

    // The words of a psalm's first verse, whose Hebrew is its title and its
    // first verse: the KJV's own ties of the verse lead, the title's words
    // find the title's numbers and the verse's the verse's.
    void aTitledFirstVerseFollowsTheKjvsTiesOfIt()
    {
        TieCounts kjv;
        TieCounts own;
        for (int i = 0; i < 25; ++i) {
            // "love" and "mercy" stand for other words far more often.
            kjv.add(tied("the love of god", {"", "H0157", "", "H0430"}), numbersOf({"H0157", "H0430"}));
            kjv.add(tied("his mercy endureth", {"", "H2617", "H5769"}), numbersOf({"H2617", "H5769"}));
            kjv.add(tied("a psalm of david", {"", "H4210", "", "H1732"}), numbersOf({"H4210", "H1732"}));
            kjv.add(tied("strength and song", {"H5797", "", "H2176"}), numbersOf({"H5797", "H2176"}));
            kjv.add(tied("deliver me from my enemies", {"H5337", "", "", "", "H0341"}), numbersOf({"H5337", "H0341"}));
            kjv.add(tied("i will call thee in distress", {"", "", "H7121", "", "", "H6862"}),
                    numbersOf({"H7121", "H6862"}));
            own.add(tied("loving kindness", {"H2617", "H2617"}), numbersOf({"H2617"}));
            own.add(tied("yahweh you have", {"H3068", "", ""}), numbersOf({"H3068"}));
        }
        const std::vector<TiedWord> kjvVerse = tied("a psalm of david i will love thee my strength have mercy",
                                                    {"", "H4210", "", "H1732", "", "", "H7355", "", "", "H2391", "",
                                                     "H2603"});
        const VerseOriginal hebrew = originalOf({"H4210", "H1732", "H7355", "H3068", "H2391", "H2603", "H2617"}, 2);

        // The KJV's "love", "strength" and "mercy" of this verse; "loving" joins "kindness".
        QCOMPARE(asList(tiesOf(wordsOf("[a psalm by david] i love you yahweh my strength have mercy loving kindness"),
                               hebrew, {kjv, own, kjvVerse})),
                 (QStringList{"", "H4210", "", "H1732", "", "H7355", "", "H3068", "", "H2391", "", "H2603", "H2617",
                              "H2617"}));
        // The one number left in the verse finds the content word nearest its neighbours' words.
        const std::vector<TiedWord> none;
        QCOMPARE(asList(tiesOf(wordsOf("[david] i call give me relief from my distress"),
                               originalOf({"H1732", "H7121", "H6862", "H7337"}, 1), {kjv, own, none})),
                 (QStringList{"H1732", "", "H7121", "", "", "H7337", "", "", "H6862"}));
    }

    // A verse whose machine-made ties are its own: a tie the KJV's hand ties
    // refute goes, and the number it hid finds its word.
    void aRefutedTieGivesWayToTheVersesOwnWord()
    {
        TieCounts kjv;
        for (int i = 0; i < 25; ++i) {
            kjv.add(tied("god so loved the world", {"G2316", "G3779", "G0025", "", "G2889"}),
                    numbersOf({"G2316", "G3779", "G0025", "G2889"}));
            kjv.add(tied("that ye may believe", {"G2443", "", "", "G4100"}), numbersOf({"G2443", "G4100"}));
            kjv.add(tied("love thy neighbour", {"G0025", "", "G4139"}), numbersOf({"G0025", "G4139"}));
            kjv.add(tied("so is your father", {"G3779", "", "", "G3962"}), numbersOf({"G3779", "G3962"}));
        }
        const TieCounts own;
        const std::vector<TiedWord> none;
        const TieEvidence evidence{kjv, own, none};
        // "so" for ἵνα, "your" for ἀγαπάω: no KJV word ever stands so.
        QCOMPARE(asList(checkedTiesOf(tied("god so loved the world that", {"G2316", "G2443", "G0025", "", "G2889",
                                                                          "G2443"}),
                                      originalOf({"G2316", "G3779", "G0025", "G2889", "G2443"}), evidence)),
                 (QStringList{"G2316", "G3779", "G0025", "", "G2889", "G2443"}));
        QCOMPARE(asList(checkedTiesOf(tied("love your neighbor", {"G0025", "G0025", "G4139"}),
                                      originalOf({"G0025", "G4139"}), evidence)),
                 (QStringList{"G0025", "", "G4139"}));
        // A word the KJV does not use keeps its tie: nothing judges it.
        QCOMPARE(asList(checkedTiesOf(tied("yahweh said", {"H3068", "H0559"}), originalOf({"H3068", "H0559"}),
                                      evidence)),
                 (QStringList{"H3068", "H0559"}));
    }

    // The KJV ties a phrasal verb by its particle ("lift up", "cast off", "went
    // up"): the text's verb before a tied particle renders the same word, and the
    // KJV's silence about a verb is no evidence against it.
    void aPhrasalVerbGoesWithItsParticle_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QStringList>("moduleTies");
        QTest::addColumn<QStringList>("original");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("lifts up") << "the one who lifts up my head" << QStringList{"", "", "", "", "H7311", "", "H7218"}
                                  << QStringList{"H7311", "H7218"}
                                  << QStringList{"", "", "", "H7311", "H7311", "", "H7218"};
        QTest::newRow("went up") << "they went up to zion" << QStringList{"", "", "H5927", "", "H6726"}
                                 << QStringList{"H5927", "H6726"} << QStringList{"", "H5927", "H5927", "", "H6726"};
        QTest::newRow("came down") << "fire came down" << QStringList{"H0784", "", "H3381"}
                                   << QStringList{"H3381", "H0784"} << QStringList{"H0784", "H3381", "H3381"};
        QTest::newRow("brought them out") << "he brought them out" << QStringList{"", "", "", "H3318"}
                                          << QStringList{"H3318"} << QStringList{"", "H3318", "", "H3318"};
        QTest::newRow("laid myself down") << "i laid myself down" << QStringList{"", "", "", "H7901"}
                                          << QStringList{"H7901"} << QStringList{"", "H7901", "", "H7901"};
        QTest::newRow("turned aside") << "they turned aside quickly" << QStringList{"", "", "H5493", "H4118"}
                                      << QStringList{"H5493", "H4118"} << QStringList{"", "H5493", "H5493", "H4118"};
        // The verb of the text where the KJV's is its particle: "rejected" for "cast off".
        QTest::newRow("rejected") << "why have you rejected us forever" << QStringList{"", "", "", "H2186", "", "H5331"}
                                  << QStringList{"H2186", "H5331"} << QStringList{"", "", "", "H2186", "", "H5331"};
        // But a verb whose own word is in the verse takes it: "left" is עָזַב, not the יָצָא of "fled out".
        QTest::newRow("left") << "he left his garment and fled out" << QStringList{"", "H3318", "", "H0899", "", "", "H3318"}
                              << QStringList{"H5800", "H0899", "H3318"}
                              << QStringList{"", "H5800", "", "H0899", "", "H3318", "H3318"};
        QTest::newRow("went away") << "they went away" << QStringList{"", "H3212", ""} << QStringList{"H3212"}
                                   << QStringList{"", "H3212", ""};
        // A tied word that is no particle takes no verb in: "not" stands for its own word.
        QTest::newRow("rebuke me not") << "rebuke me not" << QStringList{"", "", "H3808"} << QStringList{"H3808"}
                                       << QStringList{"", "", "H3808"};
        // A particle before a word is no phrasal verb's.
        QTest::newRow("up high") << "up high" << QStringList{"H5927", ""} << QStringList{"H5927"}
                                 << QStringList{"H5927", ""};
        // A noun an article leads is no verb: "headband" takes nothing from "took … away".
        QTest::newRow("took the headband away")
            << "he took the headband away" << QStringList{"", "H5493", "", "", "H5493"}
            << QStringList{"H5493", "H0666"} << QStringList{"", "H5493", "", "", "H5493"};
        // A verb the text ties to a number its particle does not carry renders the
        // particle's: "Come" of "Come down" is not the verse's עָלָה of "went up".
        QTest::newRow("come down after went up")
            << "he went up and said come down" << QStringList{"", "H5927", "H5927", "", "H0559", "H5927", "H3381"}
            << QStringList{"H5927", "H0559", "H3381"}
            << QStringList{"", "H5927", "H5927", "", "H0559", "H3381", "H3381"};
        QTest::newRow("come them down") << "come them down" << QStringList{"H5927", "", "H3381"}
                                           << QStringList{"H5927", "H3381"} << QStringList{"H3381", "", "H3381"};
        // But not where the KJV puts the verb's number on that particle too ("cast up"
        // for סָלַל), nor where the particle's own tie is none the KJV makes ("away" for μετά).
        QTest::newRow("build up") << "build up the way" << QStringList{"H5549", "H7311", "", "H1870"}
                                  << QStringList{"H5549", "H7311", "H1870"}
                                  << QStringList{"H5549", "H7311", "", "H1870"};
        QTest::newRow("putting away")
            << "putting away falsehood speak with him" << QStringList{"G0659", "G3326", "G5579", "G2980", "G3326", ""}
            << QStringList{"G0659", "G5579", "G2980", "G3326"}
            << QStringList{"G0659", "", "G5579", "G2980", "G3326", ""};
        // A verb's -ing form after an article is still the verb: "the going down of the sun".
        QTest::newRow("the going down") << "at the going down of the sun"
                                        << QStringList{"", "", "", "H0935", "", "", "H8121"}
                                        << QStringList{"H0935", "H8121"}
                                        << QStringList{"", "", "H0935", "H0935", "", "", "H8121"};
    }

    void aPhrasalVerbGoesWithItsParticle()
    {
        QFETCH(QString, words);
        QFETCH(QStringList, moduleTies);
        QFETCH(QStringList, original);
        QFETCH(QStringList, expected);
        TieCounts kjv;
        for (int i = 0; i < 25; ++i) {
            kjv.add(tied("lift up thine head", {"", "H7311", "", "H7218"}), numbersOf({"H7311", "H7218"}));
            kjv.add(tied("thou hast cast us off", {"", "", "", "", "H2186"}), numbersOf({"H2186"}));
            kjv.add(tied("they rejected the word", {"", "H3988", "", "H1697"}), numbersOf({"H3988", "H1697"}));
            kjv.add(tied("he went up to zion", {"", "", "H5927", "", "H6726"}), numbersOf({"H5927", "H6726"}));
            kjv.add(tied("he went to zion", {"", "H3212", "", "H6726"}), numbersOf({"H3212", "H6726"}));
            kjv.add(tied("fire came down", {"H0784", "", "H3381"}), numbersOf({"H0784", "H3381"}));
            kjv.add(tied("he brought them out", {"", "", "", "H3318"}), numbersOf({"H3318"}));
            kjv.add(tied("i laid me down", {"", "", "", "H7901"}), numbersOf({"H7901"}));
            kjv.add(tied("they turned aside quickly", {"", "", "H5493", "H4118"}), numbersOf({"H5493", "H4118"}));
            kjv.add(tied("rebuke me not", {"H3198", "", "H3808"}), numbersOf({"H3198", "H3808"}));
            kjv.add(tied("it is high", {"", "", "H7311"}), numbersOf({"H7311"}));
            // The verbs tied where they stand alone; the small words mostly elsewhere.
            kjv.add(tied("he brought gifts", {"", "H0935", "H4503"}), numbersOf({"H0935", "H4503"}));
            kjv.add(tied("he laid it", {"", "H7760", ""}), numbersOf({"H7760"}));
            kjv.add(tied("he saw them", {"", "H7200", ""}), numbersOf({"H7200"}));
            kjv.add(tied("they told them", {"", "H5046", ""}), numbersOf({"H5046"}));
            kjv.add(tied("i will show myself", {"", "", "H7200", ""}), numbersOf({"H7200"}));
            kjv.add(tied("he left his garment and fled out", {"", "H5800", "", "H0899", "", "", "H3318"}),
                    numbersOf({"H5800", "H0899", "H3318"}));
            kjv.add(tied("he took the ashes away", {"", "", "", "H0666", "H5493"}), numbersOf({"H0666", "H5493"}));
            kjv.add(tied("he took it", {"", "H3947", ""}), numbersOf({"H3947"}));
            kjv.add(tied("come down quickly", {"", "H3381", "H4120"}), numbersOf({"H3381", "H4120"}));
            kjv.add(tied("come to me", {"H0935", "", ""}), numbersOf({"H0935"}));
            kjv.add(tied("cast ye up", {"", "", "H5549"}), numbersOf({"H5549"}));
            kjv.add(tied("they build the house", {"", "H1129", "", "H1004"}), numbersOf({"H1129", "H1004"}));
            kjv.add(tied("put off the old man", {"", "G0659", "", "", "G0444"}), numbersOf({"G0659", "G0444"}));
            kjv.add(tied("they put it on", {"", "G5087", "", ""}), numbersOf({"G5087"}));
            kjv.add(tied("with him", {"G3326", ""}), numbersOf({"G3326"}));
            kjv.add(tied("the sun goes down", {"", "H8121", "", "H0935"}), numbersOf({"H8121", "H0935"}));
            kjv.add(tied("they were going to the city", {"", "", "H1980", "", "", "H5892"}),
                    numbersOf({"H1980", "H5892"}));
        }
        const TieCounts own;
        const std::vector<TiedWord> none;
        QCOMPARE(asList(checkedTiesOf(tied(words, moduleTies), originalOf(original), {kjv, own, none})), expected);
    }
};

LECTORIO_TEST(VerseTiesTest)

#include "verse_ties_test.moc"
