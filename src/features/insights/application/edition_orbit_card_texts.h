#pragma once

// The sentences of the family and witness maps' node cards and the line
// under the family map, worked out from the node payloads.

#include "features/insights/application/edition_family_orbit.h"
#include "features/insights/application/edition_verse_orbit.h"

#include <QList>
#include <QString>

namespace lectorio {

// "DSS carries the verses in another language or as scrolls, so it is not placed."
[[nodiscard]] QString editionUnplacedLine(const QList<EditionWitness> &unplaced);
// The centre's base sentence, else "Reads with <base> in <n> of <m> verses" and its departures.
[[nodiscard]] QString editionFamilySentence(const EditionFamilyPayload &payload, int chapter);
// The profile's date and editors, the empty ones left out.
[[nodiscard]] QString editionProfileMeta(const EditionProfile &profile);
// "SR · identical", "WH · 1 apart".
[[nodiscard]] QString editionNearestLabel(const EditionNearest &nearest);
// "<n> variation unit[s] · witnesses <sigla>. Tap a hub for its readings."
[[nodiscard]] QString editionVerseMeta(const EditionVersePayload &payload);
// What the reading does to the base, and its English when it has one.
[[nodiscard]] QString editionReadingSentence(const EditionReadingPayload &payload);
// "Here it reads with the base in <n> of <m> unit[s]."
[[nodiscard]] QString editionWitnessSentence(const EditionWitnessPayload &payload);

} // namespace lectorio
