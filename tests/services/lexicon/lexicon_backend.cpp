/*
 * Points SUPABASE_URL and the shared SupabaseService at a local server while the object lives,
 * tallying the table GETs that reach it, then detaches the observer, resets the service and puts
 * the previous URL back.
 */
#include "lexicon_backend.h"

#include "lexicon_schema.h"
#include "services/backend/session_vault.h"
#include "services/session/supabase_service.h"

namespace lectorio::test {

LexiconBackend::LexiconBackend() : _previousUrl(qgetenv("SUPABASE_URL"))
{
    SupabaseService::instance().resetForTesting();
    qputenv("SUPABASE_URL", server().url().toString().toUtf8());
    runToEnd(SupabaseService::instance().initialize(_backend.config(), std::make_shared<MemorySessionVault>()));
    // The observer captures its own shared reference to the tally rather than this object.
    auto reads = _reads;
    server().setRequestObserver([reads](const local::HttpRequest &request) {
        static const QString prefix = QStringLiteral("/rest/v1/");
        if (request.method == "GET" && request.path.startsWith(prefix))
            ++(*reads)[request.path.mid(prefix.size())];
    });
    local::seedSampleLexicons(server());
}

// The observer goes first, so nothing is counted during the teardown.
LexiconBackend::~LexiconBackend()
{
    server().setRequestObserver({});
    SupabaseService::instance().resetForTesting();
    qputenv("SUPABASE_URL", _previousUrl);
}

int LexiconBackend::totalReads() const
{
    int total = 0;
    for (const int count : *_reads)
        total += count;
    return total;
}

} // namespace lectorio::test
