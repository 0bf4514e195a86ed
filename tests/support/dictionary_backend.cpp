/*
 * Builds a backend whose table rows are known exactly and records the requests made to its tables.
 * The constructor resets the process-wide services, points SUPABASE_URL at the local server,
 * initializes the client and seeds both tables, and only then starts observing. Recorded requests
 * and the hook live in shared objects held by both the fixture and the observer, and takeReads()
 * drains the record one table at a time. The destructor detaches the observer before it resets the
 * services and restores the variable.
 */
#include "support/dictionary_backend.h"

#include "services/backend/session_vault.h"
#include "services/dictionary/dictionary_service.h"
#include "services/dictionary/isbe_service.h"
#include "services/session/supabase_service.h"
#include "support/file_bytes.h"

namespace lectorio::test {
namespace {

// Columns not named in fields are absent from the row, not null: en-stop-1 has an empty body,
// while en-stop-2 has no body key at all. A field that repeats id, lang or lookup_key would
// replace the argument.
Json dictionaryRow(const char *id, const char *lang, const char *key, Json fields)
{
    Json row{{"id", id}, {"lang", lang}, {"lookup_key", key}};
    row.update(fields);
    return row;
}

// Keys: "carry" two entries and an alias (the alias is not followed), "god"
// only an alias whose target id needs quoting in a list, "stop" only empty
// bodies, "bless" seven entries inserted out of order, "holy" a number as
// syllables, Spanish "hablar" one entry, and a French row no lookup reaches.
Json handMadeDictionaryRows()
{
    // Row order matters: en-carry-2 stands before en-carry-1, and the "bless" rows come as 7, 3,
    // 1, 5, 2, 6, 4, so insertion order cannot pass for id order. Each "bless" body spells its
    // id's number, which lets a result's order be read from its text.
    return Json::array({
        dictionaryRow("en-carry-2", "en", "carry",
                      {{"headword", "carry"}, {"pos", "noun"}, {"body", "The range of a gun."}, {"source", "enwiktionary"}}),
        dictionaryRow("en-carry-1", "en", "carry",
                      {{"headword", "carry"}, {"pos", "verb"}, {"syllables", "car·ry"}, {"pronunciation", "/ˈkæɹi/"},
                       {"body", "To bear from one place to another."}, {"source", "enwiktionary"}}),
        dictionaryRow("en-carry-3", "en", "carry", {{"alias_of", "en-bless-1"}}),
        dictionaryRow("en-god-alias", "en", "god", {{"headword", "god"}, {"alias_of", "en-god (deity), 1"}}),
        dictionaryRow("en-god (deity), 1", "en", "god (deity)",
                      {{"headword", "God"}, {"pos", "proper noun"}, {"body", "The one supreme being."}, {"source", "enwiktionary"}}),
        dictionaryRow("en-stop-1", "en", "stop", {{"headword", "stop"}, {"body", ""}}),
        dictionaryRow("en-stop-2", "en", "stop", {{"headword", "stop"}}),
        dictionaryRow("en-bless-7", "en", "bless", {{"headword", "bless"}, {"body", "seventh"}}),
        dictionaryRow("en-bless-3", "en", "bless", {{"headword", "bless"}, {"body", "third"}}),
        dictionaryRow("en-bless-1", "en", "bless", {{"headword", "bless"}, {"body", "first"}}),
        dictionaryRow("en-bless-5", "en", "bless", {{"headword", "bless"}, {"body", "fifth"}}),
        dictionaryRow("en-bless-2", "en", "bless", {{"headword", "bless"}, {"body", "second"}}),
        dictionaryRow("en-bless-6", "en", "bless", {{"headword", "bless"}, {"body", "sixth"}}),
        dictionaryRow("en-bless-4", "en", "bless", {{"headword", "bless"}, {"body", "fourth"}}),
        dictionaryRow("en-holy-1", "en", "holy", {{"headword", "holy"}, {"syllables", 2}, {"body", "Set apart."}}),
        dictionaryRow("es-hablar-1", "es", "hablar",
                      {{"headword", "hablar"}, {"pos", "verbo"}, {"body", "Articular palabras."}, {"source", "eswiktionary"}}),
        dictionaryRow("fr-carry-1", "fr", "carry", {{"headword", "carry"}, {"body", "Not a dictionary we have."}}),
    });
}

// The default is an empty object because update() throws when given null.
Json isbeRow(const char *id, const char *headword, Json fields = Json::object())
{
    Json row{{"id", id}, {"headword", headword}};
    row.update(fields);
    return row;
}

// "jehovah" and "jah" redirect to "lord", "selah" to itself, "nimrod" to an
// id without a row; "manna" has a number for its body.
Json handMadeIsbeRows()
{
    // Three headwords begin with LORD, so a prefix match finds isbe-lord, isbe-lord-2 and
    // isbe-lords, and only the exact headword singles out the first.
    return Json::array({
        isbeRow("isbe-angel", "ANGEL", {{"body", "A messenger of God."}, {"see_also", Json::array({"isbe-gabriel"})}}),
        isbeRow("isbe-lord", "LORD", {{"body", "The covenant name of God."}}),
        isbeRow("isbe-lord-2", "LORD (second article)", {{"body", "Never the first id."}}),
        isbeRow("isbe-lords", "LORDS", {{"body", "A plural no lookup reaches first."}}),
        isbeRow("isbe-jehovah", "JEHOVAH", {{"body", "See LORD."}, {"redirect_to", "isbe-lord"}}),
        isbeRow("isbe-jah", "JAH", {{"body", "See LORD."}, {"redirect_to", "isbe-lord"}}),
        isbeRow("isbe-selah", "SELAH", {{"body", "A musical sign."}, {"redirect_to", "isbe-selah"}}),
        isbeRow("isbe-nimrod", "NIMROD", {{"body", "See the missing article."}, {"redirect_to", "isbe-missing"}}),
        isbeRow("isbe-manna", "MANNA", {{"body", 42}}),
        isbeRow("isbe-gabriel", "GABRIEL", {{"body", "One of the two angels named in Scripture."}}),
    });
}

// Both services are singletons that outlive the fixture, so whatever they hold would otherwise
// carry over into the next test.
void resetDictionaryServices()
{
    DictionaryService::instance().resetForTesting();
    IsbeService::instance().resetForTesting();
}

} // namespace

DictionaryBackend::DictionaryBackend() : _previousUrl(qgetenv("SUPABASE_URL"))
{
    SupabaseService::instance().resetForTesting();
    resetDictionaryServices();
    // Must precede initialize(), so that the variable already names the local server when the
    // client starts.
    reconfigure();
    runToEnd(SupabaseService::instance().initialize(_backend.config(), std::make_shared<MemorySessionVault>()));
    server().seedRows(QStringLiteral("dictionary_entries"), handMadeDictionaryRows());
    server().seedRows(QStringLiteral("isbe_entries"), handMadeIsbeRows());
    // The observer captures the shared pointers, not the fixture. Since it reads *hook at each
    // request, a hook given later through setReadHook() takes effect without installing the
    // observer again.
    auto reads = _reads;
    auto hook = _readHook;
    server().setRequestObserver([reads, hook](const local::HttpRequest &request) {
        if (!request.path.startsWith(QLatin1String("/rest/v1/")))
            return;
        // Recorded before the hook runs, so a request counts even when the hook makes the backend
        // fail it.
        reads->append(request);
        if (*hook)
            (*hook)(request);
    });
    for (const char *asset : {"dictionary/en.json", "dictionary/es.json", "isbe/headwords.json"})
        copyFixtureAsset(QString::fromLatin1(asset));
}

DictionaryBackend::~DictionaryBackend()
{
    // The server is a member and still runs here; without an observer, requests made during the
    // resets are neither recorded nor passed to a hook.
    server().setRequestObserver({});
    SupabaseService::instance().resetForTesting();
    resetDictionaryServices();
    qputenv("SUPABASE_URL", _previousUrl);
}

QList<local::HttpRequest> DictionaryBackend::takeReads(const QString &table)
{
    QList<local::HttpRequest> taken;
    QList<local::HttpRequest> others;
    // The path must match whole: "isbe_entries" takes only /rest/v1/isbe_entries, and requests for
    // other tables stay, in order, for their own call.
    for (const local::HttpRequest &request : std::as_const(*_reads))
        (request.path == QStringLiteral("/rest/v1/") + table ? taken : others).append(request);
    *_reads = others;
    return taken;
}

// Changes only the environment variable; the client and the services are not reset here.
void DictionaryBackend::unconfigure() { qputenv("SUPABASE_URL", "https://YOUR_PROJECT.supabase.co"); }

// Uses the running server's address, not the value saved in _previousUrl, which is for the
// destructor alone.
void DictionaryBackend::reconfigure() { qputenv("SUPABASE_URL", server().url().toString().toUtf8()); }

void DictionaryBackend::copyFixtureAsset(const QString &relative)
{
    // LECTORIO_SOURCE_DIR must name the source tree, as the fixture is read from there.
    _assets.write(relative, readFileBytes(qEnvironmentVariable("LECTORIO_SOURCE_DIR") + QStringLiteral("/tests/fixtures/") + relative));
}

} // namespace lectorio::test
