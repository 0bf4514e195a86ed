/*
 * Builds the graph of one verse's variation units: the verse at the centre, a hub per unit, the
 * unit's readings around it, and the witnesses that carry them. One pass over the units creates
 * hubs and readings and gathers, per witness, the readings it carries and how often it has the
 * base. Verse and witness nodes come after that pass because they need the gathered totals. Edges
 * name nodes by id, and the graph is assembled and laid out only once both lists are complete.
 */
#include "features/insights/application/edition_verse_orbit.h"

#include "features/insights/application/apparatus_witness_profile.h"
#include "features/topic_orbit/application/orbit_layout.h"

#include <QHash>
#include <QRegularExpression>

namespace lectorio {
namespace {

struct VerseReading {
    QString id;
    QString text;
    QStringList witnesses;
    std::optional<QString> english;
    bool isBase = false;
};

// Puts the listed editions first in a fixed order and the rest in the order they were first seen,
// so {"X", "RP", "WH"} becomes {"WH", "RP", "X"}.
QStringList inWitnessOrder(const QStringList &seen)
{
    static const QStringList leading{QStringLiteral("SBL"), QStringLiteral("WH"), QStringLiteral("Treg"),
                                     QStringLiteral("NA28"), QStringLiteral("RP")};
    QStringList ordered;
    for (const QString &siglum : leading)
        if (seen.contains(siglum))
            ordered.append(siglum);
    for (const QString &siglum : seen)
        if (!ordered.contains(siglum))
            ordered.append(siglum);
    return ordered;
}

QString inQuotes(const QString &text) { return QStringLiteral("\u201C") + text + QStringLiteral("\u201D"); }

} // namespace

QString editionPillLabel(const QString &text, int max)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression trailing(QStringLiteral("[\\s,.;:\u2026]+$"), QRegularExpression::UseUnicodePropertiesOption);
    QString single = text.trimmed();
    single.replace(spaces, QStringLiteral(" "));
    if (single.size() <= max)
        return single;
    // Searching back from index max accepts a space right there, since left(cut) then keeps
    // exactly max characters. With max 10, "alpha beta gamma" is cut at 10 and becomes "alpha
    // beta…", the ellipsis coming on top of the limit.
    qsizetype cut = single.lastIndexOf(QLatin1Char(' '), max);
    // Without a space in the second half of the limit, the word is cut instead, so that one long
    // word does not shrink the label to almost nothing.
    if (cut < 0 || cut < max / 2)
        cut = max;
    QString kept = single.left(cut);
    // Removes punctuation left at the cut, including an ellipsis already in the text, so that the
    // one added next is not doubled.
    kept.remove(trailing);
    return kept + QStringLiteral("\u2026");
}

QString editionReadingDisplay(const QString &reading)
{
    // Only a lone dash counts as an omission; a dash inside a longer reading is shown as it is.
    if (reading == QStringLiteral("\u2013") || reading == QStringLiteral("-"))
        return QStringLiteral("omitted");
    if (reading.startsWith(QLatin1Char('+')))
        return QStringLiteral("adds ") + reading.mid(1).trimmed();
    return reading.isEmpty() ? QStringLiteral("reads differently") : reading;
}

