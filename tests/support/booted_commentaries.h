#pragma once

// Commentaries for screens over the real boot: Scofield's notes listed
// online by the local backend, and the Concise Commentary built in.

#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "bootstrap/app_bootstrap.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "services/study/bible_study_store.h"
#include "services/library/commentary_catalog_service.h"
#include "services/session/supabase_service.h"
#include "shared/app/app_services.h"
#include "support/booted_backend.h"
#include "support/booted_window.h"
#include "support/run_task.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace lectorio::test {

// The catalogue's rows and Scofield's verse index; false when either is missing.
inline bool seedOnlineCommentaries(BootedBackend &backend)
{
    const QString fixtures = qEnvironmentVariable("LECTORIO_TEST_COMMENTARY_DIR");
    return local::seedSampleCommentaries(backend.server(), fixtures) == QStringList{"scofield", "tdavid"}
           && local::seedSampleCommentaryVerseIndex(backend.server(), fixtures, QStringLiteral("scofield")) > 0;
}

// A window booted past onboarding on wifi, the reader's coachmark seen, with
// Scofield listed online and the built-in Concise Commentary loaded.
struct CommentaryBootedWindow {
    std::unique_ptr<BootedBackend> backend;
    QTemporaryDir data;
    std::unique_ptr<MainWindow> window;
    LectorioApp *app = nullptr;

    // False when a step failed.
    bool boot()
    {
        backend = std::make_unique<BootedBackend>();
        if (!seedOnlineCommentaries(*backend) || !data.isValid())
            return false;
        SupabaseService::instance().resetForTesting();
        CommentaryCatalogService::instance().resetForTesting();
        prepareBootedWindow(data, ConnectionKind::wifi);
        PreferenceStore::open(data.filePath(QStringLiteral("preferences.sqlite")))
            ->setBool(BibleCoachmarkFlag::kKey, true);
        window = std::make_unique<MainWindow>();
        app = bootIntoWindow(*window);
        if (!app)
            return false;
        runToEnd(window->services()->bibleStudyStore().reloadCommentariesFromStorage());
        CommentaryCatalogService::instance().resetForTesting();
        return true;
    }

    void release()
    {
        window.reset();
        releaseBootedWindow();
        backend.reset();
        SupabaseService::instance().resetForTesting();
        CommentaryCatalogService::instance().resetForTesting();
    }
};

} // namespace lectorio::test
