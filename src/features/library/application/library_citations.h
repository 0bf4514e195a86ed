#pragma once

// The record of where each Library text came from: the remote catalogues and
// the installed manifests merged shelf by shelf, and the reference works.

#include "features/library/application/library_catalog_futures.h"
#include "models/catalog/bible_audio_catalog_entry.h"
#include "models/catalog/catalog_entry.h"
#include "models/catalog/hymnal_catalog_entry.h"
#include "models/catalog/letter_collection_catalog_entry.h"
#include "models/confessions/confession_meta.h"
#include "models/library/commentary_manifest_entry.h"
#include "models/library/hymnal_manifest_entry.h"
#include "models/library/letter_collection_manifest_entry.h"
#include "models/library/library_citations.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// The public online hymnal index the hymn texts and tunes were transcribed from.
inline constexpr auto kHymnalIndexName = "Hymnary.org";

struct LibrarySource {
    QString title;
    QString provenance;
    QString licence;
    std::optional<QString> url;
    QString usedFor;
};

[[nodiscard]] const QList<LibrarySource> &referenceWorkSources();

// Pure: the six shelves from the catalogues (none: not read) and the manifests.
[[nodiscard]] LibraryCitations assembleLibraryCitations(
    const std::optional<QList<BibleAudioCatalogEntry>> &bibleAudio,
    const std::optional<QList<CatalogEntry>> &commentaries, const QList<ConfessionMeta> &confessions,
    const std::optional<QList<HymnalCatalogEntry>> &hymnals, const QList<CommentaryManifestEntry> &commentaryManifest,
    const QList<HymnalManifestEntry> &hymnalManifest, const QList<LetterCollectionManifestEntry> &letterManifest,
    const std::optional<QList<LetterCollectionCatalogEntry>> &letterCollections);

// The two lists joined, keeping the first citation of each id.
[[nodiscard]] QList<LibraryCitation> mergeLibraryCitations(const QList<LibraryCitation> &first,
                                                           const QList<LibraryCitation> &second);
// A hymnal's edition line.
[[nodiscard]] QString hymnalEditionLine(const QString &tradition, int hymnCount);

// The program's catalogues (the confession preview for creeds), none of them
// asked while the backend is not configured. Never fails.
QCoro::Task<LibraryCitations> loadLibraryCitations();
QCoro::Task<LibraryCitations> loadLibraryCitations(LibraryCatalogLoaders loaders);

} // namespace lectorio
