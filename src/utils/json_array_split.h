#pragma once

#include <QList>
#include <QStringView>

#include <optional>

namespace lectorio {

// Cuts the text of a JSON array into runs of whole elements of at least
// `pieceChars` characters each (the last may be shorter), so that the runs
// parse side by side. Each run is elements with their separating commas,
// without the outer brackets; the runs joined by commas are the array's inside.
// Every "[" + run + "]" parses exactly when the whole text does. None when the
// text is plainly not one array: parse it whole to learn why.
[[nodiscard]] std::optional<QList<QStringView>> splitJsonArray(QStringView text, qsizetype pieceChars);

} // namespace lectorio
