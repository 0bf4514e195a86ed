#pragma once

// A server on 127.0.0.1 that speaks the hosted backend's HTTP API for what the
// program uses: auth, REST tables and functions, storage and edge functions.
// Tests start it in-process on a free port; tools/local_backend/main.cpp runs
// it by hand.

#include "ai_generate_function.h"
#include "code_limits.h"
#include "desktop_build_signer.h"
#include "function_endpoints.h"
#include "http_limits.h"
#include "object_maker.h"
#include "redirect_allow_list.h"
#include "request_holds.h"
#include "rest_endpoints.h"
#include "table_layout.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace lectorio::local {

class AuthEndpoints;
class HttpListener;
class StorageEndpoints;
class SqliteDb;

struct LocalBackendOptions {
    QString databasePath = QStringLiteral(":memory:");
    QString publishableKey = QStringLiteral("local-publishable-key");
    QString fixturesDir;
    int accessTokenLifetimeSeconds = 3600;
    // A bearer that may write the public buckets; empty: nobody may over HTTP.
    QString serviceRoleKey;
    QStringList redirectAllowList = defaultRedirectAllowList();
    HttpLimits limits;
    // The most rows one table read answers, as the hosted REST server's
    // max-rows; 0: no maximum.
    int maxRows = 0;
    // Sign-up answers no session until the mailed code is verified.
    bool requireEmailConfirmation = false;
    // How often mailed codes may be asked for and guessed.
    CodeLimits codeLimits;
    // The work one request's statements may do together (SQLite's steps and
    // pattern comparisons): every statement runs on the one thread that
    // serves everyone. Past it the request is answered 503.
    qint64 workPerRequest = 500'000'000;
    // What one account's rows of one table may hold, in bytes of their
    // values; a write past it is answered 413 and changes nothing.
    qint64 maxAccountTableBytes = 64LL * 1024 * 1024;
    // The seed of the key that signs published desktop builds (hex).
    QByteArray desktopBuildSigningSeed = QByteArray(kTestDesktopBuildSeedHex);
};

class LocalBackend final : public QObject {
    Q_OBJECT
public:
    explicit LocalBackend(LocalBackendOptions options = {}, QObject *parent = nullptr);
    ~LocalBackend() override;

    // Listens on 127.0.0.1:port (0: any free port). False when it cannot.
    bool start(quint16 port = 0);
    // Stops listening: new connections are refused, open ones are answered.
    // start() with the port it had listens there again.
    void stop();
    [[nodiscard]] quint16 port() const;
    [[nodiscard]] QUrl url() const;
    [[nodiscard]] const LocalBackendOptions &options() const { return _options; }
    [[nodiscard]] int openConnections() const;
    [[nodiscard]] int connectionsWithoutHead() const;
    // Bytes of unfinished request bodies held against the body budget now.
    [[nodiscard]] qint64 bodyBytesHeld() const;
    // Bytes of answers not yet taken by their clients.
    [[nodiscard]] qint64 answerBytesHeld() const;
    // Large answers waiting for room in the answer budget.
    [[nodiscard]] int answersWaiting() const;
    // The listener waits for a descriptor to come free before accepting again.
    [[nodiscard]] bool isAcceptPaused() const;

    void registerTable(const TableLayout &spec);
    void registerFunction(const QString &name, RpcHandler handler);
    void registerFunctionResponder(const QString &name, RpcResponder responder);
    void registerBucket(const QString &name, bool isPublic);
    // A private bucket every signed-in user may read (see StorageEndpoints).
    void registerSignedInBucket(const QString &name);
    // A private bucket of per-user folders (see StorageEndpoints).
    void registerOwnerFolderBucket(const QString &name);
    // Test hook: rows put straight into a table, as its owner would (see
    // RestEndpoints::seedRows).
    void seedRows(const QString &table, const Json &rows);
    // Test hook: every `method` request on the table answers status (see
    // RestEndpoints::failTable).
    void failTable(const QString &table, const QByteArray &method, int status);
    // Test hooks: the table's `method` requests wait unanswered until released
    // (see RestEndpoints::holdTable).
    void holdTable(const QString &table, const QByteArray &method);
    void releaseTable(const QString &table, const QByteArray &method);
    [[nodiscard]] int heldRequests(const QString &table, const QByteArray &method) const;
    // Test hook: the table answers as missing from the schema (RestEndpoints::hideTable).
    void hideTable(const QString &table);
    // Storage test hooks (see StorageEndpoints).
    void putObject(const QString &bucket, const QString &name, const QByteArray &data,
                   const QString &contentType = QStringLiteral("application/json"));
    void failObject(const QString &bucket, const QString &name, int status);
    // See StorageEndpoints::registerObjectMaker.
    void registerObjectMaker(const QString &bucket, ObjectMaker maker);
    [[nodiscard]] QStringList takePublicReads();
    // Publishes "desktop-latest-linux.json" in "desktop-builds" for the
    // installer's bytes at `url`, signed with the desktop build key.
    void publishDesktopBuild(qint64 build, const QString &version, const QString &url, const QByteArray &installer);
    // The raw public half of that key, as a build ships it.
    [[nodiscard]] QByteArray desktopBuildPublicKey() const;
    // Test hook: the names of the objects a bucket holds, in name order.
    [[nodiscard]] QStringList objectNames(const QString &bucket) const;
    // A null fixture removes the one set, so the function answers on its own again.
    void setFunctionFixture(const QString &name, const Json &fixture);
    // Test hook: answers that function's calls by body (see FunctionEndpoints).
    void setFunctionHandler(const QString &name, FunctionHandler handler);
    [[nodiscard]] Json lastFunctionRequest(const QString &name) const;
    // The function's own answer, told who calls, when no handler or fixture is set.
    void setDefaultFunctionHandler(const QString &name, CallerFunctionHandler handler);
    // A sermon's "[m:ss] …" transcript, found by its recording's SHA-256 (hex) or its video id.
    void registerJournalTranscript(const QString &key, const QString &timedTranscript);
    [[nodiscard]] std::optional<QString> journalTranscript(const QString &key) const;
    // "ai-generate" answers a kind with this output, streamed (see
    // AiGenerateFunction); a fixture of "ai-generate" still wins.
    void registerAiGenerateKind(const QString &kind, AiGenerateOutput output,
                                AiGenerateCallers callers = AiGenerateCallers::anyone);
    // A kind answered whole or with its own events.
    void registerAiGenerateResponder(const QString &kind, FunctionHandler responder);
    // Test hooks: "ai-generate" calls of the kind wait unanswered, as on a
    // stalled server, until released; released, they are answered, and every
    // later one at once (see RequestHolds).
    void holdAiGenerateKind(const QString &kind);
    void releaseAiGenerateKind(const QString &kind);
    [[nodiscard]] int heldAiGenerateRequests(const QString &kind) const;