OrbitGraph buildEditionVerseOrbit(const EditionVerseOrbitInput &input)
{
    const int unitCount = int(input.units.size());
    QList<OrbitNode> nodes;
    QList<OrbitEdge> edges;
    QStringList seenSigla;
    QHash<QString, QStringList> readingsOf;
    QHash<QString, int> baseCounts;

    for (int i = 0; i < unitCount; ++i) {
        const VariationUnit &unit = input.units[i];
        // Colours repeat when there are more units than palette entries: with 3 colours, unit 4
        // takes entry 1. The empty check also keeps the modulo from dividing by zero.
        const std::optional<quint32> colour =
            input.unitPalette.isEmpty() ? std::nullopt : std::optional<quint32>(input.unitPalette[i % input.unitPalette.size()]);
        const QString hubId = QStringLiteral("u") + QString::number(i);
        const std::optional<UnitEnglish> english = input.english ? input.english->unit(i) : std::nullopt;

        QList<VerseReading> readings;
        // The base is r0 and comes first, so alternative j gets the id r(j + 1): the second
        // alternative of the first unit is "u0r2".
        readings.append({hubId + QStringLiteral("r0"), unit.base,
                         input.sblBase ? QStringList{QStringLiteral("SBL")} + unit.witnesses : unit.witnesses,
                         english ? english->gloss : std::nullopt, true});
        for (qsizetype j = 0; j < unit.alternatives.size(); ++j) {
            const AltReading &alternative = unit.alternatives[j];
            // The reading's own gloss wins; the worked-out one is used only where that is absent
            // and the English data reaches this index.
            std::optional<QString> gloss = alternative.gloss;
            if (!gloss && english && j < english->alternatives.size())
                gloss = english->alternatives[j].gloss;
            readings.append({hubId + QStringLiteral("r") + QString::number(j + 1), alternative.text, alternative.witnesses,
                             gloss, false});
        }
        // Collected before the hub is made, because the hub's payload lists its readings by id
        // while their nodes are added later.
        QStringList readingIds;
        for (const VerseReading &reading : readings)
            readingIds.append(reading.id);

        const int readingCount = int(readings.size());
        OrbitNode hub;
        hub.id = hubId;
        hub.kind = OrbitNodeKind::dimension;
        hub.label = editionPillLabel(unit.base);
        hub.sublabel = english ? english->shortLabel(readingCount)
                               : QString::number(readingCount) + QStringLiteral(" readings");
        hub.color = colour;
        hub.payload = makeOrbitPayload(EditionUnitPayload{
            i, unit, readingIds,
            english ? std::optional<QString>(english->verdict(input.baseLabel, input.sblBase, unit)) : std::nullopt});
        nodes.append(hub);
        // Refers to the verse node before it exists; it is added under the id "v" after the loop.
        edges.append({QStringLiteral("v"), hubId, false,
                      QStringLiteral("Variation unit ") + QString::number(i + 1) + QStringLiteral(" of ")
                          + QString::number(unitCount)});

        for (const VerseReading &reading : readings) {
            OrbitNode node;
            node.id = reading.id;
            node.kind = OrbitNodeKind::phrase;
            node.label = editionPillLabel(editionReadingDisplay(reading.text));
            if (reading.english)
                node.sublabel = editionPillLabel(inQuotes(*reading.english), 24);
            else
                node.sublabel = reading.isBase ? input.baseLabel + QStringLiteral(" reading") : QStringLiteral("alternative");
            // Readings take their hub's colour, so a unit and its readings look alike, while the
            // witnesses, which can belong to several units, share one colour of their own.
            node.color = colour;
            node.payload = makeOrbitPayload(
                EditionReadingPayload{i, reading.text, unit.base, reading.isBase, reading.witnesses, reading.english});
            nodes.append(node);
            edges.append({hubId, reading.id, false,
                          QStringLiteral("\u201C") + editionPillLabel(editionReadingDisplay(reading.text), 40)
                              + QStringLiteral("\u201D is carried by ") + reading.witnesses.join(QStringLiteral(", "))});
            for (const QString &siglum : reading.witnesses) {
                if (!seenSigla.contains(siglum))
                    seenSigla.append(siglum);
                // These two maps run across all units. A witness that carries the base in 2 of 3
                // units ends with a base count of 2, which its payload sets against the unit
                // count.
                readingsOf[siglum].append(reading.id);
                if (reading.isBase)
                    ++baseCounts[siglum];
            }
        }
    }

    const QStringList sigla = inWitnessOrder(seenSigla);
    OrbitNode verseNode;
    verseNode.id = QStringLiteral("v");
    verseNode.kind = OrbitNodeKind::passage;
    verseNode.label = input.reference;
    verseNode.sublabel = input.baseLabel + QStringLiteral(" text");
    verseNode.payload =
        makeOrbitPayload(EditionVersePayload{input.reference, input.verseText, input.baseLabel, unitCount, sigla});
    // Built last, since it lists the ordered sigla, yet placed first in the node list.
    nodes.prepend(verseNode);

    for (const QString &siglum : sigla) {
        OrbitNode node;
        node.id = QStringLiteral("w:") + siglum;
        node.kind = OrbitNodeKind::reference;
        node.label = siglum;
        const std::optional<ApparatusWitnessProfile> profile = apparatusWitnessProfile(siglum);
        node.sublabel = profile ? profile->date : QStringLiteral("witness");
        node.color = input.witnessColor;
        node.payload = makeOrbitPayload(
            EditionWitnessPayload{siglum, readingsOf.value(siglum), baseCounts.value(siglum, 0), unitCount});
        nodes.append(node);
        // One edge per reading carried, so a witness present in three units is linked to three
        // readings.
        for (const QString &readingId : readingsOf.value(siglum))
            edges.append({readingId, node.id, false, siglum + QStringLiteral(" reads this here")});
    }

    OrbitGraph graph(edges, nodes, QStringLiteral("v"));
    // The seed depends only on the reference, chapter and verse, so a change of glosses, colours
    // or translation text leaves it the same.
    layoutOrbitGraph(graph,
                     stableSeed(input.reference + QLatin1Char('|') + QString::number(input.chapter) + QLatin1Char(':')
                                + QString::number(input.verse)),
                     {0.0, 230.0, 330.0, 420.0});
    return graph;
}

} // namespace lectorio
