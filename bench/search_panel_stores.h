#pragma once

// What the search panel's benchmarks give the panel: fresh preferences, the
// KJV's book list, the connection and reading stores; the search window
// between them is the benchmark's.

#include "platform/preference_store.h"
#include "services/bible/bible_json_service.h"
#include "services/settings/reading_preferences_store.h"
#include "shared/state/connectivity_store.h"

#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <memory>

namespace lectorio::bench {

struct SearchPanelStores {
    QTemporaryDir dir;
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<ConnectivityStore> connectivity;
    std::unique_ptr<ReadingPreferencesStore> reading;

    SearchPanelStores()
    {
        qputenv("LECTORIO_TELEMETRY_OFF", "1");
        prefs = PreferenceStore::open(dir.filePath(QStringLiteral("prefs.sqlite")));
        PreferenceStore::setInstance(prefs.get());
        QCoro::waitFor(BibleJsonService::instance().loadBibleData(QStringLiteral("kjv")));
        connectivity = std::make_unique<ConnectivityStore>();
        reading = std::make_unique<ReadingPreferencesStore>();
        QCoro::waitFor(reading->initialize());
    }
    ~SearchPanelStores() { PreferenceStore::setInstance(nullptr); }
    SearchPanelStores(const SearchPanelStores &) = delete;
    SearchPanelStores &operator=(const SearchPanelStores &) = delete;
};

} // namespace lectorio::bench
