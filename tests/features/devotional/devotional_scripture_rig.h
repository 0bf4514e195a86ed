/*
 * The constructor seeds the local server, resets the shared services and drives the async loads to
 * their end; services() then hands the views a bundle of pointers into the rig. The rig therefore
 * has to outlive the views built from it. The catalogue and connectivity services are
 * process-wide, so the destructor puts them back for the next test. A test changes the reader's
 * level through setFamiliarity() and the views' time through nowMs.
 */
#pragma once

// The devotional Scripture views over real stores: the listening rig's
// player, cursor and availability on a local backend (which also serves
// Scofield's notes and the Treasury of David as online excerpts), the KJV
// and WEB, the Concise Commentary installed in a study store, a devotional
// profile and a test clock.

#include "devotional_store_fixture.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/reader/translation_store.h"
#include "features/listening/listening_rig.h"
#include "services/devotional/progress/devotional_profile_store.h"
#include "features/devotional/presentation/widgets/devotional_scripture_services.h"
#include "services/study/bible_study_store.h"
#include "local_backend.h"
#include "models/commentary/commentary.h"
#include "services/bible/bible_canon.h"
#include "services/library/commentary_catalog_service.h"
#include "services/connectivity/connectivity_service.h"
#include "support/run_task.h"
#include "support/scripted_connectivity_source.h"
#include "theme/app_colors.h"
#include "utils/json.h"

#include <QDir>
#include <QFile>
#include <QPalette>
#include <QTest>
#include <QWidget>

#include <memory>

namespace lectorio::test {

// The path comes from the environment. qFatal ends the process if the file can't be opened, so a
// missing fixture can't pass for an empty commentary.
inline CommentaryCompactIndex conciseCommentaryIndex()
{
    QFile file(qEnvironmentVariable("LECTORIO_TEST_COMMENTARY"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing commentary fixture %s", qPrintable(file.fileName()));
    const Json json = json::parse(file.readAll());
    CommentaryCompactIndex index = CommentaryCompactIndex::fromJson(json);
    // An id read from the file wins; this one fills in when there is none.
    if (index.id.isEmpty())
        index.id = QStringLiteral("mhcc");
    return index;
}

// Members are destroyed in reverse order, so the listening rig with its backend server goes last,
// after the stores.
struct DevotionalScriptureRig {
    ListeningRig listening;
    DevotionalStoreFixture profileFixture;
    // Declared after the fixture whose keys and clock it is built on, so it is destroyed before
    // them.
    std::unique_ptr<DevotionalProfileStore> profile;
    TranslationStore translations;
    BibleStudyStore study;
    // The now callback reads this at each call, so a test can move the time after the services
    // were handed out.
    qint64 nowMs = 1'800'000'000'000;

    // With false the study store is left without a loader and not hydrated: the test installs its
    // own works, or looks at a view before any load.
    explicit DevotionalScriptureRig(bool installCommentary = true)
    {
        const QString fixtures = qEnvironmentVariable("LECTORIO_TEST_COMMENTARY_DIR");
        local::LocalBackend &server = listening.backend.server();
        local::seedSampleCommentaries(server, fixtures);
        local::seedSampleCommentaryVerseIndex(server, fixtures, QStringLiteral("scofield"));
        local::seedSampleCommentaryVerseIndex(server, fixtures, QStringLiteral("tdavid"));
        CommentaryCatalogService::instance().resetForTesting();
        // A scripted wifi source keeps the online excerpts independent of the network of the
        // machine running the tests.
        ConnectivityService::instance().setSourceForTesting(
            std::make_shared<ScriptedConnectivitySource>(QList<ConnectionKind>{ConnectionKind::wifi}));
        runWithin(BibleJsonService::instance().loadBibleData(QStringLiteral("web")), std::chrono::seconds(60));
        runWithin(BibleCanon::instance().books(), std::chrono::seconds(10));
        profile = std::make_unique<DevotionalProfileStore>(profileFixture.keys(), profileFixture.clock());
        runToEnd(profile->initialize());
        if (installCommentary) {
            study.setCommentaryLoader([]() -> QCoro::Task<QList<CommentaryCompactIndex>> {
                co_return QList<CommentaryCompactIndex>{conciseCommentaryIndex()};
            });
            // The loader must be set first; running to the end means the commentary is in place
            // when the constructor returns.
            runToEnd(study.hydrateCommentaries());
        }
    }

    ~DevotionalScriptureRig()
    {
        // Takes the scripted source out again, so that later tests don't inherit its wifi.
        ConnectivityService::instance().setSourceForTesting(nullptr);
        CommentaryCatalogService::instance().resetForTesting();
    }

    void setFamiliarity(ScriptureFamiliarity familiarity)
    {
        // Copies the current profile and changes one field, so the others survive. The update has
        // finished on return, and a view built next sees the new level.
        runToEnd(profile->update([familiarity](const DevotionalProfile &current) {
            DevotionalProfile next = current;
            next.familiarity = familiarity;
            return next;
        }));
    }

    [[nodiscard]] DevotionalScriptureServices services()
    {
        return {.listening = listening.services(),
                .translations = &translations,
                .study = &study,
                .profile = profile.get(),
                .now = [this] { return nowMs; }};
    }
};

} // namespace lectorio::test
