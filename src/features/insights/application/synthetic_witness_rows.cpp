/*
 * Builds comparison rows from apparatus units and scroll coverage instead of from an edition's own
 * text. Each row function walks the requested verses and stores a reading for every one, so a row
 * has no gaps; only the scrolls' row also fills in texts, with the names of the scrolls. The last
 * function works on a finished map of readings and returns a changed copy.
 */
#include "features/insights/application/synthetic_witness_rows.h"

#include "features/insights/application/dss_coverage.h"

#include <QStringList>

#include <algorithm>

namespace lectorio {

EditionWitness qereRow(const BookReadings &readings, int chapter, const QList<int> &verses)
{
    EditionWitness row{QStringLiteral("qere"), QStringLiteral("QERE"), QStringLiteral("Masoretic Qere (margin)"),
                       {}, {}, true, false};
    for (const int verse : verses) {
        const QList<VariationUnit> units = readings.unitsFor(chapter, verse);
        // A verse without units counts as agreeing, since any_of over an empty list is false.
        const bool qere = std::any_of(units.cbegin(), units.cend(), [](const VariationUnit &unit) {
            return unit.witnesses.contains(QStringLiteral("Qere"));
        });
        row.readings.insert(verse, qere ? WitnessReading::differs : WitnessReading::agrees);
    }
    return row;
}

EditionWitness dssRow(const DssCoverage &coverage, const BookReadings &readings, const QString &bookId, int chapter,
                      const QList<int> &verses, const QList<int> &dssVerses)
{
    EditionWitness row{QStringLiteral("dss"), QStringLiteral("DSS"), QStringLiteral("Dead Sea Scrolls"),
                       {}, {}, true, false};
    for (const int verse : verses) {
        const QList<DssScroll> scrolls = coverage.scrollsAt(bookId, chapter, verse);
        // A verse no scroll covers gets no text entry, but still gets a reading below.
        if (!scrolls.isEmpty()) {
            QStringList sigla;
            for (const DssScroll &scroll : scrolls)
                sigla.append(scroll.display());
            row.texts.insert(verse, sigla.join(QStringLiteral(" \u00B7 ")));
        }
        const QList<VariationUnit> units = readings.unitsFor(chapter, verse);
        const bool scrollReadsOtherwise = std::any_of(units.cbegin(), units.cend(), [](const VariationUnit &unit) {
            return unit.differsFor(QStringLiteral("Dead Sea ms"));
        });
        const bool manuscript = std::any_of(scrolls.cbegin(), scrolls.cend(),
                                            [](const DssScroll &scroll) { return scroll.isManuscript; });
        // The order matters: a noted verse or a differing unit wins even where the coverage lists
        // no scroll. Otherwise only a scroll flagged as a manuscript makes the verse present. So a
        // verse covered by one unflagged scroll shows its name yet stays notExtant, and becomes
        // differs once dssVerses holds it. The row never claims agreement.
        WitnessReading reading = WitnessReading::notExtant;
        if (dssVerses.contains(verse) || scrollReadsOtherwise)
            reading = WitnessReading::differs;
        else if (manuscript)
            reading = WitnessReading::present;
        row.readings.insert(verse, reading);
    }
    return row;
}

const QList<ApparatusEdition> &apparatusEditions()
{
    // The siglum is what apparatusRow matches against the units, so it must be spelled as they
    // spell it; label and name only go into the row.
    static const QList<ApparatusEdition> editions{
        {QStringLiteral("wh"), QStringLiteral("WH"), QStringLiteral("WH"), QStringLiteral("Westcott–Hort (1881)")},
        {QStringLiteral("treg"), QStringLiteral("Treg"), QStringLiteral("Treg"), QStringLiteral("Tregelles (1857–1879)")},
        {QStringLiteral("niv"), QStringLiteral("NIV"), QStringLiteral("NIV"),
         QStringLiteral("The Greek text behind the NIV (2011)")},
        {QStringLiteral("byz"), QStringLiteral("RP"), QStringLiteral("RP"), QStringLiteral("Robinson–Pierpont (2005)")},
    };
    return editions;
}

EditionWitness apparatusRow(const ApparatusEdition &edition, const BookReadings &readings, int chapter,
                            const QList<int> &verses, const QMap<int, QString> &sblgntTexts, bool sblgntIsBase)
{
    EditionWitness row{edition.id, edition.label, edition.name, {}, {}, true, false};
    for (const int verse : verses) {
        WitnessReading reading = WitnessReading::unavailable;
        // value() gives an empty string for a verse missing from the map, so missing and blank
        // verses are both left unavailable, and their units are not consulted.
        if (!sblgntTexts.value(verse).trimmed().isEmpty()) {
            const QList<VariationUnit> units = readings.unitsFor(chapter, verse);
            const bool differs = std::any_of(units.cbegin(), units.cend(), [&edition](const VariationUnit &unit) {
                return unit.differsFor(edition.siglum);
            });
            reading = differs ? WitnessReading::differs
                              : (sblgntIsBase ? WitnessReading::agrees : WitnessReading::present);
        }
        row.readings.insert(verse, reading);
    }
    return row;
}

// Only verses already in the map can change; a noted verse without an entry is not added. With 1
// agreeing, 2 absent and notes on 1, 2 and 3, the result is 1 differs and 2 absent. Just absent is
// spared: notExtant and unavailable are overwritten too.
QMap<int, WitnessReading> notedAsDiffering(const QMap<int, WitnessReading> &readings, const QList<int> &notedVerses)
{
    QMap<int, WitnessReading> out = readings;
    for (auto it = out.begin(); it != out.end(); ++it)
        if (notedVerses.contains(it.key()) && it.value() != WitnessReading::absent)
            it.value() = WitnessReading::differs;
    return out;
}

} // namespace lectorio
