/*
 * Gives the sync tests a backend on loopback, signed-in clients and simulated devices, and turns
 * asynchronous calls into blocking ones through runWithin. A change on a device goes from its
 * store to local preferences, then to its sync service and on to the backend; a pull comes back
 * through refreshFromSync. The current namespace belongs to the whole process, so a test with two
 * devices calls enterNamespace each time it turns to the other one. Captured log lines are
 * process-wide too, and a mutex guards them.
 */
#include "study_sync_fixture.h"

#include "bootstrap/user_session_lifecycle.h"

#include "services/backend/backend_error.h"
#include "services/backend/session_vault.h"
#include "services/session/supabase_service.h"
#include "services/session/user_session.h"
#include "support/run_task.h"
#include "support/state_wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <qcoro/qcorotask.h>

namespace lectorio::test {
namespace {

// Every awaited step of these tests ends within this, so that a hang fails fast.
constexpr std::chrono::milliseconds kStepLimit(15000);

QMutex g_logMutex;
QStringList g_lines;
QList<qint64> g_times;
QElapsedTimer g_clock;
QtMessageHandler g_previous = nullptr;
int g_captures = 0;
QList<std::pair<QString, std::function<void()>>> g_whenLogged;

// Collects the callbacks due for this line under the lock, but posts them and calls the earlier
// handler after releasing it: the mutex is not recursive, so a message logged while it is held
// would deadlock.
void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    QList<std::function<void()>> due;
    {
        QMutexLocker lock(&g_logMutex);
        g_lines.append(message);
        g_times.append(g_clock.elapsed());
        // Runs from the end so that takeAt(i) doesn't shift entries still to be visited. Each
        // callback fires once, and two matched by one line are posted in reverse order of
        // registration.
        for (qsizetype i = g_whenLogged.size() - 1; i >= 0; --i)
            if (message.contains(g_whenLogged.at(i).first))
                due.append(g_whenLogged.takeAt(i).second);
    }
    for (std::function<void()> &then : due)
        QTimer::singleShot(0, QCoreApplication::instance(), std::move(then));
    if (g_previous)
        g_previous(type, context, message);
}

} // namespace

LogCapture::LogCapture()
{
    // Only the first of several live captures installs the handler; a second install would make
    // captureMessage its own g_previous and recurse without end.
    if (g_captures++ == 0)
        g_previous = qInstallMessageHandler(captureMessage);
    // A nested capture also wipes what the outer one has gathered, as they share the lists.
    clear();
}

LogCapture::~LogCapture()
{
    if (--g_captures == 0) {
        qInstallMessageHandler(g_previous);
        QMutexLocker lock(&g_logMutex);
        g_whenLogged.clear();
    }
}

QStringList LogCapture::lines() const
{
    QMutexLocker lock(&g_logMutex);
    return g_lines;
}

int LogCapture::count(const QString &fragment) const
{
    int n = 0;
    for (const QString &line : lines())
        n += line.contains(fragment) ? 1 : 0;
    return n;
}

qint64 LogCapture::firstTimeOf(const QString &fragment) const
{
    QMutexLocker lock(&g_logMutex);
    // Lines and times are appended and cleared together, so one index fits both lists.
    for (qsizetype i = 0; i < g_lines.size(); ++i)
        if (g_lines.at(i).contains(fragment))
            return g_times.at(i);
    return -1;
}

void LogCapture::whenLogged(const QString &fragment, std::function<void()> then)
{
    QMutexLocker lock(&g_logMutex);
    g_whenLogged.append({fragment, std::move(then)});
}

void LogCapture::clear()
{
    QMutexLocker lock(&g_logMutex);
    g_lines.clear();
    g_times.clear();
    g_whenLogged.clear();
    g_clock.start();
}

