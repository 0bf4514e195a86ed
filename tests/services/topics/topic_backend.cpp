/*
 * Builds the surroundings for the topic tests by swapping the program's global parts for local
 * ones: the server address, the client, the connectivity source and the reader of topic files. The
 * server's observer and the file reader write what they see into shared lists, which takeReads and
 * assetReads hand to the tests. Since all of this is global state, only one TopicBackend should
 * exist at a time, and the destructor puts things back.
 */
#include "topic_backend.h"

#include "services/backend/session_vault.h"
#include "services/connectivity/connectivity_service.h"
#include "services/session/supabase_service.h"
#include "services/topics/topic_associations_service.h"
#include "services/topics/topic_offline_assets.h"

namespace lectorio::test {
namespace {

// The row limit equals the page size the paging tests count on: 1000 seeded rows fill one page
// exactly.
local::LocalBackendOptions topicBackendOptions()
{
    local::LocalBackendOptions options;
    options.maxRows = 1000;
    return options;
}

} // namespace

// The old address is saved in the initialiser list, before the body overwrites the variable.
TopicBackend::TopicBackend()
    : _backend(topicBackendOptions()), _previousUrl(qgetenv("SUPABASE_URL")),
      _network(std::make_shared<ScriptedConnectivitySource>())
{
    SupabaseService::instance().resetForTesting();
    TopicAssociationsService::instance().resetForTesting();
    // Set before initialize, so that the address and the client's configuration agree from the
    // start.
    qputenv("SUPABASE_URL", server().url().toString().toUtf8());
    runToEnd(SupabaseService::instance().initialize(_backend.config(), std::make_shared<MemorySessionVault>()));
    ConnectivityService::instance().setSourceForTesting(_network);
    // The callbacks capture the shared pointers and not this, so what they write to stays alive as
    // long as they do.
    auto reads = _reads;
    server().setRequestObserver([reads](const local::HttpRequest &request) {
        if (request.path.startsWith(QLatin1String("/rest/v1/")))
            reads->append(request);
    });
    auto assets = _assets;
    auto assetReads = _assetReads;
    setTopicAssetReaderForTesting([assets, assetReads](const QString &relative) -> std::optional<QByteArray> {
        assetReads->append(relative);
        const auto found = assets->constFind(relative);
        // A file never put and one put as a null array both count as absent; an empty but non-null
        // array is a file without content.
        if (found == assets->cend() || found->isNull())
            return std::nullopt;
        return *found;
    });
}

TopicBackend::~TopicBackend()
{
    // The callbacks go first, so the resets below are no longer recorded.
    server().setRequestObserver({});
    setTopicAssetReaderForTesting({});
    TopicAssociationsService::instance().resetForTesting();
    ConnectivityService::instance().setSourceForTesting(nullptr);
    SupabaseService::instance().resetForTesting();
    qputenv("SUPABASE_URL", _previousUrl);
}

// Removes only the reads of this table and keeps the others in order for a later call. The path
// has to match exactly.
QList<local::HttpRequest> TopicBackend::takeReads(const QString &table)
{
    QList<local::HttpRequest> taken;
    QList<local::HttpRequest> others;
    for (const local::HttpRequest &request : std::as_const(*_reads))
        (request.path == QStringLiteral("/rest/v1/") + table ? taken : others).append(request);
    *_reads = others;
    return taken;
}

// Changes only the environment variable; the client initialised by the constructor is left as it
// is.
void TopicBackend::unconfigure() { qputenv("SUPABASE_URL", "https://YOUR_PROJECT.supabase.co"); }

void TopicBackend::setOffline() { _network->setCurrent({ConnectionKind::none}); }

void TopicBackend::putAsset(const QString &relative, const QByteArray &bytes) { _assets->insert(relative, bytes); }

// An id already in the row is kept. The counter runs on across tables and calls, so added ids do
// not repeat: row-1, row-2 and so on.
void TopicBackend::seed(const QString &table, Json rows)
{
    for (Json &row : rows)
        if (!row.contains("id"))
            row["id"] = "row-" + std::to_string(_nextId++);
    server().seedRows(table, rows);
}

Json topicVerseRow(const char *bookId, int chapter, int verse, const char *source, Json letterCount, Json authorCount,
                   Json confessionCount)
{
    return Json{{"book_id", bookId},       {"chapter", chapter},          {"verse", verse},
                {"source", source},        {"letter_count", letterCount}, {"author_count", authorCount},
                {"confession_count", confessionCount}};
}

} // namespace lectorio::test
