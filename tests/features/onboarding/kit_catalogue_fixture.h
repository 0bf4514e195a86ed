#pragma once

// Catalogue rows for the starter kit on a local backend: five creeds and
// confessions served from the built-in documents, two hymnals (one past
// every cap), two letter collections (one of unknown size) and three
// commentaries: the Concise Commentary at its real size, one without a size
// and one past every cap.

#include "local_backend.h"

namespace lectorio::test {

struct KitCatalogueFixture {
    // The sum of every known file size of the hymnals, letters and commentaries.
    qint64 knownBytes = 0;
};

KitCatalogueFixture seedKitCatalogues(local::LocalBackend &server);

} // namespace lectorio::test