StudyBackend::StudyBackend(const QString &databasePath, quint16 port)
{
    local::LocalBackendOptions options;
    options.databasePath = databasePath;
    _server = std::make_unique<local::LocalBackend>(options);
    local::registerDefaultSchema(*_server);
    if (!_server->start(port))
        qFatal("local backend did not start");
}

namespace {

// Every account has the same password, so an email used again, from another client too, reaches
// the same user. Any BackendError from the sign-in leads to a sign-up, whose own error then goes
// to the caller.
QString signInOrUp(BackendClient &client, const QString &email)
{
    const QString password = QStringLiteral("correct horse battery");
    try {
        runWithin(client.auth().signInWithPassword(email, password), kStepLimit);
    } catch (const BackendError &) {
        runWithin(client.auth().signUp(email, password), kStepLimit);
    }
    return client.auth().currentUserId();
}

} // namespace

ProcessBackend::ProcessBackend()
{
    runWithin(SupabaseService::instance().initialize(_backend.config(), std::make_shared<MemorySessionVault>()),
              kStepLimit);
    _backend.server().setRequestObserver([this](const local::HttpRequest &request) {
        if (request.path.startsWith(QLatin1String("/rest/v1/user_synced_rows")))
            ++restRequests;
    });
}

// The destructor body runs before _backend is destroyed, so the service is reset while its server
// still exists.
ProcessBackend::~ProcessBackend() { SupabaseService::instance().resetForTesting(); }

BackendClient &ProcessBackend::client() { return SupabaseService::instance().client(); }

QString ProcessBackend::signIn(const QString &email) { return signInOrUp(client(), email); }

void ProcessBackend::signOut() { runWithin(client().auth().signOut(), kStepLimit); }

std::optional<QList<SyncedRow>> ProcessBackend::fetch(const QString &collection)
{
    return runWithin(UserRowSync::fetchAll(collection), kStepLimit);
}

BackendConfig StudyBackend::config() const
{
    return BackendConfig{_server->url(), _server->options().publishableKey, std::chrono::milliseconds(15000)};
}

SignedInClient::SignedInClient(const BackendConfig &config)
    : _client(std::make_unique<BackendClient>(_network, config, std::make_shared<MemorySessionVault>()))
{
    _client->auth().setAutoRefresh(false);
}

QString SignedInClient::signIn(const QString &email) { return signInOrUp(*_client, email); }

void SignedInClient::signOut() { runWithin(_client->auth().signOut(), kStepLimit); }

TestStudyStore::TestStudyStore(PreferenceStore &prefs) : _repository(&prefs, {}) {}

QCoro::Task<> TestStudyStore::refreshFromSync(BibleStudySnapshot snapshot)
{
    ++refreshes;
    _snapshot = std::move(snapshot);
    co_await _repository.save(_snapshot);
}

void TestStudyStore::reload()
{
    // Kept with the snapshot so that loadedNamespace() still names the owner of the loaded data
    // after the process has moved to another namespace.
    _namespace = UserSession::currentNamespace();
    _snapshot = runWithin(_repository.load(), kStepLimit);
}

// A null `sync` changes only the local copy, which lets a test make device and server differ.
void TestStudyStore::change(BibleStudySnapshot snapshot, SyncService *sync)
{
    _snapshot = std::move(snapshot);
    runWithin(_repository.save(_snapshot), kStepLimit);
    if (sync)
        sync->queuePush(_snapshot, UserSession::currentNamespace());
}

