#pragma once

// The seven cards of the Library tab's "Browse" view: what each catalogue
// offers, a few sample names and the screen that opens it.

#include "constants/bible_translations.h"
#include "features/library/application/lexicon_offline_status.h"
#include "models/catalog/bible_audio_catalog_entry.h"
#include "models/catalog/catalog_entry.h"
#include "models/catalog/hymnal_catalog_entry.h"
#include "models/catalog/letter_collection_catalog_entry.h"
#include "models/confessions/confession_document.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lectorio {

inline constexpr int kBrowseCardSampleLimit = 4;

struct LibraryBrowseCardData final {
    QString icon;
    QString title;
    QString subtitle;
    QString description;
    // Non-empty names in list order, at most four.
    QStringList samples;
    QString actionLabel;
    QString location;

    friend bool operator==(const LibraryBrowseCardData &, const LibraryBrowseCardData &) = default;
};

struct LibraryCatalogLists final {
    // Without one the catalogues the server fills are empty for that reason.
    bool accountServer = true;
    QList<BibleTranslation> translations;
    QList<CatalogEntry> commentaries;
    QList<ConfessionDocument> confessions;
    QList<LetterCollectionCatalogEntry> letterCollections;
    QList<HymnalCatalogEntry> hymnals;
    QList<BibleAudioCatalogEntry> bibleAudio;
};

// The six catalogue cards in their order (translations, commentaries, creeds,
// letters, hymns, Bible audio).
[[nodiscard]] QList<LibraryBrowseCardData> libraryCatalogCards(const LibraryCatalogLists &lists);
[[nodiscard]] LibraryBrowseCardData lexiconBrowseCard(const LexiconOfflineStatus &status);
// The first four names that are not empty.
[[nodiscard]] QStringList browseCardSamples(const QStringList &names);

} // namespace lectorio
