/*
 * Compares kind, wording and the styling that affects measurement; a difference in colour alone
 * leaves two items the same shape.
 */
#include "features/reader_core/application/verse_flow_item.h"

namespace lectorio {

bool VerseFlowItem::sameShape(const VerseFlowItem &other) const
{
    return kind == other.kind && text == other.text && quotation == other.quotation && omitted == other.omitted
           && smallCaps == other.smallCaps && number == other.number && pilcrow == other.pilcrow
           && width == other.width;
}

} // namespace lectorio
