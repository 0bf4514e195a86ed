/*
 * Reads model answers, given as JSON, into ReferenceWeight and checks how loose input is cleaned,
 * ordered and labelled. The fixture's quotedJson lets the answers be written with single quotes.
 * Slots whose name ends in _data fill a table, and Qt Test runs the slot of the same name without
 * that ending once per row, passing values through QFETCH by column name. The remaining slots each
 * check a whole answer, ending with one that writes a weight out and reads it back. Two outcomes
 * are kept apart throughout: some bad input is dropped or replaced by a default, while other bad
 * input throws JsonError.
 */
#include "analysis_json_fixture.h"
#include "models/analysis/reference_weight.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using lectorio::test::quotedJson;

class ReferenceWeightReadingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void percents_data()
    {
        QTest::addColumn<QString>("percent");
        QTest::addColumn<int>("expected");
        // Halves go up: 72.5 becomes 73, while 72.4 falls to 72.
        QTest::newRow("half rounds up") << "72.5" << 73;
        QTest::newRow("below half rounds down") << "72.4" << 72;
        // Out-of-range numbers are pulled to the nearest end of 0 to 100 instead of being refused,
        // so 130 gives 100 and -3.6 gives 0.
        QTest::newRow("above 100") << "130" << 100;
        QTest::newRow("negative") << "-3.6" << 0;
        QTest::newRow("missing") << "" << 0;
        QTest::newRow("null") << "null" << 0;
    }
    void percents()
    {
        QFETCH(QString, percent);
        QFETCH(int, expected);
        // The key has to be present even though only the percent is under test, because a
        // dimension without one is dropped and the size check below would then fail.
        Json dimension{{"key", "verbal"}};
        // An empty cell means that the percent key is left out altogether. The "null" row does add
        // the key, with a JSON null, so absence and null are tested as two separate inputs that
        // both give 0.
        if (!percent.isEmpty())
            dimension["percent"] = Json::parse(percent.toStdString());
        const ReferenceWeight weight = ReferenceWeight::fromJson(Json{{"dimensions", Json::array({dimension})}});
        // QCOMPARE returns from the slot when it fails, so first() is not reached on an empty
        // list.
        QCOMPARE(weight.dimensions.size(), 1);
        QCOMPARE(weight.dimensions.first().percent, expected);
    }

    void wrongTypesFailTheWholeReading_data()
    {
        QTest::addColumn<QString>("answer");
        // Numbers in quotes are not converted here: '72' throws, although a missing or null
        // percent quietly becomes 0.
        QTest::newRow("a percent as a string") << "{'dimensions': [{'key': 'verbal', 'percent': '72'}]}";
        QTest::newRow("a percent as a list") << "{'dimensions': [{'key': 'verbal', 'percent': [72]}]}";
        QTest::newRow("a numeric summary") << "{'summary': 5}";
        QTest::newRow("a numeric highlight text") << "{'source_highlights': [{'text': 5}]}";
        QTest::newRow("evidence as a list") << "{'evidence': ['lexical']}";
    }
    void wrongTypesFailTheWholeReading()
    {
        QFETCH(QString, answer);
        // One bad value makes the whole read throw, so the caller gets no partly filled weight.
        QVERIFY_THROWS_EXCEPTION(JsonError, ReferenceWeight::fromJson(quotedJson(answer.toUtf8().constData())));
    }

    void dimensionsAreSortedAndLabelled()
    {
        // Six entries go in and three come out. The one with no key, the one with an empty key and
        // the bare number 7 are skipped without an error, even though the keyless one has the
        // highest percent, 99.
        const ReferenceWeight weight = ReferenceWeight::fromJson(quotedJson(
            "{'dimensions': [{'key': 'theme', 'percent': 20}, {'key': ' verbal ', 'percent': 60, 'note': ' words '},"
            "                {'key': 'covenant', 'percent': 20, 'label': '  '}, {'percent': 99}, {'key': ''}, 7],"
            " 'summary': ' Close. '}"));
        // Largest percent comes first, and the two entries at 20 keep the order of the answer,
        // theme before covenant. Keys and notes are trimmed. The blank label of covenant counts as
        // absent, so the label is made from the key.
        QCOMPARE(weight.dimensions, (QList<ReferenceWeightDimension>{{"verbal", "Verbal echo", 60, "words"},
                                                                    {"theme", "Shared theme", 20, ""},
                                                                    {"covenant", "Covenant", 20, ""}}));
        QCOMPARE(weight.summary, QStringLiteral("Close."));
        // An object where the list should be reads as no dimensions and does not throw, unlike a
        // wrong type inside an entry.
        QVERIFY(ReferenceWeight::fromJson(quotedJson("{'dimensions': {'key': 'verbal'}}")).dimensions.isEmpty());
    }

    void highlightsAndEvidence()
    {
        const ReferenceWeight weight = ReferenceWeight::fromJson(quotedJson(
            "{'source_highlights': [{'text': ' lifted up ', 'dimension': 'nowhere'}, {'text': ' '}, {'text': 'Moses'}],"
            " 'target_highlights': [{'text': 'pole', 'dimension': 'typology'}],"
            " 'evidence': {'historical': ' Read so early ', 'lexical': ['serpent', 'Moses'], 'theological': '', 'structural': null}}"));
        // The phrase that is only a space is dropped. A dimension name is not checked against the
        // known keys, so "nowhere" is kept, and a highlight without one gets an empty string.
        QCOMPARE(weight.sourceHighlights, (QList<ReferenceHighlight>{{"lifted up", "nowhere"}, {"Moses", ""}}));
        QCOMPARE(weight.targetHighlights, (QList<ReferenceHighlight>{{"pole", "typology"}}));
        // The order is the reader's own: lexical comes before historical although the answer gives
        // them the other way round. A list is joined with ", ", and the empty and null kinds
        // produce no entry.
        QCOMPARE(weight.evidence, (QList<ReferenceEvidence>{{"lexical", "Lexical / wording", "serpent, Moses"},
                                                           {"historical", "Historical reading", "Read so early"}}));
    }

    void labelsAndColours_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::addColumn<quint32>("color");
        QTest::newRow("verbal") << "verbal" << "Verbal echo" << quint32(0xFF3B82F6);
        QTest::newRow("theme") << "theme" << "Shared theme" << quint32(0xFF14B8A6);
        QTest::newRow("typology") << "typology" << "Typology" << quint32(0xFFF59E0B);
        QTest::newRow("doctrine") << "doctrine" << "Doctrine" << quint32(0xFF6366F1);
        QTest::newRow("narrative") << "narrative" << "Narrative / event" << quint32(0xFF22C55E);
        QTest::newRow("prophecy") << "prophecy" << "Prophecy / fulfillment" << quint32(0xFFA855F7);
        QTest::newRow("contrast") << "contrast" << "Contrast" << quint32(0xFFEF4444);
        QTest::newRow("structure") << "structure" << "Structure" << quint32(0xFFF97316);
        // Known keys match by exact case, so "Verbal" is treated like any unknown key: its label
        // is the key with a capital first letter, and it gets the fallback colour shared by the
        // last three rows.
        QTest::newRow("capitalised known key") << "Verbal" << "Verbal" << quint32(0xFF7F8C8D);
        QTest::newRow("unknown key") << "covenant" << "Covenant" << quint32(0xFF7F8C8D);
        QTest::newRow("empty key") << "" << "" << quint32(0xFF7F8C8D);
    }
    void labelsAndColours()
    {
        QFETCH(QString, key);
        QFETCH(QString, label);
        QFETCH(quint32, color);
        QCOMPARE(referenceDimensionLabel(key), label);
        // Going through DimensionColorOf also checks at compile time that the function can be used
        // wherever a colour lookup of that type is wanted.
        const DimensionColorOf colorOf = referenceDimensionColor;
        QCOMPARE(colorOf(key), color);
    }

    void overlapTextForm()
    {
        QCOMPARE(rwOverlapText(RwOverlap::skip), QStringLiteral("RwOverlap.skip"));
        QCOMPARE(rwOverlapText(RwOverlap::carve), QStringLiteral("RwOverlap.carve"));
    }

    void writtenAnswersReadBackTheSame()
    {
        const ReferenceWeight weight = ReferenceWeight::fromJson(quotedJson(
            "{'summary': 'Near', 'dimensions': [{'key': 'typology', 'percent': 20.4}, {'key': 'verbal', 'percent': 70, 'label': 'Words', 'note': 'n'}],"
            " 'source_highlights': [{'text': 'serpent', 'dimension': 'verbal'}], 'target_highlights': [{'text': 'brass'}],"
            " 'evidence': {'lexical': 'serpent', 'intertextual': ['John 3:14']}}"));
        const Json written = weight.toJson();
        QStringList keys;
        // The names are collected in iteration order, so the comparison below covers the order of
        // the written keys as well as their presence.
        for (auto it = written.begin(); it != written.end(); ++it)
            keys << QString::fromStdString(it.key());
        QCOMPARE(keys, (QStringList{"summary", "dimensions", "source_highlights", "target_highlights", "evidence"}));
        // Verbal is second in the answer but first here, since 70 outranks 20. Its own label
        // "Words" is kept in place of the built-in "Verbal echo".
        QCOMPARE(written["dimensions"][0], quotedJson("{'key': 'verbal', 'label': 'Words', 'percent': 70, 'note': 'n'}"));
        // The one-item list was joined into text while reading, so it is written as a plain string
        // and not as a list.
        QCOMPARE(written["evidence"], quotedJson("{'lexical': 'serpent', 'intertextual': 'John 3:14'}"));
        // Rounding, sorting and joining happened in the first read (20.4 is already 20), so a
        // second read must find nothing left to change.
        QCOMPARE(ReferenceWeight::fromJson(written), weight);
    }
};

LECTORIO_TEST(ReferenceWeightReadingTest)
#include "reference_weight_test.moc"
