#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

namespace lectorio {

// Every row of a catalogue table ordered by "sort_order" and then by thenBy,
// both descending with nulls last. Throws the backend's "no server" error
// when none is set up or the client is not ready.
QCoro::Task<Json> fetchCatalogueRows(QString table, QString thenBy);

// The rows read with Entry::fromJson; a row that does not fit fails the list.
template <typename Entry> QList<Entry> catalogueEntries(const Json &rows)
{
    QList<Entry> entries;
    for (const Json &row : rows)
        entries.push_back(Entry::fromJson(row));
    return entries;
}

} // namespace lectorio
