/*
 * Checks the English wording that pair weighing and topic weighing put into their answers, by
 * calling the output functions directly, with no server running. A request is a Json object whose
 * passage_text holds labelled lines: SOURCE and TARGET for a pair, SOURCE and numbered TOPIC lines
 * for topics. The answer comes back as Json, and the tests compare its sentences word for word. Qt
 * Test runs each _data slot before the slot of the same name, which then runs once per row and
 * reads the columns through QFETCH.
 */
#include "analysis_kinds.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using lectorio::local::Json;

namespace {

Json pairBody(const QString &source, const QString &target)
{
    // Passing both texts to one arg call fills the places in a single pass, so a source that
    // itself held "%2" would not be overwritten by the target.
    const QString text = QStringLiteral("SOURCE (Romans 10:9): %1\nTARGET (Ephesians 2:8): %2").arg(source, target);
    return Json{{"passage_text", text.toStdString()}};
}

// Returns the note of the first dimension whose key is "verbal". When there is none the result is
// empty, which fails the comparison, since each row expects a full sentence.
QString verbalNote(const Json &answer)
{
    // The answer is const, so operator[] cannot add a missing key: "dimensions" has to be present.
    // The fields inside a dimension are read with value and fall back to an empty string.
    for (const Json &dimension : answer["dimensions"])
        if (dimension.value("key", std::string()) == "verbal")
            return QString::fromStdString(dimension.value("note", std::string()));
    return {};
}

} // namespace

// The local backend's pair weighing counts the shared words in English:
// one word, not "1 ... words".
class LocalBackendAnalysisTextsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sharedWordCount_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("note");
        QTest::newRow("none") << "Light shines" << "Water flows" << "0 shared content words.";
        QTest::newRow("one") << "Grace abounds" << "Grace given" << "1 shared content word.";
        // All three words recur but only two count, because "and" is no content word. "Mercy"
        // still matches "mercy", so neither case nor order matters.
        QTest::newRow("two") << "Grace and mercy" << "Mercy and grace" << "2 shared content words.";
    }

    void sharedWordCount()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(QString, note);
        QCOMPARE(verbalNote(local::referenceWeightOutput(pairBody(source, target))), note);
    }

    // The summary quotes the shared words as words: "the word “saved”", not "the words saved".
    void sharedWordSummary_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("summary");
        QTest::newRow("none") << "Light shines" << "Water flows" << "The passages share no wording.";
        QTest::newRow("one") << "thou shalt be saved" << "are ye saved through"
                             << "The passages share the word \u201Csaved\u201D.";
        // The expected order follows the source, not the target, and is alphabetical as well, so
        // this row does not tell those two orders apart.
        QTest::newRow("three") << "grace mercy peace" << "peace mercy grace"
                               << "The passages share the words \u201Cgrace\u201D, \u201Cmercy\u201D and \u201Cpeace\u201D.";
    }

    void sharedWordSummary()
    {
        QFETCH(QString, source);
        QFETCH(QString, target);
        QFETCH(QString, summary);
        const Json answer = local::referenceWeightOutput(pairBody(source, target));
        QCOMPARE(QString::fromStdString(answer.value("summary", std::string())), summary);
    }

    // The topic weighing counts in English too: one topic, one word.
    void topicWeighingCounts_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QStringList>("topics");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("firstNote");
        QTest::newRow("one topic, one word") << "Ephesians 2:8" << QStringList{"Faith"} << "1 topic weighed on the verse."
                                             << "1 of its words stands in the verse.";
        // Zero takes the plural "stand". The note checked is that of Hope, the first topic.
        QTest::newRow("two topics, no word") << "Ephesians 2:8" << QStringList{"Hope", "Love"}
                                             << "2 topics weighed on the verse." << "0 of its words stand in the verse.";
        // The verse text is the same in each row, so the range 8-9 in the reference alone turns
        // "verse" into "passage".
        QTest::newRow("a passage of two verses") << "Ephesians 2:8-9" << QStringList{"Faith"}
                                                 << "1 topic weighed on the passage." << "1 of its words stands in the passage.";
    }

    void topicWeighingCounts()
    {
        QFETCH(QString, reference);
        QFETCH(QStringList, topics);
        QFETCH(QString, summary);
        QFETCH(QString, firstNote);
        QString text = QStringLiteral("SOURCE (%1): For by grace are ye saved through faith").arg(reference);
        // Topics are numbered from 1: Hope and Love become "TOPIC 1: Hope" and "TOPIC 2: Love",
        // each on a line of its own.
        for (qsizetype i = 0; i < topics.size(); ++i)
            text += QStringLiteral("\nTOPIC %1: %2").arg(i + 1).arg(topics[i]);
        const Json answer = local::topicVerseWeightOutput(Json{{"passage_text", text.toStdString()}});
        QCOMPARE(QString::fromStdString(answer.value("summary", std::string())), summary);
        QCOMPARE(QString::fromStdString(answer["topics"][0].value("note", std::string())), firstNote);
    }
};

LECTORIO_TEST(LocalBackendAnalysisTextsTest)
#include "local_backend_analysis_texts_test.moc"
