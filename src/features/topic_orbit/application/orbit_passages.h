#pragma once

// Verse references as passage nodes of the topic and verse orbits, the pick
// that spreads a few of them over chapters, and their letter nodes.

#include "features/topic_orbit/domain/orbit_graph.h"
#include "features/topic_orbit/domain/orbit_payload.h"
#include "models/topics/topic_scripture.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

// What the verse orbit loader gives: the laid-out graph and the counts its
// root card reports.
struct VerseOrbitResult {
    OrbitGraphPtr graph;
    int topicCount = 0;  // topics the verse's sources gave
    int letterCount = 0; // letters citing the verse
};

// A passage candidate: the reference, its reason line, and whether its link is dashed.
struct OrbitPassageCandidate {
    TopicVerseRef ref;
    QString note;
    bool dashed = false;
};

// "john|3|16".
[[nodiscard]] QString verseKey(const QString &bookId, int chapter, int verse);
// "1 Cor 13:4".
[[nodiscard]] QString passageLabel(const TopicVerseRef &ref);
// A passage node; a note "Cited by 3 authors" shortens to the sublabel "Cited by 3".
[[nodiscard]] OrbitNode orbitPassageNode(const QString &id, const TopicVerseRef &ref, const QString &note);
// A letter node: the short author over the year ("Letter" without one).
[[nodiscard]] OrbitNode orbitLetterNode(const QString &id, const OrbitLetterPayload &payload);
// At most `limit`, one per chapter first, then up to two per chapter; never
// the verse of `excludeKey`.
[[nodiscard]] QList<OrbitPassageCandidate> pickSpreadPassages(const QList<OrbitPassageCandidate> &candidates,
                                                              int limit,
                                                              const std::optional<QString> &excludeKey = std::nullopt);

} // namespace lectorio
