/*
 * Checks the graph made from one verse's variation units, and the short labels its nodes carry.
 * The verse is the root, its units hang from it, each unit's readings hang from the unit, and the
 * witnesses are joined to the readings they carry. Nodes are found by ids derived from their place
 * in the input, so the tests can name a node without searching for its text. Payloads hold the
 * full facts, while labels and sublabels hold the shortened wording, and both are checked. English
 * is optional and changes only the wording tested here.
 */
#include "features/insights/application/edition_family_orbit.h"
#include "features/insights/application/edition_verse_orbit.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

namespace {

// Hand-made units (not from an apparatus file).
EditionVerseOrbitInput verseInput(const QList<VariationUnit> &units, bool sblBase = true)
{
    EditionVerseOrbitInput input;
    // The label and the flag go together: with the flag on, SBL itself is added as a witness of
    // the base readings, and with it off nobody is added.
    input.baseLabel = sblBase ? QStringLiteral("SBL") : QStringLiteral("base");
    input.chapter = 1;
    input.verse = 4;
    input.reference = QStringLiteral("1:4");
    input.verseText = QStringLiteral("ἐν αὐτῷ ζωὴ ἦν");
    input.units = units;
    input.unitPalette = editionFamilyPalette(false);
    input.sblBase = sblBase;
    input.witnessColor = 0xFF888888;
    return input;
}

VariationUnit verseUnit(const QString &base, const QStringList &witnesses, const QList<AltReading> &alternatives)
{
    return {base, witnesses, alternatives};
}

// Keeps the order of the graph's own list, so comparing the result checks the order of the nodes
// as well as their number.
QStringList nodeIds(const OrbitGraph &graph)
{
    QStringList ids;
    for (const OrbitNode &node : graph.nodes())
        ids.append(node.id);
    return ids;
}

} // namespace

class EditionVerseOrbitTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aVerseWithoutUnitsIsTheVerseAlone()
    {
        const OrbitGraph graph = buildEditionVerseOrbit(verseInput({}));
        QCOMPARE(nodeIds(graph), QStringList{QStringLiteral("v")});
        // A graph counts as empty when it holds the root alone, although its node list has one
        // entry.
        QVERIFY(graph.isEmpty());
        QCOMPARE(graph.rootId(), QStringLiteral("v"));
    }

    void theApparatusBaseIsCarriedBySbl()
    {
        const QList<VariationUnit> units{
            verseUnit("ζωὴ ἦν", {"WH"}, {AltReading{"–", {"Treg"}, std::nullopt}, AltReading{"+ καὶ λέγει", {"RP"}, std::nullopt}}),
            verseUnit("ἦν", {"WH", "Treg"}, {AltReading{"ἐστιν", {"RP", "Xyz"}, std::nullopt}})};
        const OrbitGraph graph = buildEditionVerseOrbit(verseInput(units));
        // Reading 0 of a unit is the base and the alternatives follow from 1. Each unit comes with
        // its readings, and the witnesses stand last, in the order in which they are first met:
        // SBL and WH at u0r0, Treg at u0r1, RP at u0r2 and Xyz at u1r1.
        QCOMPARE(nodeIds(graph), (QStringList{"v", "u0", "u0r0", "u0r1", "u0r2", "u1", "u1r0", "u1r1", "w:SBL", "w:WH",
                                              "w:Treg", "w:RP", "w:Xyz"}));
        const auto *base = orbitPayloadAs<EditionReadingPayload>(graph.byId(QStringLiteral("u1r0"))->payload);
        // SBL is not among the unit's own witnesses; it is put in front of them by the builder.
        QCOMPARE(base->witnesses, (QStringList{"SBL", "WH", "Treg"}));
        // The witness is named first here and the reading first further down, so an edge is found
        // whichever end is given first.
        QVERIFY(graph.edgeBetween(QStringLiteral("w:SBL"), QStringLiteral("u0r0")));
        QVERIFY(graph.edgeBetween(QStringLiteral("w:SBL"), QStringLiteral("u1r0")));
        QCOMPARE(graph.byId(QStringLiteral("u0r1"))->label, QStringLiteral("omitted"));
        QCOMPARE(graph.byId(QStringLiteral("u0r2"))->label, QStringLiteral("adds καὶ λέγει"));
        QVERIFY(orbitPayloadAs<EditionReadingPayload>(graph.byId(QStringLiteral("u0r2"))->payload)->isAddition());
        QCOMPARE(graph.byId(QStringLiteral("u0r0"))->sublabel, QStringLiteral("SBL reading"));
        QCOMPARE(graph.byId(QStringLiteral("u0r1"))->sublabel, QStringLiteral("alternative"));
        // The base counts too: two alternatives make three readings.
        QCOMPARE(graph.byId(QStringLiteral("u0"))->sublabel, QStringLiteral("3 readings"));
        // An unknown siglum still gets its node, with a general word in the place where a known
        // one shows its year.
        QCOMPARE(graph.byId(QStringLiteral("w:Xyz"))->sublabel, QStringLiteral("witness"));
        QCOMPARE(graph.byId(QStringLiteral("w:WH"))->sublabel, QStringLiteral("1881"));
        // Ids count from 0 and the wording from 1, so u1 is unit 2 of 2.
        QCOMPARE(graph.edgeBetween(QStringLiteral("v"), QStringLiteral("u1"))->label, QStringLiteral("Variation unit 2 of 2"));
        QCOMPARE(graph.edgeBetween(QStringLiteral("u1"), QStringLiteral("u1r1"))->label,
                 QStringLiteral("\u201Cἐστιν\u201D is carried by RP, Xyz"));
        QCOMPARE(graph.edgeBetween(QStringLiteral("u0r1"), QStringLiteral("w:Treg"))->label, QStringLiteral("Treg reads this here"));

        // One siglum over two units is one node; its base count counts base readings only.
        const auto *treg = orbitPayloadAs<EditionWitnessPayload>(graph.byId(QStringLiteral("w:Treg"))->payload);
        QCOMPARE(treg->readingIds, (QStringList{"u0r1", "u1r0"}));
        // Treg omits the words in unit 0 but carries the base in unit 1, which gives one base
        // reading over two units.
        QCOMPARE(treg->baseCount, 1);
        QCOMPARE(treg->unitCount, 2);
        const auto *verse = orbitPayloadAs<EditionVersePayload>(graph.byId(QStringLiteral("v"))->payload);
        QCOMPARE(verse->witnesses, (QStringList{"SBL", "WH", "Treg", "RP", "Xyz"}));
        QCOMPARE(graph.byId(QStringLiteral("v"))->sublabel, QStringLiteral("SBL text"));
    }

    void unitsTakeThePaletteInTurn()
    {
        QList<VariationUnit> units;
        // Five units are one more than the palette has colours, so the last one shows the wrap:
        // index 4 takes colour 0 again. Its alternative u4r1 has the same colour, as readings take
        // that of their unit.
        for (int i = 0; i < 5; ++i)
            units.append(verseUnit("ἦν", {}, {AltReading{"–", {"WH"}, std::nullopt}}));
        const OrbitGraph graph = buildEditionVerseOrbit(verseInput(units, false));
        const QList<quint32> palette = editionFamilyPalette(false);
        QCOMPARE(graph.byId(QStringLiteral("u0"))->color, std::optional<quint32>(palette[0]));
        QCOMPARE(graph.byId(QStringLiteral("u1"))->color, std::optional<quint32>(palette[1]));
        QCOMPARE(graph.byId(QStringLiteral("u4"))->color, std::optional<quint32>(palette[0]));
        QCOMPARE(graph.byId(QStringLiteral("u4r1"))->color, std::optional<quint32>(palette[0]));
        // Without the SBL flag a base with no witnesses is carried by no one.
        QCOMPARE(graph.edgeBetween(QStringLiteral("u0"), QStringLiteral("u0r0"))->label, QStringLiteral("\u201Cἦν\u201D is carried by "));
        // Placed alike every time.
        const OrbitGraph again = buildEditionVerseOrbit(verseInput(units, false));
        // Nodes are compared by place in the list, which works because the same input also gives
        // the same order.
        for (qsizetype i = 0; i < graph.nodes().size(); ++i)
            QCOMPARE(graph.nodes()[i].position, again.nodes()[i].position);
    }

    void englishNamesTheUnitsAndReadings()
    {
        const VariationUnit unit = verseUnit("καὶ", {"Treg"}, {AltReading{"–", {"WH"}, std::nullopt}});
        EditionVerseEnglish english;
        UnitEnglish unitEnglish;
        unitEnglish.gloss = QStringLiteral("and");
        // The kind is set by hand with no gloss, as an omission has no words of its own to put
        // into English.
        unitEnglish.alternatives.append({ReadingKind::omission, std::nullopt, {}});
        english.units.append(unitEnglish);
        EditionVerseOrbitInput input = verseInput({unit});
        // The English units are matched to the variation units by place, so both lists must have
        // the same order.
        input.english = english;
        const OrbitGraph graph = buildEditionVerseOrbit(input);
        // Without English this would be a count of readings. With it, the single alternative's
        // kind is shown instead.
        QCOMPARE(graph.byId(QStringLiteral("u0"))->sublabel, QStringLiteral("omitted"));
        QCOMPARE(graph.byId(QStringLiteral("u0r0"))->sublabel, QStringLiteral("\u201Cand\u201D"));
        // The verdict takes the witness from the variation unit and the gloss from the English
        // one, so it needs both.
        QCOMPARE(orbitPayloadAs<EditionUnitPayload>(graph.byId(QStringLiteral("u0"))->payload)->verdict,
                 std::optional<QString>(QStringLiteral("WH omits it (\u201Cand\u201D).")));
    }

    void pillLabelsCutAtAWordOrHard_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("label");
        // Blanks are trimmed and drawn together even when the text is short enough to stay whole.
        QTest::newRow("short") << QStringLiteral("  ὁ   λόγος ") << 22 << QStringLiteral("ὁ λόγος");
        // The cut falls at the last blank within the limit, and the comma before it is dropped so
        // that the ellipsis follows a letter.
        QTest::newRow("blank at 14") << QStringLiteral("abcdefghijklmn, pqrstuvwxyzabcd") << 22
                                     << QStringLiteral("abcdefghijklmn\u2026");
        // A blank this early would leave too little of the text, so the cut ignores it and keeps
        // exactly 22 characters. The ellipsis comes on top of the limit.
        QTest::newRow("blank at 5: hard") << QStringLiteral("abcde fghijklmnopqrstuvwxyzabcd") << 22
                                          << QStringLiteral("abcde fghijklmnopqrstu\u2026");
        // The text already has an ellipsis where the cut falls. It is removed before the new one
        // is added, or the label would end in two.
        QTest::newRow("trailing ellipsis dropped") << QStringLiteral("abcdefghijk\u2026 lmnopqrstuvwxyz") << 22
                                                   << QStringLiteral("abcdefghijk\u2026");
        // The first eight words take 39 characters, so the blank at index 39 is the last character
        // within the limit of 40, and the cut falls there.
        QTest::newRow("edge length") << QStringLiteral("one two three four five six seven eight nine ten") << 40
                                     << QStringLiteral("one two three four five six seven eight\u2026");
    }

    void pillLabelsCutAtAWordOrHard()
    {
        QFETCH(QString, text);
        QFETCH(int, max);
        QFETCH(QString, label);
        QCOMPARE(editionPillLabel(text, max), label);
    }

    void readingsDisplayAsTheyRead()
    {
        QCOMPARE(editionReadingDisplay(QStringLiteral("\u2013")), QStringLiteral("omitted"));
        // A plain hyphen counts as an omission just like the en dash, but the em dash below does
        // not and is shown as written.
        QCOMPARE(editionReadingDisplay(QStringLiteral("-")), QStringLiteral("omitted"));
        QCOMPARE(editionReadingDisplay(QStringLiteral("+  καὶ λέγει ")), QStringLiteral("adds καὶ λέγει"));
        // An empty reading is not an omission: it says that the text differs without saying how.
        QCOMPARE(editionReadingDisplay(QString()), QStringLiteral("reads differently"));
        QCOMPARE(editionReadingDisplay(QStringLiteral("\u2014")), QStringLiteral("\u2014"));
    }
};

LECTORIO_TEST(EditionVerseOrbitTest)
#include "edition_verse_orbit_test.moc"
