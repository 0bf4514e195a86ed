/*
 * Builds a hymnal entry from one catalogue row. The id, name, short code and data address are
 * required, a missing hymn count becomes 0 and a missing version 1. The sort_order value is
 * dropped after its type check, so a bad one still fails the whole row.
 */
#include "models/catalog/hymnal_catalog_entry.h"

#include "utils/json_numbers.h"

namespace lectorio {

HymnalCatalogEntry HymnalCatalogEntry::fromJson(const Json &row)
{
    json::requireObject(row, "hymnal catalogue row");
    HymnalCatalogEntry e;
    e.id = json::requireString(row, "id");
    e.name = json::requireString(row, "name");
    e.shortCode = json::requireString(row, "short_code");
    e.tradition = json::stringOr(row, "tradition");
    e.yearPublished = json::optionalIntField(row, "year_published");
    e.description = json::optionalString(row, "description");
    e.coverUrl = json::optionalString(row, "cover_url");
    e.dataUrl = json::requireString(row, "data_url");
    e.fileSizeBytes = json::optionalInt(row, "file_size_bytes");
    e.hymnCount = json::intFieldOr(row, "hymn_count", 0);
    (void)json::optionalInt(row, "sort_order");
    e.version = json::intFieldOr(row, "version", 1);
    return e;
}

} // namespace lectorio
