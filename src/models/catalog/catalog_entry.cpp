/*
 * Builds a commentary entry from one catalogue row. The id, author, category and data address must
 * be present; the other columns may be missing and stay unset, except the version, which becomes
 * 1. A failing column throws before the return, so callers never receive a half-filled entry.
 */
#include "models/catalog/catalog_entry.h"

#include "utils/json_numbers.h"

namespace lectorio {

CatalogEntry CatalogEntry::fromJson(const Json &row)
{
    json::requireObject(row, "commentary catalogue row");
    CatalogEntry e;
    e.id = json::requireString(row, "id");
    e.author = json::requireString(row, "author");
    e.category = json::requireString(row, "category");
    e.period = json::optionalString(row, "period");
    e.source = json::optionalString(row, "source");
    e.sourceUrl = json::optionalString(row, "source_url");
    e.description = json::optionalString(row, "description");
    e.portraitUrl = json::optionalString(row, "portrait_url");
    e.dataUrl = json::requireString(row, "data_url");
    e.fileSizeBytes = json::optionalInt(row, "file_size_bytes");
    e.version = json::intFieldOr(row, "version", 1);
    return e;
}

} // namespace lectorio
