#pragma once

// Quoted phrases of an analysis located in a passage text, as character
// ranges that never overlap, for tinting the text.

#include "models/analysis/reference_weight.h"

#include <QList>
#include <QString>

namespace lectorio {

// [start, end) in UTF-16 code units of the text, with the dimension key.
struct RwHighlightRange final {
    QString dim;
    int start = 0;
    int end = 0;
    friend bool operator==(const RwHighlightRange &, const RwHighlightRange &) = default;
};

// Each phrase at its first occurrence (as written, else ignoring case),
// overlaps resolved by `overlap`; in text order.
[[nodiscard]] QList<RwHighlightRange> rwHighlightRanges(const QString &text, const QList<ReferenceHighlight> &highlights,
                                                        RwOverlap overlap);

} // namespace lectorio
