/*
 * Reads a verse's topics, with their shares and weighted phrases, from a JSON answer and checks
 * what happens to numbers, names and order. The table-driven slots vary one field at a time in an
 * otherwise minimal topic, mostly through onlyTopicOf, and an empty cell stands for a key that is
 * left out. The last two slots read a complete answer and write a weight out and back.
 */
#include "analysis_json_fixture.h"
#include "models/analysis/topic_verse_weight.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using lectorio::test::quotedJson;

namespace {

// The first topic read from an answer holding the given topic object.
TopicWeight onlyTopicOf(const Json &topic)
{
    // value(0) returns a default TopicWeight when the reader kept no topic, where first() would be
    // invalid on an empty list.
    return TopicVerseWeight::fromJson(Json{{"topics", Json::array({topic})}}).topics.value(0);
}

} // namespace

class TopicVerseWeightReadingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shares_data()
    {
        QTest::addColumn<QString>("share");
        QTest::addColumn<int>("expected");
        QTest::newRow("half rounds up") << "72.5" << 73;
        // Unlike the percent of a ReferenceWeight, a share may come in quotes, with spaces around
        // it.
        QTest::newRow("a whole string") << "\"72\"" << 72;
        QTest::newRow("a string with spaces") << "\" 40 \"" << 40;
        // Quoted shares must be whole numbers: "72.5" in quotes gives 0, while the bare number
        // 72.5 rounds to 73.
        QTest::newRow("a decimal string") << "\"72.5\"" << 0;
        QTest::newRow("above 100") << "140" << 100;
        // The limit of 100 applies after the text is converted, so a quoted 250 ends at 100 too.
        QTest::newRow("a string above 100") << "\"250\"" << 100;
        QTest::newRow("negative") << "-4" << 0;
        QTest::newRow("null") << "null" << 0;
        QTest::newRow("absent") << "" << 0;
    }
    void shares()
    {
        QFETCH(QString, share);
        QFETCH(int, expected);
        // The name is needed because a topic without one is dropped.
        Json topic{{"name", "Grace"}};
        if (!share.isEmpty())
            topic["share"] = Json::parse(share.toStdString());
        QCOMPARE(onlyTopicOf(topic).share, expected);
    }

    void strengths_data()
    {
        QTest::addColumn<QString>("strength");
        QTest::addColumn<double>("expected");
        // 0.6 is the fallback when no number can be had: key absent, null, or a word. A number
        // outside 0 to 1 is instead moved to the nearer end, so 1.7 gives 1.0 and not 0.6.
        QTest::newRow("absent") << "" << 0.6;
        QTest::newRow("above one") << "1.7" << 1.0;
        QTest::newRow("below zero") << "-0.2" << 0.0;
        QTest::newRow("in range") << "0.35" << 0.35;
        // Here a quoted decimal is accepted, which it is not for a share.
        QTest::newRow("a numeric string") << "\" 0.8 \"" << 0.8;
        QTest::newRow("a word") << "\"strong\"" << 0.6;
        QTest::newRow("null") << "null" << 0.6;
    }
    void strengths()
    {
        QFETCH(QString, strength);
        QFETCH(double, expected);
        Json phrase{{"text", "grace"}};
        if (!strength.isEmpty())
            phrase["strength"] = Json::parse(strength.toStdString());
        const TopicWeight topic = onlyTopicOf(Json{{"name", "Grace"}, {"highlights", Json::array({phrase})}});
        QCOMPARE(topic.phrases.size(), 1);
        QCOMPARE(topic.phrases.first().strength, expected);
    }

    void names_data()
    {
        QTest::addColumn<QString>("answered");
        QTest::addColumn<QString>("name");
        QTest::newRow("an em dash definition") << QStringLiteral("Grace \u2014 unmerited favour") << "Grace";
        QTest::newRow("a hyphen definition") << " Faith - trust in God " << "Faith";
        QTest::newRow("a hyphen inside a word") << "long-suffering" << "long-suffering";
        QTest::newRow("a dash without spaces") << QStringLiteral("Light\u2014Life") << QStringLiteral("Light\u2014Life");
        QTest::newRow("only spaces") << "   " << "";
        // With nothing before the dash there is no name to cut out, so the text stays whole apart
        // from its outer spaces.
        QTest::newRow("a definition only") << QStringLiteral(" \u2014 what it is") << QStringLiteral("\u2014 what it is");
    }
    void names()
    {
        QFETCH(QString, answered);
        QFETCH(QString, name);
        // The nested braces build a list holding one object with a single "name" key.
        const TopicVerseWeight weight = TopicVerseWeight::fromJson(Json{{"topics", {{{"name", answered.toStdString()}}}}});
        // A blank name removes the topic, so an empty list is mapped to the empty string that the
        // "only spaces" row expects.
        QCOMPARE(weight.topics.isEmpty() ? QString() : weight.topics.first().name, name);
    }

    void topicsComeLargestFirstAndPhrasesKeepTheirOrder()
    {
        // The bare 'x' and the topic with share 90 but no name are skipped, so neither affects the
        // order of the rest.
        const TopicVerseWeight weight = TopicVerseWeight::fromJson(quotedJson(
            "{'topics': [{'name': 'Law', 'share': 30, 'note': ' n '}, 'x', {'share': 90},"
            "            {'name': 'Grace', 'share': 55, 'highlights': [{'text': ' grace ', 'strength': 0.9}, {'text': ' '}, {'text': 'truth'}]},"
            "            {'name': 'Truth', 'share': 30, 'highlights': 'none'}],"
            " 'summary': ' Two themes. '}"));
        // Grace leads with 55; Law and Truth tie at 30 and stay in answer order. The blank phrase
        // is dropped, "truth" takes the fallback strength, and 'none' in place of a highlight list
        // reads as no phrases.
        QCOMPARE(weight.topics, (QList<TopicWeight>{{"Grace", 55, "", {{"grace", 0.9}, {"truth", 0.6}}},
                                                    {"Law", 30, "n", {}},
                                                    {"Truth", 30, "", {}}}));
        QCOMPARE(weight.summary, QStringLiteral("Two themes."));
        // A name of the wrong type throws, whereas a missing name only drops its topic.
        QVERIFY_THROWS_EXCEPTION(JsonError, TopicVerseWeight::fromJson(quotedJson("{'topics': [{'name': 3}]}")));
        QVERIFY(TopicVerseWeight::fromJson(quotedJson("{'topics': {'name': 'Grace'}}")).topics.isEmpty());
    }

    void writtenAnswersReadBackTheSame()
    {
        // The values are already trimmed, in range and sorted by share, so reading them back has
        // nothing to tidy and the two weights can be equal.
        const TopicVerseWeight weight{{{"Grace", 73, "n", {{"grace", 0.9}, {"truth", 0.25}}}, {"Law", 27, "", {}}}, "Both"};
        QCOMPARE(TopicVerseWeight::fromJson(weight.toJson()), weight);
    }
};

LECTORIO_TEST(TopicVerseWeightReadingTest)
#include "topic_verse_weight_test.moc"
