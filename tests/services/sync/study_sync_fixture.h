#pragma once

// A local backend with the study tables on loopback, signed-in clients of it,
// a study store that keeps its data in its own preference store, and a
// capture of log lines.

#include "data/local_bible_study_repository.h"
#include "data/remote_bible_study_repository.h"
#include "local_backend.h"
#include "platform/preference_store.h"
#include "services/backend/backend_client.h"
#include "services/sync/bible_study_store_sync.h"
#include "services/sync/sync_service.h"
#include "services/sync/user_row_sync.h"

#include "services/http/http_client.h"
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace lectorio::test {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    [[nodiscard]] QStringList lines() const;
    [[nodiscard]] int count(const QString &fragment) const;
    [[nodiscard]] bool contains(const QString &fragment) const { return count(fragment) > 0; }
    // Milliseconds since the capture began at which the first line holding
    // `fragment` was logged; -1 when none was.
    [[nodiscard]] qint64 firstTimeOf(const QString &fragment) const;
    // Runs `then` on the event loop's next pass once a line holding
    // `fragment` is logged: before any timer the logging code starts after it.
    void whenLogged(const QString &fragment, std::function<void()> then);
    void clear();
};

class StudyBackend {
public:
    // Starts on a free port of 127.0.0.1 (or `port`) over the database file.
    explicit StudyBackend(const QString &databasePath = QStringLiteral(":memory:"), quint16 port = 0);
    [[nodiscard]] local::LocalBackend &server() { return *_server; }
    [[nodiscard]] BackendConfig config() const;
    [[nodiscard]] quint16 port() const { return _server->port(); }

private:
    std::unique_ptr<local::LocalBackend> _server;
};

// The process's backend client against a local backend, as the boot sets it up.
class ProcessBackend {
public:
    ProcessBackend();
    ~ProcessBackend();

    [[nodiscard]] BackendClient &client();
    [[nodiscard]] local::LocalBackend &server() { return _backend.server(); }
    // Signs up (first time) or in; the user id.
    QString signIn(const QString &email);
    void signOut();
    [[nodiscard]] std::optional<QList<SyncedRow>> fetch(const QString &collection);

    // Requests to the user_synced_rows table.
    int restRequests = 0;

private:
    StudyBackend _backend;
};

// One client with its own network access and session.
class SignedInClient {
public:
    explicit SignedInClient(const BackendConfig &config);
    [[nodiscard]] BackendClient &client() { return *_client; }
    // Signs up (first time) or in; the user id.
    QString signIn(const QString &email);
    void signOut();
    [[nodiscard]] QString userId() const { return _client->auth().currentUserId(); }

private:
    HttpClient _network;
    std::unique_ptr<BackendClient> _client;
};

// A study store of one device: its data in memory, saved to its own preferences.
class TestStudyStore final : public BibleStudyStoreSync {
    Q_OBJECT
public:
    explicit TestStudyStore(PreferenceStore &prefs);
    [[nodiscard]] BibleStudySnapshot currentSnapshot() const override { return _snapshot; }
    [[nodiscard]] QString loadedNamespace() const override { return _namespace; }
    QCoro::Task<> refreshFromSync(BibleStudySnapshot snapshot) override;
    void setSyncing(bool syncing) override { _syncing = syncing; }

    // Loads the current namespace's data.
    void reload();
    // Replaces the data, saves it locally and hands it to `sync`.
    void change(BibleStudySnapshot snapshot, SyncService *sync);
    [[nodiscard]] LocalBibleStudyRepository &repository() { return _repository; }
    [[nodiscard]] bool isSyncing() const { return _syncing; }
    int refreshes = 0;

private:
    LocalBibleStudyRepository _repository;
    BibleStudySnapshot _snapshot;
    QString _namespace;
    bool _syncing = false;
};

// One device of a user: preferences, client, store and sync service.
class StudyDevice {
public:
    StudyDevice(const BackendConfig &config, const QString &deviceId, SyncService::Timings timings = {});
    ~StudyDevice();
    [[nodiscard]] SignedInClient &account() { return _account; }
    [[nodiscard]] TestStudyStore &store() { return *_store; }
    [[nodiscard]] SyncService &sync() { return *_sync; }
    [[nodiscard]] PreferenceStore &prefs() { return *_prefs; }
    // Sets the namespace to this device's user, as the session lifecycle does.
    void enterNamespace();
    // A new sync service over the same preferences, as after a restart.
    void restartSync();
    void pull();
    void change(BibleStudySnapshot snapshot);
    // Waits until no push runs or waits.
    [[nodiscard]] bool settlePushes(int timeoutMs = 20000);

private:
    QTemporaryDir _dir;
    std::unique_ptr<PreferenceStore> _prefs;
    SignedInClient _account;
    std::unique_ptr<TestStudyStore> _store;
    std::function<std::unique_ptr<SyncService>()> _makeSync;
    std::unique_ptr<SyncService> _sync;
};

// Counts the requests that reach one REST table: writes (POST) and the rest.
struct TableRequests {
    TableRequests(local::LocalBackend &server, const QString &table);
    int posts = 0;
    int reads = 0;
};

// The rows of a table as the signed-in user sees them, tombstones included.
[[nodiscard]] Json rowsOf(BackendClient &client, const QString &table);

// The guest's keys brought into the user's namespace, as a sign-in does, on
// this device's preferences; what it kept is told by the process's sync service.
void migrateGuestKeysOf(StudyDevice &device);

[[nodiscard]] Topic topic(const QString &id, qint64 updatedAt, const QString &name = QStringLiteral("Topic"));
[[nodiscard]] StudyNote note(const QString &id, const QString &passageId, const QString &title, qint64 updatedAt);
[[nodiscard]] BiblePassage passage(const QString &id);

} // namespace lectorio::test
