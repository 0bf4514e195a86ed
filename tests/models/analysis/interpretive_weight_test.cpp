/*
 * Checks how an interpretive weight is read from an answer's JSON, queried and written back.
 * Reading has two levels of tolerance: odd percents, unknown senses and blank texts are repaired
 * or dropped, while certain wrong types throw JsonError and fail the whole reading. An older form
 * with senses as an object is accepted too and comes out in the current form. Several tests end in
 * a round trip, where writing and reading again must give an equal value.
 */
#include "analysis_json_fixture.h"
#include "models/analysis/interpretive_weight.h"
#include "support/test_registry.h"

#include <QFloat16>
#include <QTest>

using namespace lectorio;
using lectorio::test::quotedJson;

namespace {

// An answer with one sense whose percent is the given JSON text (none when empty).
Json answerWithPercent(const QString &percent)
{
    // The key and note are valid, so a row can differ from another in its percent alone.
    Json sense = Json{{"key", "literal"}, {"note", "plain"}};
    // The text is parsed as JSON, so 72 with quotes becomes a string and without them a number.
    // Empty text leaves the member out, which keeps "absent" apart from "null".
    if (!percent.isEmpty())
        sense["percent"] = Json::parse(percent.toStdString());
    // Json::array states the list outright; a bare brace list can be taken for an object or, with
    // one element, for that element itself.
    return Json{{"senses", Json::array({sense})}};
}

} // namespace

class InterpretiveWeightReadingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void percents_data()
    {
        // Fractions are cut (45.9 gives 45), results are held to 0 to 100 (150 gives 100, -5 gives
        // 0), and whatever is not a number counts as 0 without failing the reading.
        QTest::addColumn<QString>("percent");
        QTest::addColumn<int>("expected");
        QTest::newRow("number") << "72" << 72;
        QTest::newRow("string") << "\"72\"" << 72;
        QTest::newRow("decimal string") << "\"45.9\"" << 45;
        QTest::newRow("decimal truncated") << "45.9" << 45;
        QTest::newRow("above 100") << "150" << 100;
        QTest::newRow("negative") << "-5" << 0;
        QTest::newRow("a word") << "\"many\"" << 0;
        QTest::newRow("null") << "null" << 0;
        QTest::newRow("an object") << "{}" << 0;
        QTest::newRow("absent") << "" << 0;
    }
    void percents()
    {
        QFETCH(QString, percent);
        QFETCH(int, expected);
        const InterpretiveWeight weight = InterpretiveWeight::fromJson(answerWithPercent(percent));
        // The sense must survive an unusable percent. A failed QCOMPARE leaves the function, so
        // first() below is not reached with an empty list.
        QCOMPARE(weight.senses.size(), 1);
        QCOMPARE(weight.senses.first().percent, expected);
    }

    void sensesHighlightsAndTraditionsKeepOnlyWhatHolds()
    {
        const InterpretiveWeight weight = InterpretiveWeight::fromJson(quotedJson(
            "{'senses': [{'key': ' literal ', 'percent': 60}, {'label': 'No key', 'percent': 10}, 'text',"
            "            {'key': 'typological', 'label': ' Types ', 'percent': 40, 'note': ' later '}],"
            " 'traditions': {'reformation': {'literal': 70, 'allegorical': 30}, 'medieval': {'allegorical': 90},"
            "                'desert': {'typological': 55}, 'eastern': null},"
            " 'highlights': [{'text': ' lifted up ', 'sense': 'typological'}, {'text': 'serpent', 'sense': 'allegorical'},"
            "                {'text': '   ', 'sense': 'literal'}, {'text': 'wilderness', 'sense': 'Literal'}],"
            " 'primary_reading': '  Moses lifted the serpent ', 'explanation': null}"));
        // The sense without a key and the bare string are skipped. "literal" has no label and gets
        // "Literal", and the surrounding blanks of keys, labels and notes are trimmed.
        QCOMPARE(weight.senses, (QList<SenseWeight>{{"literal", "Literal", 60, ""}, {"typological", "Types", 40, "later"}}));
        // The allegorical weight has no sense; medieval is left empty and so not stored.
        QCOMPARE(weight.traditions, (QList<TraditionWeights>{{"reformation", {{"literal", 70}}}, {"desert", {{"typological", 55}}}}));
        // "desert" is stored, as the line above shows, yet not listed here, so the keys cannot be
        // used to count the stored traditions.
        QCOMPARE(weight.traditionKeys(), QStringList{"reformation"});
        // One of four remains: "allegorical" is not among the senses read, the blank text is empty
        // after trimming, and "Literal" does not match the key "literal" because case counts.
        QCOMPARE(weight.highlights, (QList<PassageHighlight>{{"lifted up", "typological"}}));
        QCOMPARE(weight.primaryReading, QStringLiteral("Moses lifted the serpent"));
        QCOMPARE(weight.explanation, QString());
    }

    void rowsFollowTheTraditionWhenItIsHeld()
    {
        const InterpretiveWeight weight = InterpretiveWeight::fromJson(quotedJson(
            "{'senses': [{'key': 'literal', 'percent': 60, 'note': 'a'}, {'key': 'typological', 'percent': 40, 'note': 'b'}],"
            " 'traditions': {'lutheran': {'typological': 75}}}"));
        const QList<SenseRow> overall{{"Literal", 60, "a"}, {"Typological", 40, "b"}};
        // Without an argument the rows carry the senses' own percents; a tradition that is not
        // held falls back to the same rows.
        QCOMPARE(weight.rows(), overall);
        QCOMPARE(weight.rows(QStringLiteral("reformation")), overall);
        // Once the tradition is held, its numbers replace the overall ones completely. The literal
        // sense has no weight in it and shows 0, not its overall 60, while the notes still come
        // from the senses.
        QCOMPARE(weight.rows(QStringLiteral("lutheran")), (QList<SenseRow>{{"Literal", 0, "a"}, {"Typological", 75, "b"}}));
    }

    void theLegacyFormReadsAndIsWrittenInTheCurrentForm()
    {
        const InterpretiveWeight legacy = InterpretiveWeight::fromJson(quotedJson(
            "{'senses': {'typological': {'percent': 40}, 'literal': {'percent': '60', 'note': ' history '}, 'mystical': {'percent': 5}},"
            " 'patristic': {'literal': 30}, 'traditions': {'modern': {'literal': 99}}}"));
        // Literal comes first although the answer lists typological first, and "mystical" is
        // dropped. The default label for "literal" is longer here than in the current form, where
        // it is just "Literal".
        QCOMPARE(legacy.senses, (QList<SenseWeight>{{"literal", "Literal / Historical", 60, "history"}, {"typological", "Typological", 40, ""}}));
        // The tradition comes from "patristic"; the "traditions" member is ignored when the senses
        // have the older shape.
        QCOMPARE(legacy.traditions, (QList<TraditionWeights>{{"early_church", {{"literal", 30}}}}));
        const Json written = legacy.toJson();
        QVERIFY(written["senses"].is_array());
        QCOMPARE(written["traditions"], quotedJson("{'early_church': {'literal': 30}}"));
        // Equality here needs the label to be written out: if it were left to the default, reading
        // the current form would turn "Literal / Historical" into "Literal".
        QCOMPARE(InterpretiveWeight::fromJson(written), legacy);

        // "patristic" stands for the early church even when it weighs nothing.
        QCOMPARE(InterpretiveWeight::fromJson(quotedJson("{'senses': {'literal': {'percent': 1}}, 'patristic': {}}")).traditions,
                 (QList<TraditionWeights>{{"early_church", {}}}));
    }

    void wrongTypesFailTheWholeReading_data()
    {
        // The line between skipping and failing is fine: a sense without a key is skipped, but one
        // with a numeric key throws; a null tradition is passed over, but one given as text
        // throws.
        QTest::addColumn<QString>("answer");
        QTest::newRow("a string tradition") << "{'senses': [{'key': 'literal'}], 'traditions': {'modern': 'high'}}";
        QTest::newRow("traditions as a list") << "{'senses': [{'key': 'literal'}], 'traditions': [1]}";
        QTest::newRow("a numeric key") << "{'senses': [{'key': 7}]}";
        QTest::newRow("a numeric note") << "{'senses': [{'key': 'literal', 'note': 3}]}";
        QTest::newRow("evidence as text") << "{'senses': [], 'evidence': 'none'}";
        QTest::newRow("a numeric primary reading") << "{'primary_reading': 1}";
    }
    void wrongTypesFailTheWholeReading()
    {
        QFETCH(QString, answer);
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid while quotedJson reads it.
        QVERIFY_THROWS_EXCEPTION(JsonError, InterpretiveWeight::fromJson(quotedJson(answer.toUtf8().constData())));
    }

    void evidenceAlwaysHasItsFiveRows()
    {
        const QList<EvidenceRow> empty{{"Genre", ""}, {"Grammar", ""}, {"Context", ""}, {"Cross-references", ""}, {"OT / NT usage", ""}};
        // Json::object() gives an empty object, whereas a default-constructed Json would be null.
        // Even then the five rows are there, in this order.
        QCOMPARE(InterpretiveWeight::fromJson(Json::object()).evidence, empty);
        QCOMPARE(InterpretiveWeight::fromJson(Json::object()).senses.size(), 0);
        const InterpretiveWeight weight = InterpretiveWeight::fromJson(quotedJson(
            "{'evidence': {'genre': ' Gospel ', 'cross_references': ['Numbers 21:9', ' John 12:32'], 'context': 3, 'grammar': null}}"));
        // List items are joined with ", " but not trimmed one by one, so the blank before "John"
        // leaves two spaces. The number 3 is turned into text and null into an empty one.
        QCOMPARE(weight.evidence, (QList<EvidenceRow>{{"Genre", "Gospel"},
                                                      {"Grammar", ""},
                                                      {"Context", "3"},
                                                      {"Cross-references", "Numbers 21:9,  John 12:32"},
                                                      {"OT / NT usage", ""}}));
    }

    void writtenAnswersReadBackTheSame()
    {
        const InterpretiveWeight weight = InterpretiveWeight::fromJson(quotedJson(
            "{'primary_reading': 'Love given', 'senses': [{'key': 'literal', 'percent': 70, 'note': 'n'}, {'key': 'moral', 'label': 'Moral', 'percent': 30}],"
            " 'highlights': [{'text': 'loved', 'sense': 'moral'}], 'explanation': 'why',"
            " 'evidence': {'genre': 'Discourse', 'ot_nt_usage': 'Echo'}, 'traditions': {'modern': {'moral': 40, 'literal': 60}, 'x': {'literal': 1}}}"));
        const Json written = weight.toJson();
        QStringList keys;
        for (auto it = written.begin(); it != written.end(); ++it)
            keys << QString::fromStdString(it.key());
        // Pins the order in which members are written. This needs a Json type that keeps insertion
        // order; sorted keys would begin with "evidence".
        QCOMPARE(keys, (QStringList{"primary_reading", "senses", "highlights", "explanation", "evidence", "traditions"}));
        // Rows without text are written as empty strings, so all five evidence keys are present
        // although the answer gave two.
        QCOMPARE(written["evidence"], quotedJson("{'genre': 'Discourse', 'grammar': '', 'context': '', 'cross_references': '', 'ot_nt_usage': 'Echo'}"));
        QCOMPARE(InterpretiveWeight::fromJson(written), weight);
    }

    void evidenceKeys_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("key");
        // Letters are lowered and each run of other characters becomes one underscore: " / " in
        // "OT / NT usage" gives a single one. Digits count as other characters, so " 2" at the end
        // of the unknown label leaves just a trailing underscore.
        QTest::newRow("a table label") << "Cross-references" << "cross_references";
        QTest::newRow("another table label") << "OT / NT usage" << "ot_nt_usage";
        QTest::newRow("an unknown label") << "Church Fathers' Use 2" << "church_fathers_use_";
        QTest::newRow("a label in another case") << "genre" << "genre";
    }
    void evidenceKeys()
    {
        QFETCH(QString, label);
        QFETCH(QString, key);
        QCOMPARE(interpretive_weight_json::_evidenceKey(label), key);
    }
};

LECTORIO_TEST(InterpretiveWeightReadingTest)
#include "interpretive_weight_test.moc"
