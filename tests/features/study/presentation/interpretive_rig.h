#pragma once

// The study detail's interpretive analysis over the KJV studies, with the
// process's backend on a local backend that answers the analyses as a stream.

#include "ai_generate_function.h"
#include "analysis_kinds.h"
#include "features/consensus/presentation/widgets/consensus_loading.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_weight_tab.h"
#include "local_backend.h"
#include "services/analysis/interpretive_weight_service.h"
#include "services/backend/backend_auth.h"
#include "services/backend/backend_client.h"
#include "services/backend/backend_config.h"
#include "services/backend/session_vault.h"
#include "services/session/supabase_service.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "features/study_detail/study_detail_rig.h"
#include "support/run_task.h"

#include <QLayout>
#include <QTest>

#include <memory>

namespace lectorio::test {

struct InterpretiveBackend {
    InterpretiveBackend()
    {
        InterpretiveWeightService::clearMemoryCache();
        local::registerDefaultSchema(server);
        local::registerAnalysisKinds(server);
        if (!server.start(0))
            qFatal("the local backend could not listen on loopback");
        server.setRequestObserver([this](const local::HttpRequest &request) {
            if (request.path == QLatin1String("/functions/v1/ai-generate"))
                ++aiCalls;
        });
        // The cross-reference lookups ask whether the program's backend address is set.
        qputenv("SUPABASE_URL", server.url().toString().toUtf8());
        qputenv("SUPABASE_PUBLISHABLE_KEY", server.options().publishableKey.toUtf8());
        const BackendConfig config{server.url(), server.options().publishableKey, std::chrono::milliseconds(10000)};
        runToEnd(SupabaseService::instance().initialize(config, std::make_shared<MemorySessionVault>()));
        SupabaseService::instance().client().auth().setAutoRefresh(false);
    }
    ~InterpretiveBackend()
    {
        qputenv("SUPABASE_URL", _previousUrl);
        qputenv("SUPABASE_PUBLISHABLE_KEY", _previousKey);
        SupabaseService::instance().resetForTesting();
        InterpretiveWeightService::clearMemoryCache();
    }
    void signIn()
    {
        static int users = 0;
        runToEnd(SupabaseService::instance().client().auth().signUp(QStringLiteral("weigher%1@example.org").arg(++users),
                                                                     QStringLiteral("secret-pass")));
    }

    QByteArray _previousUrl = qgetenv("SUPABASE_URL");
    QByteArray _previousKey = qgetenv("SUPABASE_PUBLISHABLE_KEY");
    local::LocalBackend server;
    int aiCalls = 0;
};

// Every reveal of the root has finished.
inline bool interpretiveRevealsSettled(QWidget *root)
{
    for (AnalysisReveal *reveal : root->findChildren<AnalysisReveal *>())
        if (reveal->isVisible() && reveal->revealed() < 1)
            return false;
    return true;
}

// The message of the snack bar shown over the widget's window, or empty.
inline QString interpretiveSnackText(QWidget *context)
{
    SnackBar *bar = SnackBar::shownOver(context);
    return bar ? bar->message() : QString();
}

} // namespace lectorio::test
