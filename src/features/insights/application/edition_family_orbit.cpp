/*
 * Builds a graph that shows how closely the editions of one comparison agree, and lays it out in
 * space. Rows are split into those that can be placed and those only listed; the placed ones
 * become nodes and edges from pairwise lists of differing verses. One FamilyDisagreements object
 * serves the nearest lists, the edges and the layout, so each pair's tokens are compared once. The
 * layout runs last, because it reads the nodes and root from the finished graph and writes
 * positions back by node index. Its random numbers start from a fixed state, so the same input
 * gives the same map.
 */
#include "features/insights/application/edition_family_orbit.h"

#include "features/insights/application/reading_classification.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace lectorio {
namespace {

constexpr quint32 kOtherFamilyColor = 0xFF7F8C8D;
// The layout runs exactly this many passes; it does not test whether the nodes have settled.
constexpr int kFamilyLayoutPasses = 420;

bool readsComparably(const EditionWitness &row)
{
    return std::any_of(row.readings.cbegin(), row.readings.cend(),
                       [](WitnessReading r) { return r == WitnessReading::agrees || r == WitnessReading::differs; });
}

// A version also counts when it differs, since it can never be placed; any other row needs a verse
// that is present or not extant.
bool attestsTheVerses(const EditionWitness &row)
{
    return std::any_of(row.readings.cbegin(), row.readings.cend(), [&](WitnessReading r) {
        return r == WitnessReading::present || r == WitnessReading::notExtant
               || (row.isVersion && r == WitnessReading::differs);
    });
}

// The one test that splits the rows: buildEditionFamilyOrbit uses it for the placed list and its
// negation for the unplaced one, so no row lands in both.
bool isFamilyCandidate(const EditionWitness &row)
{
    return !row.isSynthetic && !row.isVersion && !row.texts.isEmpty() && readsComparably(row);
}

// The verses two editions read differently, each pair worked out once per build.
class FamilyDisagreements final {
public:
    explicit FamilyDisagreements(const EditionWitnesses &comparison) : _comparison(comparison) {}

    QList<int> between(const EditionWitness &a, const EditionWitness &b)
    {
        // Putting the smaller id first makes the key the same both ways round: asking for ("b",
        // "a") or ("a", "b") looks up "a|b".
        const QString key = a.id < b.id ? a.id + QLatin1Char('|') + b.id : b.id + QLatin1Char('|') + a.id;
        auto found = _lists.constFind(key);
        if (found == _lists.constEnd()) {
            QList<int> verses;
            // Walking the comparison's own list keeps the result in its verse order, which the
            // payload's disagreements rely on.
            for (const int verse : _comparison.verses)
                if (!tokensAgree(tokensOf(a, verse), tokensOf(b, verse)))
                    verses.append(verse);
            found = _lists.insert(key, verses);
        }
        return *found;
    }

private:
    // By value: a second lookup may grow the table and move what a reference would point at.
    QStringList tokensOf(const EditionWitness &row, int verse)
    {
        const QString key = row.id + QLatin1Char('|') + QString::number(verse);
        auto found = _tokens.constFind(key);
        if (found == _tokens.constEnd())
            found = _tokens.insert(key, agreementTokens(row.texts.value(verse)));
        return *found;
    }

    // Held by reference, so the comparison must outlive this object.
    const EditionWitnesses &_comparison;
    QHash<QString, QList<int>> _lists;
    QHash<QString, QStringList> _tokens;
};

// The minimal standard generator from state 7: s = s · 16807 mod (2³¹ − 1).
class FamilyRandom final {
public:
    double next()
    {
        // The state stays below 2³¹, so the product stays below 2⁴⁶ and fits in 64 bits. The
        // modulus is prime and the start is not zero, so the state never reaches zero. The first
        // draw gives 7 · 16807 = 117649, or about 0.000055.
        _state = _state * 16807 % 2147483647;
        return double(_state) / 2147483647.0;
    }

private:
    qint64 _state = 7;
};

QString familyAgreementText(int agreeing, int verseCount)
{
    return QString::number(agreeing) + QStringLiteral(" of ") + QString::number(verseCount);
}

} // namespace

// The order matches the first four EditionFamily values, because editionFamilyColor uses the enum
// value as the index.
QList<quint32> editionFamilyPalette(bool dark)
{
    if (dark)
        return {0xFF3F7FDF, 0xFFC4852A, 0xFF9B60D8, 0xFF2F9C62};
    return {0xFF2563EB, 0xFFB45309, 0xFF7E22CE, 0xFF15803D};
}

QString editionFamilyLabel(EditionFamily family)
{
    switch (family) {
    case EditionFamily::critical:
        return QStringLiteral("Critical editions");
    case EditionFamily::byzantine:
        return QStringLiteral("Byzantine text");
    case EditionFamily::received:
        return QStringLiteral("Received Text");
    case EditionFamily::masoretic:
        return QStringLiteral("Masoretic editions");
    case EditionFamily::other:
        break;
    }
    return QStringLiteral("Other witnesses");
}

