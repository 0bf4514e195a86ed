#pragma once

// The rows of a comparison that no edition text supplies (the Masoretic Qere,
// the Dead Sea Scrolls, and the New Testament editions known only from the
// SBLGNT's apparatus), and the rule that turns verses the translators' notes
// name into differing readings.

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

// An edition the SBLGNT's apparatus names by its siglum.
struct ApparatusEdition {
    QString id;
    QString siglum;
    QString label;
    QString name;
};

// WH, Treg, NIV and RP, in the apparatus's order.
[[nodiscard]] const QList<ApparatusEdition> &apparatusEditions();

// The edition as the apparatus gives it: it differs where a unit of the verse
// lists it among the alternatives, and otherwise reads with the SBLGNT (so it
// agrees when the SBLGNT is the base, and only has the verse when it is not).
// A verse the SBLGNT text lacks is not to be had.
[[nodiscard]] EditionWitness apparatusRow(const ApparatusEdition &edition, const BookReadings &readings, int chapter,
                                          const QList<int> &verses, const QMap<int, QString> &sblgntTexts,
                                          bool sblgntIsBase);

// A noted verse becomes differs unless the witness lacks it.
[[nodiscard]] QMap<int, WitnessReading> notedAsDiffering(const QMap<int, WitnessReading> &readings,
                                                         const QList<int> &notedVerses);

} // namespace lectorio
