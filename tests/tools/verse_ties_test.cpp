#include "support/test_registry.h"
#include "verse_ties.h"

#include <QTest>

using namespace lectorio::bible_import;

namespace {

std::vector<QString> wordsOf(const QString &text)
{
    std::vector<QString> words;
    for (const QString &word : text.split(QLatin1Char(' ')))
        words.push_back(word);
    return words;
}

std::vector<TiedWord> tied(const QString &text, const QStringList &numbers)
{
    std::vector<TiedWord> words;
    const std::vector<QString> plain = wordsOf(text);
    for (std::size_t i = 0; i < plain.size(); ++i)
        words.push_back({plain[i], numbers.value(qsizetype(i)).toStdString()});
    return words;
}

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
            kjv.add(tied("our fathers trusted in thee", {"", "H0001", "H0982", "", ""}), {"H0001", "H0982"});
            kjv.add(tied("and the lord said unto him", {"", "", "H3068", "H0559", "", ""}), {"H3068", "H0559"});
            kjv.add(tied("they rise up against me", {"", "", "H6965", "", ""}), {"H6965"});
            kjv.add(tied("rise and go", {"H6965", "", "H3212"}), {"H6965", "H3212"});
        }
        // A tie to a number the verse's Hebrew lacks teaches nothing.
        kjv.add(tied("and trusted", {"H0001", "H6965"}), {"H0982"});
        TieCounts own;
        own.add(tied("yahweh said", {"H3068", "H0559"}), {"H3068", "H0559"});

        // "trusted" by its stem ("trust"), each Hebrew word to one English word, small words left untied.
        QCOMPARE(asList(tiesOf(wordsOf("they trust in you and were not disappointed"), {"H0982"}, kjv, own)),
                 (QStringList{"", "H0982", "", "", "", "", "", ""}));
        QCOMPARE(asList(tiesOf(wordsOf("fathers in fathers"), {"H0001"}, kjv, own)), (QStringList{"H0001", "", ""}));
        QCOMPARE(asList(tiesOf(wordsOf("fathers in fathers"), {"H0001", "H0001"}, kjv, own)),
                 (QStringList{"H0001", "", "H0001"}));
        // A number the verse's Hebrew lacks is never given; "and" learnt nothing from a wrong tie.
        QCOMPARE(asList(tiesOf(wordsOf("our fathers"), {"H0982"}, kjv, own)), (QStringList{"", ""}));
        QCOMPARE(asList(tiesOf(wordsOf("and"), {"H0001"}, kjv, own)), QStringList{""});
        // A word the KJV does not use is judged by the text's own right verses.
        QCOMPARE(asList(tiesOf(wordsOf("yahweh said"), {"H0559", "H3068"}, kjv, own)), (QStringList{"H3068", "H0559"}));
        // "rise up": the word beside a tied one that stands for the same number joins it.
        QCOMPARE(asList(tiesOf(wordsOf("rise up"), {"H6965"}, kjv, own)), (QStringList{"H6965", "H6965"}));
    }
};

LECTORIO_TEST(VerseTiesTest)

#include "verse_ties_test.moc"
