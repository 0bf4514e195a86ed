#pragma once

// The Concise Commentary imported by the build (test data, found through
// LECTORIO_TEST_COMMENTARY) and the forms tests publish it in.

#include "installed_content_env.h"
#include "models/catalog/catalog_entry.h"
#include "support/gzip_bytes.h"
#include "utils/json.h"

#include <QByteArray>
#include <QString>

namespace lectorio::test {

// The imported compact index file, byte for byte.
[[nodiscard]] QByteArray mhccIndexBytes();

// A commentary_catalog row for the work; `id` and `category` may be changed
// to try other rows.
[[nodiscard]] Json mhccCatalogRow(const QString &dataUrl, int version = 1);
[[nodiscard]] CatalogEntry mhccEntry(const QString &dataUrl, int version = 1);

// Publishes the work under commentaries/<folder>/ as three chunks (the
// books split in thirds; the second chunk gzipped and without meta, the
// third with another meta) and answers the chunk list's address.
QString publishMhccChunks(InstalledContentEnv &env, const QString &folder);

} // namespace lectorio::test
