#pragma once

// What each row of the Library tab's installed view says and where it leads,
// worked out from the download store and the storage manifests.

#include "models/library/bible_audio_manifest_entry.h"
#include "models/library/commentary_manifest_entry.h"
#include "models/library/confession_manifest_entry.h"
#include "models/library/hymnal_manifest_entry.h"
#include "models/library/letter_collection_manifest_entry.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace lectorio {

class BibleDownloadStore;

// The kinds of installed content; a removal is marked busy per kind and id,
// so the same id under two kinds never shares a mark.
enum class LibraryItemKind { translation, bibleAudio, commentary, confession, letterCollection, hymnal, lexiconPack };

struct LibraryItemKey final {
    LibraryItemKind kind = LibraryItemKind::translation;
    QString id;
    friend bool operator==(const LibraryItemKey &, const LibraryItemKey &) = default;
};
[[nodiscard]] inline size_t qHash(const LibraryItemKey &key, size_t seed = 0)
{
    return ::qHash(key.id, seed) ^ size_t(key.kind);
}
using LibraryRemovingSet = QSet<LibraryItemKey>;

struct LibraryInstalledRowData final {
    LibraryItemKey key;
    QString icon;
    QString title;
    QString subtitle;
    QString status;
    std::optional<QString> imagePath;
    bool showOpenButton = false;
    bool removable = true;
    // Where a tap or "Open" leads; `replaces` goes there instead of pushing.
    QString openLocation;
    bool replaces = false;

    friend bool operator==(const LibraryInstalledRowData &, const LibraryInstalledRowData &) = default;
};

// The abbreviation of a readable translation, else the id in capitals.
[[nodiscard]] QString installedTranslationLabel(const QString &id);
// The full name of a readable translation, else "Translation".
[[nodiscard]] QString installedTranslationName(const QString &id);

[[nodiscard]] QList<LibraryInstalledRowData> installedTranslationRows(const BibleDownloadStore &store);
[[nodiscard]] QList<LibraryInstalledRowData> installedBibleAudioRows(const QList<BibleAudioManifestEntry> &entries);
[[nodiscard]] QList<LibraryInstalledRowData> installedCommentaryRows(const QList<CommentaryManifestEntry> &entries);
[[nodiscard]] QList<LibraryInstalledRowData> installedConfessionRows(const QList<ConfessionManifestEntry> &entries);
// The documents that ship with their text, less those the installed entries
// replace: on the device from the start, never removed.
[[nodiscard]] QList<LibraryInstalledRowData> bundledConfessionRows(const QList<ConfessionManifestEntry> &installed);
// The bundled rows, then the installed ones.
[[nodiscard]] QList<LibraryInstalledRowData> confessionsOnDeviceRows(const QList<ConfessionManifestEntry> &installed);
[[nodiscard]] QList<LibraryInstalledRowData> installedLetterRows(const QList<LetterCollectionManifestEntry> &entries);
[[nodiscard]] QList<LibraryInstalledRowData> installedHymnalRows(const QList<HymnalManifestEntry> &entries);

} // namespace lectorio