    // As LocalBackendOptions::requireEmailConfirmation, from now on.
    void setRequireEmailConfirmation(bool required);
    // The codes mailed to the address (sign-up and recovery), oldest first.
    [[nodiscard]] QStringList mailedCodes(const QString &email) const;
    // Told of every mailed code; the hand-run server prints them.
    void setMailObserver(std::function<void(const QString &email, const QString &code)> observer);

    // The tables (columns, keys, who reaches their rows), buckets and
    // database functions registered, as JSON; the hosted schema is checked
    // against it.
    [[nodiscard]] Json schemaDescription() const;

    // The server's database, for answers worked out from table content (the
    // topic scan's letter and hymn chunks).
    [[nodiscard]] SqliteDb &database() { return *_db; }

    // Moves the server's clock, so tests can make tokens expire.
    void advanceClock(qint64 seconds);
    // The server's clock, as tokens and accounts read it.
    [[nodiscard]] qint64 nowSeconds() const;
    // Lifetime of the access tokens issued from now on.
    void setAccessTokenLifetime(int seconds);
    // How many refresh-token grants were answered.
    [[nodiscard]] int refreshCount() const { return _refreshCount; }
    // Called with every request before it is answered, so tests can see what
    // a client sent.
    void setRequestObserver(std::function<void(const HttpRequest &)> observer) { _observer = std::move(observer); }

private:
    HttpResponse route(const HttpRequest &request);
    // route, with the refusals every endpoint shares.
    HttpResponse guardedRoute(const HttpRequest &request);

    LocalBackendOptions _options;
    std::unique_ptr<SqliteDb> _db;
    std::unique_ptr<BackendContext> _context;
    std::unique_ptr<AuthEndpoints> _auth;
    std::unique_ptr<RestEndpoints> _rest;
    std::unique_ptr<StorageEndpoints> _storage;
    std::unique_ptr<FunctionEndpoints> _functions;
    std::unique_ptr<AiGenerateFunction> _aiGenerate;
    RequestHolds _aiGenerateHolds; // by kind
    HttpListener *_listener = nullptr;
    int _refreshCount = 0;
    QHash<QString, QString> _journalTranscripts;
    std::function<void(const HttpRequest &)> _observer;
};

// The tables and buckets the program uses today.
void registerDefaultSchema(LocalBackend &backend);
// user_topic_scans (a header per user and topic) and user_topic_scan_items.
void registerTopicScanSchema(LocalBackend &backend);
// The read-only content catalogues, user_installed_library and the public
// buckets installs download from.
void registerCatalogSchema(LocalBackend &backend);
// user_profiles, one row per account that only its owner reads and writes.
void registerAccountSchema(LocalBackend &backend);
// cross_references, read-only verse-to-verse references.
void registerCrossReferenceSchema(LocalBackend &backend);
// A few voted cross-references of John 3:16–18, for a program run by hand.
void seedSampleCrossReferences(LocalBackend &backend);
// A few suggested sermon videos, each named a sample of this server, with a
// transcript its ingest summarises, for a program run by hand.
void seedSampleSermons(LocalBackend &backend);
// The public bucket "asset-packs" and the signed-in bucket "samples".
void registerAssetPackSchema(LocalBackend &backend);
// Tiny hand-made packs in "asset-packs" ("lexicon-definitions" at the given
// list version, 1 or 2; "tagged-corpus"; "plates") and the sample study pack
// "onboarding-sample-pack.json" in "samples".
void seedSampleAssetPacks(LocalBackend &backend, int lexiconDefinitionsVersion = 2);
// tagged_original_text, the tagged Hebrew and Greek words of books without a file.
void registerTaggedTextSchema(LocalBackend &backend);
// A few tagged words of Exodus 1.
void seedSampleTaggedText(LocalBackend &backend);
// The imported commentaries of a folder (Scofield's notes and the Treasury of
// David, "<id>.compact.json") as objects of "commentaries" and their
// commentary_catalog rows, addressed at the running server; the ids found.
QStringList seedSampleCommentaries(LocalBackend &backend, const QString &folder);
// The remarks of one imported commentary of that folder as commentary_verse_index
// rows (book ids made from its book names); the number of rows.
int seedSampleCommentaryVerseIndex(LocalBackend &backend, const QString &folder, const QString &id);

} // namespace lectorio::local
