#pragma once

// The family map of one comparison: every edition with full, comparable text
// as an orbit node, the base at the centre, each other edition as far out as
// the verses it reads differently and in its family's sector, joined to the
// editions it mostly agrees with.

#include "constants/edition_profiles.h"
#include "features/insights/application/edition_witnesses.h"
#include "features/topic_orbit/domain/orbit_graph.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace lectorio {

enum class EditionFamily { critical, byzantine, received, masoretic, other };

// The four family colours (ARGB) of a light or dark theme; the verse map's
// units take the same ones.
[[nodiscard]] QList<quint32> editionFamilyPalette(bool dark);

[[nodiscard]] QString editionFamilyLabel(EditionFamily family);
// The direction of the family's sector, in radians.
[[nodiscard]] double editionFamilyAngle(EditionFamily family);

// From a profile's tradition text ("" without a profile).
[[nodiscard]] EditionFamily editionFamilyOf(const QString &tradition);
// `other` is grey in both themes; the rest take their palette entry.
[[nodiscard]] quint32 editionFamilyColor(EditionFamily family, const QList<quint32> &palette);

// Rows with full text that can be compared: not synthetic, not a version,
// with texts and at least one verse that agrees or differs.
[[nodiscard]] QList<EditionWitness> editionFamilyCandidates(const EditionWitnesses &comparison);

struct EditionNearest {
    QString id;
    QString label;
    int differing = 0;
};

struct EditionFamilyPayload {
    EditionWitness witness;
    std::optional<EditionProfile> profile;
    EditionFamily family = EditionFamily::other;
    bool isBase = false;
    QString baseLabel;
    // Verses, in the comparison's order, read differently from the centre.
    QList<int> disagreements;
    // At most three placed editions, closest first.
    QList<EditionNearest> nearest;
    int verseCount = 0;
};

struct EditionFamilyOrbit {
    OrbitGraph graph;
    QList<EditionWitness> placed;
    // Rows that carry the verses but cannot be placed: versions and scrolls.
    QList<EditionWitness> unplaced;
};

[[nodiscard]] EditionFamilyOrbit buildEditionFamilyOrbit(const EditionWitnesses &comparison,
                                                         const QList<quint32> &palette);

// Places the nodes in place: the root at the origin, the others relaxed from
// seeded starting places towards distances that grow with `differing`.
void layoutEditionFamily(OrbitGraph &graph, const std::function<int(const QString &, const QString &)> &differing,
                         const QHash<QString, EditionFamily> &familyOf, int verseCount);

} // namespace lectorio
