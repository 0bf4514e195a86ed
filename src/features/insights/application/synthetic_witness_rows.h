#pragma once

// The two rows of an Old Testament comparison that no edition text supplies
// (the Masoretic Qere and the Dead Sea Scrolls), and the rule that turns
// verses the translators' notes name into differing readings.

#include "features/insights/application/edition_witnesses.h"

#include <QList>
#include <QMap>

namespace lectorio {

struct DssCoverage;

// differs where a unit of the verse has "Qere" among its base witnesses.
[[nodiscard]] EditionWitness qereRow(const BookReadings &readings, int chapter, const QList<int> &verses);

// dssVerses: the verses the translators' notes name for the scrolls against
// the Masoretic Text.
[[nodiscard]] EditionWitness dssRow(const DssCoverage &coverage, const BookReadings &readings, const QString &bookId,
                                    int chapter, const QList<int> &verses, const QList<int> &dssVerses);

// A noted verse becomes differs unless the witness lacks it.
[[nodiscard]] QMap<int, WitnessReading> notedAsDiffering(const QMap<int, WitnessReading> &readings,
                                                         const QList<int> &notedVerses);

} // namespace lectorio
