/*
 * Builds corrected headers by passing replacement values to copyWith, where an absent value leaves
 * the old one in place. Catalogue rows and manifest entries share one template, so both follow the
 * same rule.
 */
#include "services/confessions/confession_library_meta_overlay.h"

namespace lectorio {
namespace {

// Turns an empty text into an absent one, so a blank field in the source cannot erase the
// document's own title or kind.
std::optional<QString> presentText(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// Catalogue rows and manifest entries carry the same header fields.
template <typename Source> ConfessionMeta overlayHeader(const ConfessionMeta &meta, const Source &source)
{
    return meta.copyWith(presentText(source.id), presentText(source.title), presentText(source.abbreviation),
                         presentText(source.kind), source.tradition, source.period, source.description, source.source,
                         source.sourceUrl, source.version);
}

} // namespace

ConfessionMeta catalogEntryMeta(const ConfessionCatalogEntry &row) { return applyCatalogMeta(ConfessionMeta{}, row); }

ConfessionMeta applyCatalogMeta(const ConfessionMeta &meta, const ConfessionCatalogEntry &row)
{
    return overlayHeader(meta, row);
}

ConfessionMeta applyManifestMeta(const ConfessionMeta &meta, const ConfessionManifestEntry &entry)
{
    return overlayHeader(meta, entry);
}

ConfessionMeta applyBundledMeta(const QString &id, const ConfessionMeta &meta)
{
    static const QStringList westminster{QStringLiteral("westminster-confession"),
                                         QStringLiteral("westminster-larger-catechism"),
                                         QStringLiteral("westminster-shorter-catechism")};
    if (!westminster.contains(id))
        return meta;
    // The arguments are positional: the four empty ones keep id, title, abbreviation and kind, and
    // the next two set tradition and period.
    return meta.copyWith({}, {}, {}, {}, QStringLiteral("Reformed"), QStringLiteral("17th century"));
}

} // namespace lectorio