double editionFamilyAngle(EditionFamily family)
{
    switch (family) {
    case EditionFamily::critical:
        return 0.35;
    case EditionFamily::byzantine:
        return 2.4;
    case EditionFamily::received:
        return 4.3;
    case EditionFamily::masoretic:
        return 1.4;
    case EditionFamily::other:
        break;
    }
    return 3.4;
}

EditionFamily editionFamilyOf(const QString &tradition)
{
    // The first match wins, so a tradition naming both "Byzantine" and "critical" is byzantine.
    // Lowering the text first makes the tests ignore case.
    const QString lowered = tradition.toLower();
    if (lowered.contains(QLatin1String("byzantine")))
        return EditionFamily::byzantine;
    if (lowered.contains(QLatin1String("received")))
        return EditionFamily::received;
    if (lowered.contains(QLatin1String("masoretic")))
        return EditionFamily::masoretic;
    if (lowered.contains(QLatin1String("critical")) || lowered.contains(QLatin1String("alexandrian"))
        || lowered.contains(QLatin1String("statistical")))
        return EditionFamily::critical;
    return EditionFamily::other;
}

quint32 editionFamilyColor(EditionFamily family, const QList<quint32> &palette)
{
    // The empty test also keeps the remainder below from dividing by zero.
    if (family == EditionFamily::other || palette.isEmpty())
        return kOtherFamilyColor;
    // A palette shorter than four wraps round: with two colours, received (2) takes entry 0.
    // Reordering the enum would change the colours.
    return palette[int(family) % palette.size()];
}

QList<EditionWitness> editionFamilyCandidates(const EditionWitnesses &comparison)
{
    QList<EditionWitness> candidates;
    for (const EditionWitness &row : comparison.witnesses)
        if (isFamilyCandidate(row))
            candidates.append(row);
    return candidates;
}

EditionFamilyOrbit buildEditionFamilyOrbit(const EditionWitnesses &comparison, const QList<quint32> &palette)
{
    const QList<EditionWitness> placed = editionFamilyCandidates(comparison);
    QList<EditionWitness> unplaced;
    for (const EditionWitness &row : comparison.witnesses)
        if (!isFamilyCandidate(row) && attestsTheVerses(row))
            unplaced.append(row);
    // With fewer than two editions there is nothing to measure, so the graph is empty, but both
    // lists are still handed back for the caller to show.
    if (placed.size() < 2)
        return {OrbitGraph({}, {}, QStringLiteral("none")), placed, unplaced};

    const auto base = std::find_if(placed.cbegin(), placed.cend(),
                                   [&](const EditionWitness &row) { return row.id == comparison.baseEdition; });
    // Where the base edition is not among the placed rows, the first placed row becomes the
    // centre, and every label and distance "from the base" then refers to it.
    const EditionWitness &centre = base != placed.cend() ? *base : placed.first();
    const int verseCount = int(comparison.verses.size());
    FamilyDisagreements disagreements(comparison);

    QList<OrbitNode> nodes;
    QHash<QString, EditionFamily> families;
    for (const EditionWitness &candidate : placed) {
        const std::optional<EditionProfile> profile = editionProfileFor(candidate.id);
        const EditionFamily family = editionFamilyOf(profile ? profile->tradition : QString());
        families.insert(candidate.id, family);
        const bool isCentre = candidate.id == centre.id;
        const QList<int> differing = isCentre ? QList<int>() : disagreements.between(centre, candidate);

        QList<EditionNearest> nearest;
        for (const EditionWitness &other : placed)
            if (other.id != candidate.id)
                nearest.append({other.id, other.label, int(disagreements.between(candidate, other).size())});
        // The stable sort leaves equally close editions in row order, so the cut to three is
        // predictable. This loop also asks for every pair, which fills the store the edges and the
        // layout read later.
        std::stable_sort(nearest.begin(), nearest.end(),
                         [](const EditionNearest &a, const EditionNearest &b) { return a.differing < b.differing; });
        nearest = nearest.mid(0, 3);

        OrbitNode node;
        node.id = candidate.id;
        node.kind = OrbitNodeKind::reference;
        node.label = candidate.label;
        node.sublabel = isCentre ? QStringLiteral("base")
                                 : familyAgreementText(verseCount - int(differing.size()), verseCount)
                                       + QStringLiteral(" with ") + centre.label;
        node.color = editionFamilyColor(family, palette);
        node.payload = makeOrbitPayload(EditionFamilyPayload{candidate, profile, family, isCentre, centre.label, differing,
                                                             nearest, verseCount});
        nodes.append(std::move(node));
    }

    QList<OrbitEdge> edges;
    for (qsizetype i = 0; i < placed.size(); ++i) {
        for (qsizetype j = i + 1; j < placed.size(); ++j) {
            const int differing = int(disagreements.between(placed[i], placed[j]).size());
            // Editions that differ in more than 40% of the verses are not joined: of 10 verses, 4
            // differing still gives an edge and 5 does not.
            if (differing > 0.4 * verseCount)
                continue;
            const int agreeing = verseCount - differing;
            // An edge is dashed below 70% agreement: of 10 verses, 3 differing is solid and 4 is
            // dashed. The count test avoids dividing by zero.
            const bool dashed = verseCount > 0 && double(agreeing) / double(verseCount) < 0.7;
            edges.append({placed[i].id, placed[j].id, dashed,
                          QStringLiteral("Agree on ") + familyAgreementText(agreeing, verseCount) + QStringLiteral(" verses")});
        }
    }

    EditionFamilyOrbit orbit{OrbitGraph(edges, nodes, centre.id), placed, unplaced};
    QHash<QString, const EditionWitness *> byId;
    // The map keeps pointers into orbit.placed, so that list must not change until the layout
    // below has returned.
    for (const EditionWitness &row : orbit.placed)
        byId.insert(row.id, &row);
    layoutEditionFamily(
        orbit.graph,
        [&](const QString &a, const QString &b) { return int(disagreements.between(*byId.value(a), *byId.value(b)).size()); },
        families, verseCount);
    return orbit;
}

