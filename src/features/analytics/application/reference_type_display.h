#pragma once

// How the analytics charts name, colour and rank reference types.

#include "models/study/reference_link.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace lectorio {

// The type's label, or its value's name without one.
[[nodiscard]] QString referenceTypeDisplayLabel(ReferenceType type);
// The type's colour text, or "#00D4AA" without one.
[[nodiscard]] QString referenceTypeColorText(ReferenceType type);
// The first type, in declared order, shown by that label.
[[nodiscard]] std::optional<ReferenceType> referenceTypeFromDisplayLabel(const QString &label);

using ReferenceTypeTally = QPair<ReferenceType, int>;
// Every type the links use with its number of links, most first; equal
// numbers in declared order.
[[nodiscard]] QList<ReferenceTypeTally> referenceTypesByCount(const QList<ReferenceLink> &links);

} // namespace lectorio
