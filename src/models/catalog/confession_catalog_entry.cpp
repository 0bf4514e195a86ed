/*
 * Builds a confession entry from one catalogue row without requiring any column, so a caller that
 * needs an id or a data address has to check for it. The chapter_count and sort_order values are
 * read and dropped, yet a wrong type in either still fails the row.
 */
#include "models/catalog/confession_catalog_entry.h"

#include "utils/json_numbers.h"

namespace lectorio {

ConfessionCatalogEntry ConfessionCatalogEntry::fromJson(const Json &row)
{
    json::requireObject(row, "confession catalogue row");
    ConfessionCatalogEntry e;
    e.id = json::stringOr(row, "id");
    e.title = json::stringOr(row, "title");
    e.abbreviation = json::stringOr(row, "abbreviation");
    // Passing the field's current value as the fallback keeps the header's "confession" when the
    // column is absent.
    e.kind = json::stringOr(row, "kind", e.kind);
    e.tradition = json::optionalString(row, "tradition");
    e.period = json::optionalString(row, "period");
    e.source = json::optionalString(row, "source");
    e.sourceUrl = json::optionalString(row, "source_url");
    e.description = json::optionalString(row, "description");
    e.dataUrl = json::stringOr(row, "data_url");
    (void)json::optionalInt(row, "chapter_count");
    e.audioSizeBytes = json::optionalTruncated(row, "audio_size_bytes");
    e.sectionCount = json::intFieldOr(row, "section_count", 0);
    e.proofTextCount = json::intFieldOr(row, "proof_text_count", 0);
    (void)json::optionalInt(row, "sort_order");
    e.version = json::intFieldOr(row, "version", 1);
    return e;
}

} // namespace lectorio
