/*
 * Starts a local backend, points the process-wide backend client at it with a session kept in
 * memory, and records the body of each AI request that arrives. Because the client and the
 * analysis services outlive a single rig, their state is cleared both when a rig is made and when
 * it goes. A test then signs in, calls a service and compares the recorded bodies or the stored
 * preferences.
 */
#include "support/analysis_backend_rig.h"

#include "analysis_kinds.h"
#include "features/consensus/application/commentary_consensus_service.h"
#include "features/lexeme_analysis/application/lexeme_chart_insight_service.h"
#include "features/lexeme_analysis/application/lexeme_history_insight_service.h"
#include "features/lexeme_analysis/application/lexeme_insight_service.h"
#include "services/analysis/interpretive_weight_service.h"
#include "services/analysis/multi_reference_weight_service.h"
#include "services/analysis/reference_type_suggestion_service.h"
#include "services/analysis/reference_weight_service.h"
#include "services/analysis/topic_suggestion_service.h"
#include "services/analysis/topic_verse_weight_service.h"
#include "services/backend/backend_client.h"
#include "services/backend/session_vault.h"
#include "services/session/supabase_service.h"

#include <QFile>

#include <sqlite3.h>

using namespace std::chrono_literals;

namespace lectorio::test {

AnalysisRig::AnalysisRig()
{
    // An answer still cached from an earlier test would be given without a request, and the
    // recorded calls would come out too low.
    clearMemoryCaches();
    local::registerDefaultSchema(_server);
    local::registerAnalysisKinds(_server);
    // Port 0 lets the system pick a free port, so the address is known only after this call and
    // the client is configured below it.
    if (!_server.start(0))
        qFatal("the local backend could not listen on loopback");
    _server.setRequestObserver([this](const local::HttpRequest &request) {
        // Parsing does not throw here: a malformed body is kept as a discarded value and still
        // counts as a call.
        if (request.path == QLatin1String("/functions/v1/ai-generate"))
            _aiBodies.append(Json::parse(request.body.toStdString(), nullptr, false));
    });
    const BackendConfig config{_server.url(), _server.options().publishableKey, 10000ms};
    runToEnd(SupabaseService::instance().initialize(config, std::make_shared<MemorySessionVault>()));
    // No token refresh may add requests of its own during a test.
    SupabaseService::instance().client().auth().setAutoRefresh(false);
}

AnalysisRig::~AnalysisRig()
{
    // The members outlive this body, so the server is still there while the client is taken down.
    SupabaseService::instance().resetForTesting();
    clearMemoryCaches();
}

void AnalysisRig::signIn()
{
    // Static, so the number goes on across rigs and no address is used twice in the process.
    static int users = 0;
    const QString email = QStringLiteral("reader%1@example.org").arg(++users);
    runToEnd(SupabaseService::instance().client().auth().signUp(email, QStringLiteral("secret-pass")));
}

void AnalysisRig::signOut() { runToEnd(SupabaseService::instance().client().auth().signOut()); }

Json AnalysisRig::lastAiBody() const { return _aiBodies.isEmpty() ? Json() : _aiBodies.last(); }

void AnalysisRig::refusePreferenceWrites()
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(_prefs.path()).constData(), &db);
    // Triggers are part of the database file, so they also bind the connection the preference
    // store already has open. ABORT undoes the failing statement, and reads fire no trigger.
    const char *refuse = "CREATE TRIGGER refuse_insert BEFORE INSERT ON preferences BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
                         "CREATE TRIGGER refuse_update BEFORE UPDATE ON preferences BEGIN SELECT RAISE(ABORT, 'disk full'); END;";
    const int rc = sqlite3_exec(db, refuse, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        qFatal("could not make the preference database refuse writes");
}

Json AnalysisRig::storedAnswer(const QString &key)
{
    const std::optional<QString> stored = _prefs.store().getString(key);
    if (!stored)
        return nullptr;
    // Text that does not parse yields a discarded value, which is turned into plain null so
    // callers have one case to test.
    const Json decoded = Json::parse(stored->toStdString(), nullptr, false);
    return decoded.is_discarded() ? Json() : decoded;
}

void AnalysisRig::clearMemoryCaches()
{
    InterpretiveWeightService::clearMemoryCache();
    ReferenceWeightService::instance().clearMemoryCache();
    MultiReferenceWeightService::instance().clearMemoryCache();
    TopicVerseWeightService::instance().clear();
    TopicSuggestionService::instance().clearMemoryCache();
    ReferenceTypeSuggestionService::instance().clearMemoryCache();
    CommentaryConsensusService::clearMemoryForTesting();
    LexemeHistoryInsightService::clearMemoryForTesting();
    LexemeChartInsightService::clearMemoryForTesting();
    LexemeInsightService::clearMemoryForTesting();
}

} // namespace lectorio::test