// Works as a set of springs: each pair has a wanted distance, and repeated passes nudge both ends
// towards it. The family only sets the starting direction; afterwards the distances alone move the
// nodes.
void layoutEditionFamily(OrbitGraph &graph, const std::function<int(const QString &, const QString &)> &differing,
                         const QHash<QString, EditionFamily> &familyOf, int verseCount)
{
    // At least 1, so an empty comparison does not divide by zero.
    const double m = std::max(verseCount, 1);
    const QList<OrbitNode> &nodes = graph.nodes();
    const qsizetype count = nodes.size();
    const QString &rootId = graph.rootId();
    // Runs from 130 for identical editions to 390 where every verse differs; 10 of 20 verses gives
    // 260.
    const auto target = [&](const QString &a, const QString &b) { return 260.0 * differing(a, b) / m + 130.0; };

    std::vector<Vec3> positions(static_cast<std::size_t>(count));
    FamilyRandom random;
    for (qsizetype i = 0; i < count; ++i) {
        // The root keeps its initial position and uses up no random numbers.
        if (nodes[i].id == rootId)
            continue;
        // Two separate statements fix the order of the draws: the first always goes to the angle,
        // the second to the depth.
        const double u1 = random.next();
        const double u2 = random.next();
        // The draw spreads a family's nodes up to 0.55 radians to either side of its direction, so
        // its members do not start on one line.
        const double theta = editionFamilyAngle(familyOf.value(nodes[i].id, EditionFamily::other)) + (u1 - 0.5) * 1.1;
        const double r = target(rootId, nodes[i].id);
        // The depth starts between -130 and -70, inside the -150 to -50 band that each pass
        // enforces.
        positions[std::size_t(i)] = {r * std::cos(theta), r * std::sin(theta), (u2 * 0.6 + 0.2) * 100.0 - 150.0};
    }

    // The spring targets never change: worked out once, not every pass.
    std::vector<double> targets(static_cast<std::size_t>(count * count));
    // Only entries with j below k are filled, so a reader must keep the pair in that order.
    for (qsizetype j = 0; j < count; ++j)
        for (qsizetype k = j + 1; k < count; ++k)
            targets[std::size_t(j * count + k)] = target(nodes[j].id, nodes[k].id);

    std::vector<Vec3> displacement(static_cast<std::size_t>(count));
    for (int pass = 0; pass < kFamilyLayoutPasses; ++pass) {
        // Moves are summed over all pairs before any node shifts, so every pair in a pass sees the
        // same positions.
        std::fill(displacement.begin(), displacement.end(), Vec3{});
        for (qsizetype j = 0; j < count; ++j) {
            for (qsizetype k = j + 1; k < count; ++k) {
                const Vec3 delta = positions[std::size_t(k)] - positions[std::size_t(j)];
                double e = delta.length();
                // Two nodes on the same spot would divide by zero. Their delta is zero too, so
                // they exert no push on each other in this pass.
                if (e == 0.0)
                    e = 1.0;
                // Positive f draws the pair together, negative drives it apart. At distance 300
                // with a target of 200, f is 100 · 0.03 / 300 = 0.01, so each end is moved 3 units
                // before damping.
                double f = (e - targets[std::size_t(j * count + k)]) * 0.03 / e;
                // An extra push below 165 keeps nodes from crowding, even where the target is
                // nearer. At distance 100 it takes 65 · 0.08 / 100 = 0.052 off f.
                if (e < 165.0)
                    f -= (165.0 - e) * 0.08 / e;
                displacement[std::size_t(j)] = displacement[std::size_t(j)] + delta * f;
                displacement[std::size_t(k)] = displacement[std::size_t(k)] - delta * f;
            }
        }
        for (qsizetype i = 0; i < count; ++i) {
            // The root gathers displacement like the rest but never applies it, so the map stays
            // anchored there.
            if (nodes[i].id == rootId)
                continue;
            Vec3 &at = positions[std::size_t(i)];
            const Vec3 &move = displacement[std::size_t(i)];
            at.x += 0.9 * move.x;
            at.y += 0.9 * move.y;
            at.z = std::clamp(at.z + 0.9 * move.z, -150.0, -50.0);
        }
    }
    for (qsizetype i = 0; i < count; ++i)
        graph.setPosition(i, positions[std::size_t(i)]);
}

} // namespace lectorio
