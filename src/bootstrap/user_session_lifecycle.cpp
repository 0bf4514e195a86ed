#include "bootstrap/user_session_lifecycle.h"

#include "features/study/application/bible_study_store.h"
#include "features/study/application/bible_study_store_lifecycle.h"
#include "services/backend/backend_client.h"
#include "services/library/library_recovery_service.h"
#include "services/session/supabase_service.h"
#include "services/sync/sync_service.h"
#include "services/session/user_session.h"
#include "utils/async.h"

#include <QDebug>

namespace lectorio {

namespace {

QMetaObject::Connection &subscription()
{
    static QMetaObject::Connection connection;
    return connection;
}

QCoro::Task<> switchUser(std::optional<QString> userId, QPointer<BibleStudyStore> study)
{
    const QString target = userId ? QStringLiteral("user_") + *userId : QStringLiteral("user_1");
    if (target == UserSession::currentNamespace())
        co_return;
    UserSession::setFromSupabaseUserId(userId);
    if (userId)
        co_await UserSession::migrateAdminNamespaceTo(target);
    try {
        co_await BibleStudyStoreLifecycle::initialize(study);
    } catch (...) {
        qWarning().noquote() << "[lifecycle] namespace reload failed for " + target + ": "
                + describeException(std::current_exception());
        if (study)
            BibleStudyStoreLifecycle::clear(*study);
    }
    if (!userId)
        co_return;
    SyncService &sync = SyncService::instance();
    startDetached(sync.initialize());
    startDetached(sync.pullAndRefresh(study.data()));
    sync.resumePendingPush();
    LibraryRecoveryService::instance().startBackfillInstalledToServer();
}

} // namespace

void attachUserSessionLifecycle(QPointer<BibleStudyStore> study)
{
    QObject::disconnect(subscription());
    BackendAuth &auth = SupabaseService::instance().client().auth();
    subscription() = QObject::connect(&auth, &BackendAuth::authStateChanged, &auth, [study](const AuthState &state) {
        std::optional<QString> userId;
        if (state.session && !state.session->user.id.isEmpty())
            userId = state.session->user.id;
        startDetached(switchUser(userId, study));
    });
}

} // namespace lectorio