StudyDevice::StudyDevice(const BackendConfig &config, const QString &deviceId, SyncService::Timings timings)
    : _prefs(PreferenceStore::open(_dir.filePath(QStringLiteral("prefs.sqlite")))), _account(config)
{
    _store = std::make_unique<TestStudyStore>(*_prefs);
    // A push may still be retrying when the device goes: it then finds no client.
    const QPointer<BackendClient> client = &_account.client();
    PreferenceStore *prefs = _prefs.get();
    _makeSync = [client, deviceId, timings, prefs] {
        auto source = [client] { return client.data(); };
        // The id is passed as an argument to the inner coroutine, whose frame then holds its own
        // copy. A captured id would live in the lambda object, which may be gone when the
        // coroutine resumes.
        auto deviceIdSource = [deviceId]() -> QCoro::Task<QString> {
            return [](QString id) -> QCoro::Task<QString> { co_return id; }(deviceId);
        };
        return std::make_unique<SyncService>(
            SupabaseBibleStudyRepository(source, deviceIdSource, [](int) { return std::chrono::milliseconds(20); }),
            source, timings, prefs);
    };
    _sync = _makeSync();
}

// The new service is built before the old one is destroyed, so both exist for a moment over the
// same preferences.
void StudyDevice::restartSync() { _sync = _makeSync(); }

StudyDevice::~StudyDevice() = default;

void StudyDevice::enterNamespace()
{
    // Must come before reload(), which reads the namespace set here. An empty user id, as after a
    // sign-out, becomes nullopt.
    UserSession::setFromSupabaseUserId(_account.userId().isEmpty() ? std::nullopt : std::optional<QString>(_account.userId()));
    _store->reload();
}

void StudyDevice::pull() { runWithin(_sync->pullAndRefresh(_store.get()), kStepLimit); }

void StudyDevice::change(BibleStudySnapshot snapshot) { _store->change(std::move(snapshot), _sync.get()); }

bool StudyDevice::settlePushes(int timeoutMs)
{
    // A snapshot still waiting counts as settled while nobody is signed in. With one pending and
    // no push running, this is true when signed out and false when signed in.
    return waitForState([this] { return !_sync->isPushing() && !(_sync->hasPending() && !_account.userId().isEmpty()); },
                        timeoutMs);
}

TableRequests::TableRequests(local::LocalBackend &server, const QString &table)
{
    // The observer keeps a pointer to this object, so it must stay in place while the server
    // handles requests. The match is by prefix: a table whose name merely begins with `table` is
    // counted too.
    server.setRequestObserver([this, prefix = QStringLiteral("/rest/v1/") + table](const local::HttpRequest &request) {
        if (!request.path.startsWith(prefix))
            return;
        if (request.method == "POST")
            ++posts;
        else
            ++reads;
    });
}

Json rowsOf(BackendClient &client, const QString &table)
{
    return runWithin(client.from(table).select().eq(QStringLiteral("user_id"), client.auth().currentUserId()).execute(), kStepLimit);
}

void migrateGuestKeysOf(StudyDevice &device)
{
    // mergeGuestDataInto is given only the target namespace, so the process-wide store is swapped
    // for this device's during the call. The earlier one is put back afterwards, or null if there
    // was none.
    PreferenceStore *previous = PreferenceStore::hasInstance() ? &PreferenceStore::instance() : nullptr;
    PreferenceStore::setInstance(&device.prefs());
    runWithin(mergeGuestDataInto(QStringLiteral("user_") + device.account().userId()), kStepLimit);
    PreferenceStore::setInstance(previous);
}

Topic topic(const QString &id, qint64 updatedAt, const QString &name)
{
    return Topic{.id = id, .name = name, .color = QStringLiteral("#3498DB"), .description = std::nullopt, .isCustom = true,
                 .passageCount = 0, .createdAt = 1000, .updatedAt = updatedAt};
}

StudyNote note(const QString &id, const QString &passageId, const QString &title, qint64 updatedAt)
{
    return StudyNote{.id = id, .passageId = passageId, .title = title, .content = QStringLiteral("[]"), .topicIds = {},
                     .createdAt = 1000, .updatedAt = updatedAt};
}

BiblePassage passage(const QString &id)
{
    BiblePassage p;
    p.id = id;
    p.reference = BibleReference{QStringLiteral("Romans"), 8, 28, std::nullopt};
    p.text = QStringLiteral("And we know that all things work together for good");
    return p;
}

} // namespace lectorio::test
