/*
 * Encodes, parses and filters references held as plain strings. parseConfessionRef alone decides
 * what is valid; both list functions rely on it and drop malformed entries silently.
 */
#include "features/confessions/application/confession_refs.h"

#include <QSet>

namespace lectorio {
namespace {

const QString kRefSeparator = QStringLiteral("::");

} // namespace

QString encodeConfessionRef(const QString &documentId, const QString &sectionId)
{
    // Nothing is checked here: an empty id on either side gives a string that parseConfessionRef
    // rejects.
    return documentId + kRefSeparator + sectionId;
}

std::optional<ConfessionBookmarkRef> parseConfessionRef(const QString &ref)
{
    const qsizetype at = ref.indexOf(kRefSeparator);
    // The position is -1 without a separator and 0 with an empty document id. The second test
    // catches an empty section id, as in "a::", where 1 + 2 reaches the size of 3.
    if (at <= 0 || at + kRefSeparator.size() >= ref.size())
        return std::nullopt;
    return ConfessionBookmarkRef{ref.left(at), ref.mid(at + kRefSeparator.size())};
}

QStringList sanitizeConfessionRefs(const QStringList &refs, std::optional<int> maxItems)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString &ref : refs) {
        // Tested before the entry is examined, so a limit of 0 gives an empty list.
        if (maxItems && out.size() >= *maxItems)
            break;
        if (!parseConfessionRef(ref) || seen.contains(ref))
            continue;
        seen.insert(ref);
        out.append(ref);
    }
    return out;
}

QStringList confessionSectionIdsForDocument(const QStringList &refs, const QString &documentId)
{
    QStringList out;
    for (const QString &ref : refs)
        if (const auto parsed = parseConfessionRef(ref); parsed && parsed->documentId == documentId)
            out.append(parsed->sectionId);
    return out;
}

} // namespace lectorio
