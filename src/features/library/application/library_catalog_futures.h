#pragma once

// The six catalogue loads of one Library screen: started together when it
// is made, each awaited by any number of views. A load that fails, or one
// that needs the backend while it is not configured, gives an empty list.

#include "constants/bible_translations.h"
#include "models/catalog/bible_audio_catalog_entry.h"
#include "models/catalog/catalog_entry.h"
#include "models/catalog/hymnal_catalog_entry.h"
#include "models/catalog/letter_collection_catalog_entry.h"
#include "models/confessions/confession_document.h"
#include "utils/async.h"

#include <QList>

#include <functional>
#include <memory>

namespace lectorio {

struct LibraryCatalogLoaders {
    // The downloadable translations the backend hosts.
    std::function<QCoro::Task<QList<BibleTranslation>>()> translations;
    std::function<QCoro::Task<QList<CatalogEntry>>()> commentaries;
    std::function<QCoro::Task<QList<ConfessionDocument>>()> confessions;
    std::function<QCoro::Task<QList<LetterCollectionCatalogEntry>>()> letterCollections;
    std::function<QCoro::Task<QList<HymnalCatalogEntry>>()> hymnals;
    std::function<QCoro::Task<QList<BibleAudioCatalogEntry>>()> bibleAudio;
    // Asked before each load that needs the backend.
    std::function<bool()> backendConfigured;

    // The program's catalogue services and its backend setting.
    [[nodiscard]] static LibraryCatalogLoaders program();
};

class LibraryCatalogFutures final {
public:
    explicit LibraryCatalogFutures(const LibraryCatalogLoaders &loaders = LibraryCatalogLoaders::program());

    std::shared_ptr<SharedTask<QList<BibleTranslation>>> translations;
    std::shared_ptr<SharedTask<QList<CatalogEntry>>> commentaries;
    std::shared_ptr<SharedTask<QList<ConfessionDocument>>> confessions;
    std::shared_ptr<SharedTask<QList<LetterCollectionCatalogEntry>>> letterCollections;
    std::shared_ptr<SharedTask<QList<HymnalCatalogEntry>>> hymnals;
    std::shared_ptr<SharedTask<QList<BibleAudioCatalogEntry>>> bibleAudio;
    // Whether the loads that need the backend could ask it at all.
    bool backendConfigured = true;
};

} // namespace lectorio
