/*
 * Builds a letter collection entry from one catalogue row. Only the id, author and data address
 * are required; missing descriptive columns and sizes stay unset, so an unknown size can be told
 * from a size of 0. A missing letter count, by contrast, becomes 0 and cannot be told from an
 * empty collection.
 */
#include "models/catalog/letter_collection_catalog_entry.h"

#include "utils/json_numbers.h"

namespace lectorio {

LetterCollectionCatalogEntry LetterCollectionCatalogEntry::fromJson(const Json &row)
{
    json::requireObject(row, "letter collection catalogue row");
    LetterCollectionCatalogEntry e;
    e.id = json::requireString(row, "id");
    e.author = json::requireString(row, "author");
    e.tradition = json::stringOr(row, "tradition");
    e.period = json::optionalString(row, "period");
    e.description = json::optionalString(row, "description");
    e.source = json::optionalString(row, "source");
    e.sourceUrl = json::optionalString(row, "source_url");
    e.portraitUrl = json::optionalString(row, "portrait_url");
    e.dataUrl = json::requireString(row, "data_url");
    e.fileSizeBytes = json::optionalInt(row, "file_size_bytes");
    e.audioSizeBytes = json::optionalTruncated(row, "audio_size_bytes");
    e.letterCount = json::intFieldOr(row, "letter_count", 0);
    (void)json::optionalInt(row, "sort_order");
    e.version = json::intFieldOr(row, "version", 1);
    return e;
}

} // namespace lectorio
