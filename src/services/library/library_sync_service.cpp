/*
 * Reads and writes the signed-in user's rows in the table of installed items. Every request first
 * asks _ready() and quietly does nothing without a configured, initialised backend and a user.
 * Errors are logged and turned into false, an empty list or silence, so an install or uninstall
 * does not fail because its report did. The report methods start the matching coroutine and return
 * at once.
 */
#include "services/library/library_sync_service.h"

#include "services/backend/backend_client.h"
#include "services/session/supabase_config.h"
#include "services/session/supabase_service.h"
#include "utils/async.h"
#include "utils/iso_date_time.h"

#include <QDateTime>

namespace lectorio {
namespace {

const QString kLibraryTable = QStringLiteral("user_installed_library");
// The columns that identify a row: recording the same item again updates its row, with a new
// updated_at, and adds no second one.
const QStringList kLibraryConflict{QStringLiteral("user_id"), QStringLiteral("content_type"), QStringLiteral("item_id")};

QCoro::Task<> recordInstallQuietly(QString contentType, QString itemId)
{
    (void)co_await LibrarySyncService::instance().recordInstall(contentType, itemId);
}

} // namespace

LibrarySyncService &LibrarySyncService::instance()
{
    static LibrarySyncService service;
    return service;
}

bool LibrarySyncService::_ready() const
{
    // The order matters: the client is asked for its user only once the service is known to be
    // initialised.
    return SupabaseConfig::isConfigured() && SupabaseService::instance().isInitialized()
           && !SupabaseService::instance().client().auth().currentUserId().isEmpty();
}

QCoro::Task<bool> LibrarySyncService::recordInstall(QString contentType, QString itemId)
{
    if (!_ready())
        co_return false;
    try {
        const Json row{{"content_type", contentType.toStdString()},
                       {"item_id", itemId.toStdString()},
                       {"updated_at", toIso8601String(QDateTime::currentDateTimeUtc()).toStdString()}};
        co_await SupabaseService::instance()
            .client()
            .from(kLibraryTable)
            .upsert(row, kLibraryConflict)
            .asCurrentUser()
            .execute();
        co_return true;
    } catch (const std::exception &error) {
        qWarning("[LibrarySync] install of %s %s not recorded: %s", qPrintable(contentType), qPrintable(itemId),
                 error.what());
        co_return false;
    }
}

QCoro::Task<> LibrarySyncService::recordUninstall(QString contentType, QString itemId)
{
    if (!_ready())
        co_return;
    try {
        BackendClient &client = SupabaseService::instance().client();
        // The three filters together name one item of one user. Without the item_id filter, for
        // example, removing one hymnal would delete all of the user's hymn rows.
        co_await client.from(kLibraryTable)
            .remove()
            .eq(QStringLiteral("user_id"), client.auth().currentUserId())
            .eq(QStringLiteral("content_type"), contentType)
            .eq(QStringLiteral("item_id"), itemId)
            .execute();
    } catch (const std::exception &error) {
        qWarning("[LibrarySync] removal of %s %s not recorded: %s", qPrintable(contentType), qPrintable(itemId),
                 error.what());
    }
}

QCoro::Task<QList<InstalledLibraryItem>> LibrarySyncService::fetchInstalled()
{
    QList<InstalledLibraryItem> items;
    if (!_ready())
        co_return items;
    try {
        const Json rows = co_await SupabaseService::instance()
                              .client()
                              .from(kLibraryTable)
                              .select(QStringLiteral("content_type,item_id"))
                              .execute();
        for (const Json &row : rows)
            items.push_back({json::requireString(row, "content_type"), json::requireString(row, "item_id")});
    } catch (const std::exception &error) {
        qWarning("[LibrarySync] installed list unavailable: %s", error.what());
        // An error halfway through the rows drops those already read, so the list is complete or
        // empty. Callers can't tell a failure from a user without rows.
        items.clear();
    }
    co_return items;
}

void LibrarySyncService::reportInstall(const QString &contentType, const QString &itemId)
{
    // The coroutine takes its strings by value, so it may outlive the references passed to this
    // method.
    startDetached(recordInstallQuietly(contentType, itemId));
}

void LibrarySyncService::reportUninstall(const QString &contentType, const QString &itemId)
{
    startDetached(recordUninstall(contentType, itemId));
}

} // namespace lectorio
