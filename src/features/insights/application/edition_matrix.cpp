/*
 * Derives the rows, verse lists and sentences of an edition comparison from its witnesses'
 * readings. The functions keep no state and do not call one another; a caller combines them, for
 * instance by passing the size of the contested list to the summary. Most rest on whether some or
 * all of a row's readings have a certain value, so a row with no readings at all matters: it is
 * left out of the available rows and, unless synthetic, named as unread.
 */
#include "features/insights/application/edition_matrix.h"

#include <QSet>

#include <algorithm>

namespace lectorio {

QList<EditionWitness> editionAvailableRows(const EditionWitnesses &comparison)
{
    QList<EditionWitness> rows;
    // A row with an empty reading list fails this test and is dropped. Absent or not extant verses
    // are still readings, so they keep a row in.
    for (const EditionWitness &row : comparison.witnesses)
        if (std::any_of(row.readings.cbegin(), row.readings.cend(),
                        [](WitnessReading reading) { return reading != WitnessReading::unavailable; }))
            rows.push_back(row);
    return rows;
}

QString editionUnreadLine(const EditionWitnesses &comparison)
{
    QStringList names;
    // The opposite test to editionAvailableRows, so a row that is not synthetic is either shown
    // there or named here. An empty reading list passes.
    for (const EditionWitness &row : comparison.witnesses)
        if (!row.isSynthetic && std::all_of(row.readings.cbegin(), row.readings.cend(), [](WitnessReading reading) {
                return reading == WitnessReading::unavailable;
            }))
            names.push_back(row.name.isEmpty() ? row.label : row.name);
    if (names.isEmpty())
        return {};
    return QStringLiteral("Could not be read here \u2014 ") + names.join(QStringLiteral(", ")) + QLatin1Char('.');
}

QList<int> editionContestedVerses(const EditionWitnesses &comparison)
{
    QList<int> contested;
    for (int verse : comparison.verses) {
        // One row that differs or lacks the verse is enough, and the verse is listed once however
        // many do.
        const bool varies = std::any_of(comparison.witnesses.cbegin(), comparison.witnesses.cend(),
                                        [verse](const EditionWitness &row) {
                                            const WitnessReading reading = row.readingAt(verse);
                                            return reading == WitnessReading::differs
                                                   || reading == WitnessReading::absent;
                                        });
        // The apparatus is asked only when no row varies, so a verse can be contested although all
        // the rows agree on it.
        if (varies || !comparison.readings.unitsFor(comparison.chapter, verse).isEmpty())
            contested.push_back(verse);
    }
    return contested;
}

QString editionBaseLabel(const EditionWitnesses &comparison)
{
    for (const EditionWitness &row : comparison.witnesses)
        if (row.id == comparison.baseEdition)
            return row.label;
    return {};
}

QStringList editionPresentWitnessKinds(const QList<EditionWitness> &rows)
{
    // True when a row with one of these ids has the verse merely present at least once; a row
    // whose readings are all of other kinds does not count.
    auto hasPresent = [&rows](std::initializer_list<QLatin1String> ids) {
        return std::any_of(rows.cbegin(), rows.cend(), [ids](const EditionWitness &row) {
            return std::find(ids.begin(), ids.end(), row.id) != ids.end()
                   && std::find(row.readings.cbegin(), row.readings.cend(), WitnessReading::present)
                          != row.readings.cend();
        });
    };
    QStringList kinds;
    if (hasPresent({QLatin1String("onkelos"), QLatin1String("targum-jonathan")}))
        kinds.push_back(QStringLiteral("Aramaic"));
    if (hasPresent({QLatin1String("swete")}))
        kinds.push_back(QStringLiteral("Greek"));
    if (hasPresent({QLatin1String("dss")}))
        kinds.push_back(QStringLiteral("a scroll"));
    // Catches present readings in rows outside the four ids above. A new id given its own kind
    // must be excluded here too, or it would also add this phrase.
    const bool unmatched = std::any_of(rows.cbegin(), rows.cend(), [](const EditionWitness &row) {
        return row.id != QLatin1String("onkelos") && row.id != QLatin1String("targum-jonathan")
               && row.id != QLatin1String("swete") && row.id != QLatin1String("dss")
               && std::find(row.readings.cbegin(), row.readings.cend(), WitnessReading::present) != row.readings.cend();
    });
    if (unmatched)
        kinds.push_back(QStringLiteral("the base text is not to be had"));
    return kinds;
}

QString editionMatrixSummary(int contested, int verses, int shown)
{
    QString line = QString::number(contested) + QStringLiteral(" of ") + QString::number(verses)
                   + QStringLiteral(" verses read differently, or are lacking, in at least one edition");
    // The tail appears only when verses were held back: 12 contested with 8 shown adds "first 8
    // shown", while 12 with 12 shown adds nothing.
    if (shown < contested)
        line += QStringLiteral(" · first ") + QString::number(shown) + QStringLiteral(" shown");
    return line + QLatin1Char('.');
}

QString editionAlikeLine(int rows, int verses)
{
    const QString these = verses == 1 ? QStringLiteral("this verse")
                                      : QStringLiteral("these ") + QString::number(verses) + QStringLiteral(" verses");
    // One edition has nothing to be alike with.
    if (rows == 1)
        return QStringLiteral("Only 1 edition could be read here, so there is nothing to compare ") + these
               + QStringLiteral(" with.");
    return QStringLiteral("All ") + QString::number(rows) + QStringLiteral(" editions read ") + these
           + QStringLiteral(" alike.");
}

// Expects a row whose text for a verse is a list of scroll names parted by " · ". It collects the
// names over all the verses and separately counts the verses whose reading says they are
// preserved.
EditionScrollsText editionScrollsText(const EditionWitness &scrolls, const QList<int> &verses)
{
    QSet<QString> seen;
    QStringList names;
    int preserved = 0;
    for (int verse : verses) {
        // Splitting an empty text still gives one empty piece, which the test below drops, so
        // verses without scrolls add no name. Two verses with "A · B" and "A" give the names A and
        // B.
        for (const QString &piece : scrolls.texts.value(verse).split(QStringLiteral(" · "))) {
            const QString name = piece.trimmed();
            if (!name.isEmpty() && !seen.contains(name)) {
                seen.insert(name);
                names.push_back(name);
            }
        }
        const WitnessReading reading = scrolls.readingAt(verse);
        // A scroll that differs still preserves the verse, so both readings count.
        if (reading == WitnessReading::present || reading == WitnessReading::differs)
            ++preserved;
    }
    const bool single = verses.size() == 1;
    // The lack of names decides this sentence, not the preserved count.
    if (names.isEmpty())
        return {single ? QStringLiteral("No Dead Sea scroll preserves this verse.")
                       : QStringLiteral("No Dead Sea scroll preserves these verses."),
                {}};
    // Sorted by code unit once all verses are read, so the order does not depend on which verse
    // named a scroll first.
    std::sort(names.begin(), names.end());
    // One verse needs no count, so its lead runs straight on into the names.
    const QString lead = single ? QStringLiteral("Preserved in ")
                                : QStringLiteral("Scrolls preserve ") + QString::number(preserved)
                                      + QStringLiteral(" of ") + QString::number(verses.size())
                                      + QStringLiteral(" verses here: ");
    return {lead, names.join(QStringLiteral(" · "))};
}

} // namespace lectorio
