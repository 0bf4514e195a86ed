#pragma once

// Header corrections laid over a confession document's own meta by where it
// came from. All pure: each builds a new meta.

#include "models/catalog/confession_catalog_entry.h"
#include "models/confessions/confession_meta.h"
#include "models/library/confession_manifest_entry.h"

namespace lectorio {

// The header of a document known only from its catalogue row.
[[nodiscard]] ConfessionMeta catalogEntryMeta(const ConfessionCatalogEntry &row);

// The row's non-empty texts and present optional values replace the
// header's; the version is always the row's; modernSource stays.
[[nodiscard]] ConfessionMeta applyCatalogMeta(const ConfessionMeta &meta, const ConfessionCatalogEntry &row);

// The same rule for an installed document's manifest entry.
[[nodiscard]] ConfessionMeta applyManifestMeta(const ConfessionMeta &meta, const ConfessionManifestEntry &entry);

// The three Westminster documents always read as Reformed and 17th century,
// whatever their files say; every other header is answered unchanged.
[[nodiscard]] ConfessionMeta applyBundledMeta(const QString &id, const ConfessionMeta &meta);

} // namespace lectorio
