/*
 * Supplies reference types with a label and colour that are never empty as long as the type has a
 * name, and ranks types by use.
 */
#include "features/analytics/application/reference_type_display.h"

#include <algorithm>
#include <array>

namespace lectorio {

QString referenceTypeDisplayLabel(ReferenceType type)
{
    const QString &label = referenceTypeLabel(type).label;
    return label.isEmpty() ? referenceTypeName(type) : label;
}

QString referenceTypeColorText(ReferenceType type)
{
    const QString &color = referenceTypeLabel(type).color;
    return color.isEmpty() ? QStringLiteral("#00D4AA") : color;
}

// Compares with the displayed text, so a type shown by its fallback name is found too.
std::optional<ReferenceType> referenceTypeFromDisplayLabel(const QString &label)
{
    for (ReferenceType type : allReferenceTypes())
        if (referenceTypeDisplayLabel(type) == label)
            return type;
    return std::nullopt;
}

// Tallies are collected in declared order, and the stable sort keeps that order between equal
// counts. Each link's type must be a valid index below kReferenceTypeCount.
QList<ReferenceTypeTally> referenceTypesByCount(const QList<ReferenceLink> &links)
{
    std::array<int, kReferenceTypeCount> counts{};
    for (const ReferenceLink &link : links)
        ++counts[std::size_t(link.type)];
    QList<ReferenceTypeTally> tallies;
    for (ReferenceType type : allReferenceTypes())
        if (counts[std::size_t(type)] > 0)
            tallies.push_back({type, counts[std::size_t(type)]});
    std::stable_sort(tallies.begin(), tallies.end(),
                     [](const ReferenceTypeTally &a, const ReferenceTypeTally &b) { return a.second > b.second; });
    return tallies;
}

} // namespace lectorio
