#pragma once

// What the Editions card derives from one comparison: the rows it can show,
// the verses some edition reads differently, and its sentences.

#include "features/insights/application/edition_witnesses.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lectorio {

inline constexpr int kEditionMatrixColumns = 8;

// Rows with at least one reading other than unavailable, in row order.
[[nodiscard]] QList<EditionWitness> editionAvailableRows(const EditionWitnesses &comparison);
// "Could not be read here — Aleppo Codex, Targum Onkelos.": the editions asked for that gave no
// verse (the server lacks them, or could not be reached); "" when every one was read.
[[nodiscard]] QString editionUnreadLine(const EditionWitnesses &comparison);
// Verses some row (readable or not) reads as differing or lacking, or where
// the apparatus holds a variation unit, in the comparison's order.
[[nodiscard]] QList<int> editionContestedVerses(const EditionWitnesses &comparison);
// The label of the row carrying the base edition, "" when none does.
[[nodiscard]] QString editionBaseLabel(const EditionWitnesses &comparison);
// "Aramaic", "Greek", "a scroll": the kinds of rows that merely have the verse.
[[nodiscard]] QStringList editionPresentWitnessKinds(const QList<EditionWitness> &rows);
// "12 of 30 verses read differently, or are lacking, in at least one edition · first 8 shown."
[[nodiscard]] QString editionMatrixSummary(int contested, int verses, int shown);
// "All 7 editions read these 5 verses alike." / "… read this verse alike."
[[nodiscard]] QString editionAlikeLine(int rows, int verses);

struct EditionScrollsText {
    QString lead;
    // The scroll names joined by " · "; "" when no scroll preserves the verses.
    QString names;
};
[[nodiscard]] EditionScrollsText editionScrollsText(const EditionWitness &scrolls, const QList<int> &verses);

} // namespace lectorio
