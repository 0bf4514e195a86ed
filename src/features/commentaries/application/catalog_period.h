#pragma once

// The century a catalogue period names ("4th century", "c. 1600",
// "AD 354–430"), the filters of the commentary catalogue and the order of
// its chips.

#include "models/catalog/catalog_entry.h"

#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

// "4th c." or "12th Century" name their century; otherwise the last run of
// up to four digits is read as a year. None for an empty text or year 0.
[[nodiscard]] std::optional<int> catalogPeriodCenturyNumber(const std::optional<QString> &period);
// "4th century", or none.
[[nodiscard]] std::optional<QString> catalogPeriodCentury(const std::optional<QString> &period);
// 1 → "1st", 12 → "12th", 23 → "23rd".
[[nodiscard]] QString _ordinal(int number);

// Leading numbers compare as integers when both labels have one and they
// differ; otherwise the texts compare code unit by code unit.
[[nodiscard]] int compareCatalogChipLabels(const QString &a, const QString &b);
[[nodiscard]] QStringList sortedCatalogChipLabels(QStringList labels);

struct CatalogFilters {
    // Used as typed: not trimmed, compared without case.
    QString query;
    std::optional<QString> category;
    std::optional<QString> century;
};

// The entries that pass every set filter, in their order.
[[nodiscard]] QList<CatalogEntry> applyCatalogFilters(const QList<CatalogEntry> &entries, const CatalogFilters &filters);

} // namespace lectorio
