/*
 * Checks how an answer that weighs several references is read, tied back to the labels that were
 * sent, and written. An answered label may differ from the sent one in dashes, spaces, case or
 * trailing punctuation, so matching compares normalised forms and then tries the part before the
 * dash. Relabelling and text lookup accept the same variations. The remaining tests cover the
 * reading of highlights, dimensions and evidence, and a round trip through JSON.
 */
#include "analysis_json_fixture.h"
#include "models/analysis/multi_reference_weight.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using lectorio::test::quotedJson;

namespace {

// The sent labels have a plain hyphen where this one has an en dash, so a direct string comparison
// would miss.
const QString kEnDashLabel = QStringLiteral("John 3:16\u201318");

} // namespace

class MultiReferenceWeightReadingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void matching_data()
    {
        QTest::addColumn<QStringList>("candidates");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("expected");
        // These labels are the spelling expected back: a match returns the candidate as it was
        // sent, not the answered text.
        const QStringList sent{"John 3:16-18", "Romans 5:8"};
        QTest::newRow("exact") << sent << "Romans 5:8" << "Romans 5:8";
        QTest::newRow("an en dash") << sent << kEnDashLabel << "John 3:16-18";
        QTest::newRow("a minus sign and spaces") << sent << QStringLiteral(" John 3 : 16\u221218 ") << "John 3:16-18";
        QTest::newRow("a trailing full stop and space") << sent << "John 3:16-18. " << "John 3:16-18";
        QTest::newRow("another case, trailing punctuation") << sent << "romans 5:8;," << "Romans 5:8";
        // A label without its range still matches as long as one candidate opens that way. In the
        // next row both "John 3:16-17" and "John 3:16-18" do, and an ambiguous label gives no
        // match rather than the first one.
        QTest::newRow("the only sent label opening so") << sent << "John 3:16" << "John 3:16-18";
        QTest::newRow("two sent labels open so") << QStringList{"John 3:16-17", "John 3:16-18"} << "John 3:16" << "";
        QTest::newRow("no label opens so") << sent << "Numbers 21:9" << "";
        QTest::newRow("no candidates") << QStringList{} << "John 3:16" << "";
    }
    void matching()
    {
        QFETCH(QStringList, candidates);
        QFETCH(QString, label);
        QFETCH(QString, expected);
        // No match is an empty optional, turned into an empty string here, so an empty expected
        // value means "none".
        QCOMPARE(matchSentRefLabel(candidates, label).value_or(QString()), expected);
    }

    void normalisation()
    {
        using namespace multi_reference_labels;
        QCOMPARE(_norm(QStringLiteral(" 1 John\u00a01:9\u2013 10.; ")), QStringLiteral("1john1:9-10"));
        // The opening is the normalised label up to its dash, here an em dash; a label without one
        // is returned whole.
        QCOMPARE(_opening(QStringLiteral("John 3:16\u201418")), QStringLiteral("john3:16"));
        QCOMPARE(_opening(QStringLiteral("Psalm 23")), QStringLiteral("psalm23"));
    }

    void relabellingKeepsEverythingElse()
    {
        const Json answer{{"aggregate", {{"summary", "All"}, {"dimensions", {{{"key", "theme"}, {"percent", 40}}}}}},
                          {"references",
                           {{{"ref", kEnDashLabel.toStdString()}, {"summary", "first"}},
                            {{"ref", "Psalm 1"}, {"summary", "unknown"}},
                            {{"ref", "Romans 5:8"}}}}};
        const MultiReferenceWeight read = MultiReferenceWeight::fromJson(answer);
        const QStringList sent{"John 3:16-18", "Romans 5:8"};
        // Returns a new value and leaves the one it is called on as it was, which is why the
        // summary and dimensions can be compared with it below.
        const MultiReferenceWeight relabelled = read.withSentLabels(sent);
        QCOMPARE(relabelled.references.size(), 3);
        QCOMPARE(relabelled.references[0].ref, QStringLiteral("John 3:16-18"));
        QCOMPARE(relabelled.references[0].summary, QStringLiteral("first"));
        // A label that matches nothing sent keeps its own text, and its reference stays in place
        // instead of being dropped.
        QCOMPARE(relabelled.references[1].ref, QStringLiteral("Psalm 1"));
        QCOMPARE(relabelled.references[2].ref, QStringLiteral("Romans 5:8"));
        QCOMPARE(relabelled.summary, read.summary);
        QCOMPARE(relabelled.dimensions, read.dimensions);
        // Relabelling with the labels already held changes nothing, so it can be repeated without
        // harm to the result.
        QCOMPARE(relabelled.withSentLabels(QStringList{"John 3:16-18", "Psalm 1", "Romans 5:8"}), relabelled);
    }

    void sourceHighlightRefs()
    {
        const MultiReferenceWeight weight = MultiReferenceWeight::fromJson(quotedJson(
            "{'source_highlights': [{'text': ' loved ', 'refs': [0, -1, null, 2.6, 1], 'dimension': 'theme'},"
            "                       {'text': 'world', 'refs': 'all'}, {'text': '', 'refs': [1]}]}"));
        // From [0, -1, null, 2.6, 1] the numbers below 1 and the null are dropped, 2.6 is rounded
        // to 3, and the order of the answer is kept. Text in place of the list gives no numbers
        // but keeps the highlight; an empty text drops it.
        QCOMPARE(weight.sourceHighlights, (QList<SourceMultiHighlight>{{"loved", "theme", {3, 1}}, {"world", "", {}}}));
        // A string inside the list throws, even one that holds a number, unlike a sense's percent,
        // where "72" in quotes is accepted.
        QVERIFY_THROWS_EXCEPTION(JsonError, MultiReferenceWeight::fromJson(quotedJson("{'source_highlights': [{'text': 'a', 'refs': ['1']}]}")));
    }

    void referencesAreReadWithTheSharedRules()
    {
        const MultiReferenceWeight weight = MultiReferenceWeight::fromJson(quotedJson(
            "{'references': [{'ref': '', 'dimensions': [{'key': 'theme', 'percent': 10}, {'key': 'verbal', 'percent': 80.5}],"
            "                 'target_highlights': [{'text': 'gave'}], 'evidence': {'lexical': 'gave', 'historical': ''}}, 'x']}"));
        // The bare string is skipped, while a reference with an empty label is kept.
        QCOMPARE(weight.references.size(), 1);
        const PerReference &reference = weight.references.first();
        QCOMPARE(reference.ref, QString());
        // "verbal" comes first although the answer lists "theme" before it. Its 80.5 is rounded to
        // 81, whereas the senses of an interpretive weight cut the fraction.
        QCOMPARE(reference.dimensions.first(), (ReferenceWeightDimension{"verbal", "Verbal echo", 81, ""}));
        QCOMPARE(reference.targetHighlights, (QList<ReferenceHighlight>{{"gave", ""}}));
        // Evidence without text is left out here, in contrast to the fixed five rows of an
        // interpretive weight.
        QCOMPARE(reference.evidence, (QList<ReferenceEvidence>{{"lexical", "Lexical / wording", "gave"}}));
        // A reference's dimensions stay with it; with no aggregate in the answer the overall list
        // remains empty.
        QVERIFY(weight.dimensions.isEmpty());
    }

    void textOfAnAnsweredLabel()
    {
        const QMap<QString, QString> texts{{"John 3:16-18", "For God so loved"}, {"Romans 5:8", "But God commendeth"}};
        // The map is keyed by the sent labels, so the dash has to be resolved before the text can
        // be found. A label with no match gives an empty string, as the last check shows.
        QCOMPARE(multiRefText(texts, kEnDashLabel), QStringLiteral("For God so loved"));
        QCOMPARE(multiRefText(texts, QStringLiteral("Romans 5:8.")), QStringLiteral("But God commendeth"));
        QCOMPARE(multiRefText(texts, QStringLiteral("Genesis 1:1")), QString());
    }

    void writtenAnswersReadBackTheSame()
    {
        const MultiReferenceWeight weight = MultiReferenceWeight::fromJson(quotedJson(
            "{'aggregate': {'summary': 'All', 'dimensions': [{'key': 'theme', 'percent': 40, 'note': 'n'}]},"
            " 'source_highlights': [{'text': 'loved', 'refs': [1, 2], 'dimension': 'theme'}],"
            " 'references': [{'ref': 'Romans 5:8', 'type': 'typology', 'summary': 's', 'dimensions': [{'key': 'verbal', 'percent': 35}],"
            "                 'target_highlights': [{'text': 'love', 'dimension': 'verbal'}], 'evidence': {'intertextual': 'x'}}]}"));
        const Json written = weight.toJson();
        QStringList keys;
        for (auto it = written.begin(); it != written.end(); ++it)
            keys << QString::fromStdString(it.key());
        // The order of the written members is part of what is checked, here and for the members of
        // a reference below.
        QCOMPARE(keys, (QStringList{"aggregate", "source_highlights", "references"}));
        QStringList referenceKeys;
        // Indexing yields a reference into the constant value, so both calls give iterators of the
        // same object and the loop ends where it should.
        for (auto it = written["references"][0].begin(); it != written["references"][0].end(); ++it)
            referenceKeys << QString::fromStdString(it.key());
        QCOMPARE(referenceKeys, (QStringList{"ref", "type", "summary", "dimensions", "target_highlights", "evidence"}));
        QCOMPARE(MultiReferenceWeight::fromJson(written), weight);
    }
};

LECTORIO_TEST(MultiReferenceWeightReadingTest)
#include "multi_reference_weight_test.moc"
