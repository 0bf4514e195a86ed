/*
 * Checks how the editions of one chapter become an orbit graph: which rows are placed, where they
 * sit, which edges join them and what each node's payload reports. The helpers build a comparison
 * from short lists of readings, one per verse, and buildEditionFamilyOrbit turns it into a graph
 * plus lists of placed and unplaced rows. The tests then look up nodes by edition id and read
 * their payloads. Further tests cover the family of an edition and its palette colour, which the
 * builder takes as input.
 */
#include "features/insights/application/edition_family_orbit.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;

// Lets QtTest carry the enum through addColumn and QFETCH, which store values by meta type. The
// macro has to stand outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(lectorio::EditionFamily)

namespace {

using R = WitnessReading;

const QString kSame = QStringLiteral("ἐν ἀρχῇ ἦν ὁ λόγος");
const QString kOther = QStringLiteral("καὶ θεὸς ἦν ἡ ζωὴ");

// A row over verses 1…n: "agrees" rows read kSame, "differs" rows kOther,
// the rest give no text.
EditionWitness familyRow(const QString &id, const QList<R> &readings, bool synthetic = false, bool version = false)
{
    // The label is the id in capitals, so srgnt shows as "SRGNT"; the expected labels and
    // sublabels below rely on that. The values follow the member order of EditionWitness.
    EditionWitness row{id, id.toUpper(), id, {}, {}, synthetic, version};
    for (qsizetype i = 0; i < readings.size(); ++i) {
        // Verses count from 1 and list indexes from 0, so the first reading belongs to verse 1.
        const int verse = int(i + 1);
        row.readings.insert(verse, readings[i]);
        // A present reading carries text just as an agreeing one does. Absent, unavailable and
        // notExtant verses get a reading but no entry in texts.
        if (readings[i] == R::agrees || readings[i] == R::present)
            row.texts.insert(verse, kSame);
        else if (readings[i] == R::differs)
            row.texts.insert(verse, kOther);
    }
    return row;
}

// The verse count is passed separately and not checked against the rows, so it should equal the
// length of their reading lists.
EditionWitnesses familyComparison(const QString &base, const QList<EditionWitness> &rows, int verses)
{
    EditionWitnesses comparison;
    comparison.bookId = QStringLiteral("john");
    comparison.chapter = 1;
    for (int verse = 1; verse <= verses; ++verse)
        comparison.verses.append(verse);
    comparison.baseEdition = base;
    comparison.witnesses = rows;
    return comparison;
}

// n verses of which the first `differing` differ.
QList<R> differingFirst(int n, int differing)
{
    QList<R> readings(n, R::agrees);
    for (int i = 0; i < differing; ++i)
        readings[i] = R::differs;
    return readings;
}

// Keeps the order of the rows, so the comparisons below also check the order of the placed and
// unplaced lists.
QStringList idsOf(const QList<EditionWitness> &rows)
{
    QStringList ids;
    for (const EditionWitness &row : rows)
        ids.append(row.id);
    return ids;
}

// Returns null when the id has no node. The payload is borrowed from the graph, so the orbit has
// to outlive the pointer.
const EditionFamilyPayload *payloadOf(const EditionFamilyOrbit &orbit, const QString &id)
{
    const OrbitNode *node = orbit.graph.byId(id);
    return node ? orbitPayloadAs<EditionFamilyPayload>(node->payload) : nullptr;
}

} // namespace

class EditionFamilyOrbitTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void profilesGiveTheFamilies_data()
    {
        QTest::addColumn<QString>("edition");
        QTest::addColumn<EditionFamily>("family");
        for (const QString id : {"sblgnt", "srgnt", "nestle1904", "wh", "tisch"})
            QTest::newRow(qPrintable(id)) << id << EditionFamily::critical;
        QTest::newRow("byz") << QStringLiteral("byz") << EditionFamily::byzantine;
        QTest::newRow("tr") << QStringLiteral("tr") << EditionFamily::received;
        for (const QString id : {"wlc", "miqra", "aleppo", "dss"})
            QTest::newRow(qPrintable(id)) << id << EditionFamily::masoretic;
        QTest::newRow("onkelos") << QStringLiteral("onkelos") << EditionFamily::other;
        QTest::newRow("no profile") << QStringLiteral("kjv") << EditionFamily::other;
    }

    void profilesGiveTheFamilies()
    {
        QFETCH(QString, edition);
        QFETCH(EditionFamily, family);
        const std::optional<EditionProfile> profile = editionProfileFor(edition);
        // An edition without a profile, such as kjv, passes an empty tradition and must still come
        // out as other.
        QCOMPARE(editionFamilyOf(profile ? profile->tradition : QString()), family);
    }

    void familiesTakeTheirPaletteColour()
    {
        const QList<quint32> light = editionFamilyPalette(false);
        QCOMPARE(editionFamilyColor(EditionFamily::critical, light), 0xFF2563EBu);
        QCOMPARE(editionFamilyColor(EditionFamily::masoretic, editionFamilyPalette(true)), 0xFF2F9C62u);
        QCOMPARE(editionFamilyColor(EditionFamily::other, light), 0xFF7F8C8Du);
        // With fewer colours than families a colour is still returned: masoretic gets the second
        // of the two.
        QCOMPARE(editionFamilyColor(EditionFamily::masoretic, {1, 2}), 2u);
    }

    void oneEditionWithTextMakesNoMap()
    {
        // Old Testament offline with only the base and a Targum readable.
        const EditionWitnesses comparison = familyComparison(
            QStringLiteral("wlc"),
            {familyRow("wlc", {R::agrees, R::agrees}), familyRow("miqra", {R::unavailable, R::unavailable}),
             familyRow("onkelos", {R::present, R::absent}, false, true),
             familyRow("qere", {R::agrees, R::differs}, true), familyRow("dss", {R::present, R::notExtant}, true)},
            2);
        const EditionFamilyOrbit orbit = buildEditionFamilyOrbit(comparison, editionFamilyPalette(false));
        // One placed edition has nothing to be compared with, so the graph has no nodes and its
        // root id is "none". The placed list still names that edition, so its size need not match
        // the graph.
        QVERIFY(orbit.graph.nodes().isEmpty());
        QCOMPARE(orbit.graph.rootId(), QStringLiteral("none"));
        QCOMPARE(idsOf(orbit.placed), QStringList{QStringLiteral("wlc")});
        // The Targum is a version and dss a synthetic row, so neither is placed, but both have a
        // present verse and are listed. Qere, also synthetic, and miqra, which has no readable
        // verse, appear in neither list.
        QCOMPARE(idsOf(orbit.unplaced), (QStringList{QStringLiteral("onkelos"), QStringLiteral("dss")}));
    }

    void scrollsThatOnlyDifferAreNotListed()
    {
        const EditionWitnesses comparison = familyComparison(
            QStringLiteral("wlc"),
            {familyRow("wlc", {R::agrees}), familyRow("aleppo", {R::agrees}), familyRow("dss", {R::differs}, true),
             familyRow("swete", {R::differs}, false, true)},
            1);
        const EditionFamilyOrbit orbit = buildEditionFamilyOrbit(comparison, editionFamilyPalette(false));
        // Both rows only differ, yet swete, a version, stays listed while dss, a synthetic row, is
        // left out.
        QCOMPARE(idsOf(orbit.unplaced), QStringList{QStringLiteral("swete")});
        // The two nodes are wlc and aleppo.
        QCOMPARE(orbit.graph.nodes().size(), 2);
    }

    void withoutTheBaseTheFirstEditionIsTheCentre()
    {
        const EditionWitnesses comparison = familyComparison(
            QStringLiteral("sblgnt"),
            {familyRow("sblgnt", {R::unavailable, R::unavailable, R::unavailable, R::unavailable}),
             familyRow("srgnt", {R::agrees, R::agrees, R::agrees, R::agrees}),
             familyRow("tr", {R::differs, R::agrees, R::agrees, R::agrees})},
            4);
        const EditionFamilyOrbit orbit = buildEditionFamilyOrbit(comparison, editionFamilyPalette(false));
        // The named base has no readable verse, so srgnt, the first row with text, takes its place
        // at the centre.
        QCOMPARE(orbit.graph.rootId(), QStringLiteral("srgnt"));
        QCOMPARE(orbit.graph.byId(QStringLiteral("srgnt"))->sublabel, QStringLiteral("base"));
        // Counts refer to the centre actually used: tr differs in verse 1 of 4, which leaves 3 in
        // agreement with SRGNT.
        QCOMPARE(orbit.graph.byId(QStringLiteral("tr"))->sublabel, QStringLiteral("3 of 4 with SRGNT"));
        const EditionFamilyPayload *tr = payloadOf(orbit, QStringLiteral("tr"));
        QVERIFY(tr && !tr->isBase);
        // Disagreements are verse numbers, not list indexes.
        QCOMPARE(tr->disagreements, QList<int>{1});
        QCOMPARE(tr->baseLabel, QStringLiteral("SRGNT"));
        QCOMPARE(tr->family, EditionFamily::received);
        QCOMPARE(tr->verseCount, 4);
        QVERIFY(payloadOf(orbit, QStringLiteral("srgnt"))->isBase);
        // The centre sits exactly at the origin, so the length of any other position is its
        // distance from the centre.
        QCOMPARE(orbit.graph.byId(QStringLiteral("srgnt"))->position, Vec3{});
    }

    void twoEditionsReadingAlikeSitAbout155Apart()
    {
        const EditionWitnesses comparison = familyComparison(
            QStringLiteral("sblgnt"), {familyRow("sblgnt", QList<R>(5, R::agrees)), familyRow("wh", QList<R>(5, R::agrees))},
            5);
        const EditionFamilyOrbit orbit = buildEditionFamilyOrbit(comparison, editionFamilyPalette(false));
        const double distance = (orbit.graph.byId(QStringLiteral("wh"))->position - Vec3{}).length();
        // Full agreement still leaves a gap, so editions that read alike do not cover each other.
        // The tolerance of 1.0 allows for small changes in the layout.
        QVERIFY2(std::abs(distance - 155.45) < 1.0, qPrintable(QString::number(distance)));
        const std::optional<OrbitEdge> edge = orbit.graph.edgeBetween(QStringLiteral("sblgnt"), QStringLiteral("wh"));
        QVERIFY(edge);
        QVERIFY(!edge->dashed);
        QCOMPARE(edge->label, QStringLiteral("Agree on 5 of 5 verses"));
        const double depth = orbit.graph.byId(QStringLiteral("wh"))->position.z;
        // Depth is part of the distance measured above. At a depth of -50, a total of 155.45
        // leaves about 147 across the other two axes.
        QVERIFY(depth >= -150.0 && depth <= -50.0);
    }

    void edgesJoinEditionsThatMostlyAgree_data()
    {
        QTest::addColumn<int>("verses");
        QTest::addColumn<int>("differing");
        QTest::addColumn<bool>("edge");
        QTest::addColumn<bool>("dashed");
        // The limit for a solid edge is inclusive: 3 of 10 verses differ, so exactly 70 % agree.
        QTest::newRow("70 % agree: solid") << 10 << 3 << true << false;
        // A hundred verses are needed to land just below the limit, because with ten the next step
        // after 70 % is already 60 %.
        QTest::newRow("69 % agree: dashed") << 100 << 31 << true << true;
        // The limit for having an edge is inclusive too: exactly 40 % differing still draws one,
        // dashed.
        QTest::newRow("40 % differ: an edge") << 10 << 4 << true << true;
        // Without an edge the dashed column is not compared.
        QTest::newRow("over 40 % differ: none") << 10 << 5 << false << false;
    }

    void edgesJoinEditionsThatMostlyAgree()
    {
        QFETCH(int, verses);
        QFETCH(int, differing);
        QFETCH(bool, edge);
        QFETCH(bool, dashed);
        const EditionWitnesses comparison =
            familyComparison(QStringLiteral("sblgnt"),
                             {familyRow("sblgnt", QList<R>(verses, R::agrees)),
                              familyRow("byz", differingFirst(verses, differing))},
                             verses);
        const EditionFamilyOrbit orbit = buildEditionFamilyOrbit(comparison, editionFamilyPalette(false));
        const std::optional<OrbitEdge> found = orbit.graph.edgeBetween(QStringLiteral("sblgnt"), QStringLiteral("byz"));
        QCOMPARE(bool(found), edge);
        if (found)
            QCOMPARE(found->dashed, dashed);
        // The payload lists the differing verses even when no edge is drawn.
        QCOMPARE(payloadOf(orbit, QStringLiteral("byz"))->disagreements.size(), differing);
    }

    void theSameComparisonIsPlacedTheSameWay()
    {
        QList<EditionWitness> rows{familyRow("sblgnt", QList<R>(6, R::agrees))};
        int differing = 0;
        // The counter rises after each row, so srgnt differs in 0 verses, nestle1904 in 1, wh in
        // 2, tisch in 3, byz in 4 and tr in 5.
        for (const QString id : {"srgnt", "nestle1904", "wh", "tisch", "byz", "tr"})
            rows.append(familyRow(id, differingFirst(6, differing++)));
        const EditionWitnesses comparison = familyComparison(QStringLiteral("sblgnt"), rows, 6);
        const EditionFamilyOrbit first = buildEditionFamilyOrbit(comparison, editionFamilyPalette(false));
        // The second run uses the other palette, so equal positions show that the layout is
        // repeatable and does not depend on colours.
        const EditionFamilyOrbit second = buildEditionFamilyOrbit(comparison, editionFamilyPalette(true));
        QCOMPARE(first.graph.nodes().size(), 7);
        for (qsizetype i = 0; i < first.graph.nodes().size(); ++i)
            QCOMPARE(first.graph.nodes()[i].position, second.graph.nodes()[i].position);
        // The nearest of the centre: SR reads alike (0), then N1904 (1) and WH (2).
        const EditionFamilyPayload *centre = payloadOf(first, QStringLiteral("sblgnt"));
        // Six other editions are placed, but the list stops at the three nearest.
        QCOMPARE(centre->nearest.size(), 3);
        QCOMPARE(centre->nearest[0].id, QStringLiteral("srgnt"));
        QCOMPARE(centre->nearest[0].differing, 0);
        QCOMPARE(centre->nearest[2].label, QStringLiteral("WH"));
        // Differing more, further out.
        const auto radius = [&](const char *id) { return first.graph.byId(QString::fromLatin1(id))->position.length(); };
        // Here tr differs in 5 of 6 verses and srgnt in none. Even at that difference tr keeps a
        // node and a position, as the count of 7 shows.
        QVERIFY(radius("tr") > radius("srgnt"));
    }

    void fewerThanFourEditionsHaveShorterNearestLists()
    {
        const EditionWitnesses comparison = familyComparison(
            QStringLiteral("sblgnt"),
            {familyRow("sblgnt", {R::agrees, R::agrees}), familyRow("wh", {R::differs, R::agrees}),
             familyRow("tr", {R::agrees, R::agrees})},
            2);
        const EditionFamilyOrbit orbit = buildEditionFamilyOrbit(comparison, editionFamilyPalette(false));
        const EditionFamilyPayload *wh = payloadOf(orbit, QStringLiteral("wh"));
        // An edition is not its own neighbour, so three editions leave two entries and the list is
        // not padded to three.
        QCOMPARE(wh->nearest.size(), 2);
        // A tie keeps the candidates' order.
        QCOMPARE(wh->nearest[0].id, QStringLiteral("sblgnt"));
        QCOMPARE(wh->nearest[1].id, QStringLiteral("tr"));
        // Only wh departs in verse 1, so it is one verse away from both sblgnt and tr, which makes
        // the tie.
        QCOMPARE(wh->nearest[1].differing, 1);
    }
};

LECTORIO_TEST(EditionFamilyOrbitTest)
#include "edition_family_orbit_test.moc"
