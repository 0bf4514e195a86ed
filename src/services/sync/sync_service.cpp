/*
 * Carries study snapshots between this device and the signed-in user's account. Local changes
 * enter through queuePush, which keeps at most one waiting snapshot for a single push loop;
 * pullAndRefresh loads the account's rows, merges them with the store's and queues a push for
 * whatever the account lacks. Both sides share the set of row ids known to be on the server and
 * the record of server versions. Each entry point first calls observeUser, which resets that state
 * when the user changes, and code that resumes after a wait checks the user again before acting.
 */
#include "services/sync/sync_service.h"

#include "services/backend/backend_client.h"
#include "services/backend/backend_error.h"
#include "services/sync/bible_study_store_sync.h"
#include "services/session/device_registration_service.h"
#include "services/session/offline_grace_service.h"
#include "services/session/supabase_service.h"
#include "services/sync/sync_service_merge.h"
#include "services/session/user_session.h"
#include "platform/preference_store.h"
#include "utils/async.h"

#include <QDebug>
#include <QTimer>
#include <QUuid>

#include <numeric>

namespace lectorio {
namespace {

QString namespaceOf(const QString &userId) { return QStringLiteral("user_") + userId; }

bool isNotAuthenticated(std::exception_ptr error)
{
    // Recognised by its wording: if the message changes, these errors are retried like passing
    // ones.
    return describeException(error).contains(QLatin1String("not authenticated"));
}

// A copy with no account server set up: trying again cannot help.
bool isNoServer(std::exception_ptr error)
{
    // Rethrowing is how the type behind an exception_ptr is recovered; the last handler keeps
    // anything else from escaping.
    try {
        std::rethrow_exception(error);
    } catch (const BackendError &backend) {
        return backend.code() == QLatin1String("no_server");
    } catch (...) {
        return false;
    }
}

bool isNotWorthRetrying(std::exception_ptr error) { return isNotAuthenticated(error) || isNoServer(error); }

QString counts(const BibleStudySnapshot &snapshot)
{
    return QStringLiteral("%1 notes / %2 refs").arg(snapshot.notes.size()).arg(snapshot.references.size());
}

// What a push sends, table by table.
QString pushedCounts(const BibleStudySnapshot &snapshot)
{
    return QStringLiteral("%1 passages, %2 topics, %3 notes, %4 markups, %5 refs, %6 topic links, %7 verse notes, "
                          "%8 verse note appearances")
        .arg(snapshot.passages.size())
        .arg(snapshot.topics.size())
        .arg(snapshot.notes.size())
        .arg(snapshot.markups.size())
        .arg(snapshot.references.size())
        .arg(qsizetype(std::accumulate(snapshot.passageTopics.cbegin(), snapshot.passageTopics.cend(), qsizetype(0),
                                       [](qsizetype sum, const QStringList &topics) { return sum + topics.size(); })))
        .arg(snapshot.verseNotes.size())
        .arg(snapshot.verseNoteAppearances.size());
}

// What a pull saw live on the backend.
StudyRowIds liveIdsOf(const BibleStudySnapshot &remote)
{
    StudyRowIds ids;
    for (const auto &p : remote.passages) ids.passageIds.insert(p.id);
    for (const auto &t : remote.topics) ids.topicIds.insert(t.id);
    for (const auto &n : remote.notes) ids.noteIds.insert(n.id);
    for (const auto &m : remote.markups) ids.markupIds.insert(m.id);
    for (const auto &r : remote.references) ids.referenceIds.insert(r.id);
    for (const auto &v : remote.verseNotes) ids.verseNoteIds.insert(v.id);
    for (const auto &a : remote.verseNoteAppearances) ids.verseNoteAppearanceIds.insert(a.id);
    for (auto it = remote.passageTopics.cbegin(); it != remote.passageTopics.cend(); ++it)
        for (const QString &topicId : it.value())
            ids.passageTopicPairs.insert(passageTopicPair(it.key(), topicId));
    return ids;
}

// The keys in `now` that `before` lacks.
StudyRowIds addedSince(const StudyRowIds &before, const StudyRowIds &now)
{
    // One-way: from {a, b} to {b, c} this gives {c}, and the vanished a is not reported.
    StudyRowIds added = now;
    added.passageIds.subtract(before.passageIds);
    added.topicIds.subtract(before.topicIds);
    added.noteIds.subtract(before.noteIds);
    added.markupIds.subtract(before.markupIds);
    added.referenceIds.subtract(before.referenceIds);
    added.verseNoteIds.subtract(before.verseNoteIds);
    added.verseNoteAppearanceIds.subtract(before.verseNoteAppearanceIds);
    added.passageTopicPairs.subtract(before.passageTopicPairs);
    return added;
}

// Built outside the pull coroutine, whose lambda captures g++ 12 mishandles.
std::function<QCoro::Task<BibleStudySnapshot>()> remoteLoad(SupabaseBibleStudyRepository repository)
{
    // The closure owns its repository, and _retryLoad holds the closure in its own frame, so one
    // repository serves all attempts.
    return [repository = std::move(repository)] { return repository.load(); };
}

std::function<QCoro::Task<RemoteDeletedIds>()> remoteTombstones(SupabaseBibleStudyRepository repository)
{
    return [repository = std::move(repository)] { return repository.loadDeletedIds(); };
}

// Asked again at each use, so the service can exist before the backend is set up; until then the
// answer is null.
BackendClient *processClient()
{
    return SupabaseService::instance().isInitialized() ? &SupabaseService::instance().client() : nullptr;
}

QString serverVersionsKey(const QString &ownerNamespace) { return QStringLiteral("study_server_versions_") + ownerNamespace; }

QString newRowId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

} // namespace

SyncService &SyncService::instance()
{
    static SyncService service(SupabaseBibleStudyRepository(), processClient, Timings{});
    // The process's preferences open after the service may first be reached.
    service._processPrefs = true;
    return service;
}

SyncService::SyncService(SupabaseBibleStudyRepository repository, SupabaseBibleStudyRepository::ClientSource client,
                         Timings timings, PreferenceStore *prefs, QObject *parent)
    : QObject(parent), _repository(std::move(repository)), _client(std::move(client)), _timings(timings),
      _known(std::make_shared<StudyRowIds>()), _prefs(prefs)
{
}

// A store given to the constructor wins. The process's own is used only by instance(), and only
// once open. Null means that server versions live in memory and are lost with the service.
PreferenceStore *SyncService::prefs() const
{
    if (_prefs)
        return _prefs;
    return _processPrefs && PreferenceStore::hasInstance() ? &PreferenceStore::instance() : nullptr;
}

ServerVersions SyncService::serverVersions(const QString &ownerNamespace) const
{
    PreferenceStore *store = prefs();
    if (!store)
        return _versionsInMemory.value(ownerNamespace);
    const std::optional<QString> text = store->getString(serverVersionsKey(ownerNamespace));
    // Text that does not parse is passed on as null JSON instead of failing the push or pull that
    // asked.
    return text ? ServerVersions::fromJson(json::parseOrNone(text->toUtf8()).value_or(Json())) : ServerVersions{};
}

void SyncService::recordHeld(const QString &ownerNamespace, const BibleStudySnapshot &rows, const StudyRowIds &refused)
{
    // Read, extended and written back whole, so entries from earlier pushes and pulls stay.
    ServerVersions versions = serverVersions(ownerNamespace);
    versions.recordHeld(rows, refused);
    PreferenceStore *store = prefs();
    if (!store) {
        _versionsInMemory.insert(ownerNamespace, std::move(versions));
        return;
    }
    // One entry per note: large for a large library, so off the UI thread.
    PreferenceBatch batch;
    batch.set(serverVersionsKey(ownerNamespace), QString::fromStdString(versions.toJson().dump()));
    startDetached(store->writeInBackground(std::move(batch)));
}

SyncService::~SyncService() = default;

void SyncService::reportKeptEdits(const KeptEdits &kept)
{
    if (kept.count() == 0)
        return;
    if (kept.copies() > 0)
        qInfo().noquote() << QStringLiteral("[SyncService] for %1, kept %2 edit(s) changed on two devices as copies")
                                 .arg(sessionUserId())
                                 .arg(kept.copies());
    // Added up besides the signal, which reaches only those connected at this moment.
    _untold += kept;
    Q_EMIT conflictingEditsKept(kept);
}

// No client and no session both give an empty id, so callers treat them alike as signed out.
QString SyncService::sessionUserId() const
{
    BackendClient *client = _client();
    return client ? client->auth().currentUserId() : QString();
}

void SyncService::watchClient()
{
    BackendClient *client = _client();
    if (!client || client == _watchedClient)
        return;
    // The null arguments match every connection from the old client's auth object to this service,
    // so a replaced client can no longer report users here.
    if (_watchedClient)
        disconnect(&_watchedClient->auth(), nullptr, this, nullptr);
    _watchedClient = client;
    connect(&client->auth(), &BackendAuth::authStateChanged, this, [this](const AuthState &state) {
        observeUser(state.session ? state.session->user.id : QString());
    });
}

void SyncService::observeUser(const QString &userId)
{
    // Makes repeated calls harmless: without it each push would forget the pull already done and
    // hold back deletes.
    if (userId == _lastSeenUserId)
        return;
    _lastSeenUserId = userId;
    _pulledUserId.reset();
    // A new set, not a cleared one: a save still running for the previous user holds the old
    // pointer and must not write into this user's ids.
    _known = std::make_shared<StudyRowIds>();
    _knownUserId = userId;
    // Signing out keeps the waiting snapshot, so the same user can send it after signing in again.
    // Only another user's sign-in drops it.
    if (_pending && !userId.isEmpty() && _pending->ownerNamespace != namespaceOf(userId)) {
        qInfo().noquote() << "[SyncService] push DROPPED: held snapshot belongs to another user (" +
                                 counts(_pending->snapshot) + " stay in their local data)";
        _pending.reset();
    }
}

// Hands out the shared set itself, so a running save and a pull work on the same ids. Callers that
// need a fixed view must copy it.
std::shared_ptr<StudyRowIds> SyncService::knownFor(const QString &userId)
{
    if (_knownUserId != userId) {
        _known = std::make_shared<StudyRowIds>();
        _knownUserId = userId;
    }
    return _known;
}

QCoro::Task<> SyncService::initialize()
{
    watchClient();
    co_await DeviceRegistrationService::instance().registerDevice();
}

void SyncService::queuePush(BibleStudySnapshot snapshot, QString ownerNamespace)
{
    watchClient();
    const QString userId = sessionUserId();
    observeUser(userId);
    if (userId.isEmpty()) {
        qInfo().noquote() << "[SyncService] push SKIPPED: no auth session (" + counts(snapshot) + " staying local-only)";
        return;
    }
    if (ownerNamespace != namespaceOf(userId)) {
        qInfo().noquote() << "[SyncService] push DROPPED: snapshot of another user (" + counts(snapshot) + ")";
        return;
    }
    // Replaces any snapshot already waiting: three edits during one running push lead to one more
    // push, carrying the third. A running loop picks it up by itself.
    _pending = Pending{std::move(snapshot), std::move(ownerNamespace)};
    if (!_pushing)
        startPushLoop();
}

// Sends what an earlier push left behind, for instance after a sign-in. The user is observed
// first, so a snapshot of someone else is dropped before the loop could start.
void SyncService::resumePendingPush()
{
    watchClient();
    observeUser(sessionUserId());
    if (_pending && !_pushing)
        startPushLoop();
}

void SyncService::startPushLoop() { startDetached(_runPushLoop()); }

QCoro::Task<> SyncService::_runPushLoop()
{
    QPointer<SyncService> self(this);
    // Set before the first wait, so a queuePush during the save adds to this loop instead of
    // starting a second one.
    _pushing = true;
    try {
        while (_pending) {
            // Taken out before the save, which leaves the slot free for a newer snapshot to arrive
            // meanwhile.
            Pending job = std::move(*_pending);
            _pending.reset();
            const QString userId = sessionUserId();
            observeUser(userId);
            if (userId.isEmpty()) {
                qInfo().noquote() << "[SyncService] push HELD: no auth session; " + counts(job.snapshot) + " waiting for sign-in";
                // Nothing has been awaited since the job was taken, so this cannot overwrite a
                // newer one.
                _pending = std::move(job);
                break;
            }
            if (job.ownerNamespace != namespaceOf(userId)) {
                qInfo().noquote() << "[SyncService] push DROPPED: snapshot of another user (" + counts(job.snapshot) + ")";
                continue;
            }
            // Before this user's first pull, a row missing here may be one this device has never
            // seen, not one deleted here, so deletes wait.
            const bool propagateDeletes = _pulledUserId == userId;
            if (!propagateDeletes)
                qInfo().noquote() << "[SyncService] push: upsert-only (no pull yet this session for " + userId + "); deletes deferred";
            std::exception_ptr failure;
            StudyRowIds refused;
            try {
                refused = co_await _repository.save(job.snapshot, propagateDeletes, knownFor(userId),
                                                    serverVersions(job.ownerNamespace));
            } catch (...) {
                failure = std::current_exception();
            }
            // The service may be destroyed during the save, so this test precedes any use of a
            // member, after success and failure alike.
            if (!self)
                co_return;
            if (!failure) {
                recordHeld(job.ownerNamespace, job.snapshot, refused);
                qInfo().noquote()
                    << QStringLiteral("[SyncService] push OK for %1: %2").arg(userId, pushedCounts(job.snapshot));
                continue;
            }
            const QString error = describeException(failure);
            const QString nowUser = sessionUserId();
            observeUser(nowUser);
            // The job goes back only if nothing newer took its place and it still fits the
            // session. After a switch from user A to user B, A's job is let go here.
            if (!_pending && (nowUser.isEmpty() || job.ownerNamespace == namespaceOf(nowUser)))
                _pending = std::move(job);
            if (nowUser.isEmpty()) {
                qInfo().noquote() << "[SyncService] push HELD: session dropped mid-push, waiting for sign-in (" + error + ")";
            } else if (isNoServer(failure)) {
                // No timer is set in this case or when signed out; the snapshot waits for the next
                // queuePush or resumePendingPush.
                qInfo().noquote() << "[SyncService] push HELD: this copy has no account server set up";
            } else {
                qWarning().noquote() << "[SyncService] push failed: " + error;
                _scheduleRetry();
            }
            // Leaves even if a newer snapshot is waiting, as the same failure would likely meet it
            // at once; the timer or a later call starts the loop again.
            break;
        }
    } catch (...) {
        // Left set, the flag would block every later push.
        if (self)
            _pushing = false;
        throw;
    }
    _pushing = false;
}

void SyncService::_scheduleRetry()
{
    // One timer at a time, however many pushes fail before it fires.
    if (_retryScheduled)
        return;
    _retryScheduled = true;
    QTimer::singleShot(_timings.pushRetry, this, [this] {
        _retryScheduled = false;
        // Checked again, because another call may have sent the snapshot or started a loop in the
        // meantime.
        if (_pending && !_pushing)
            startPushLoop();
    });
}

template <typename T> QCoro::Task<T> SyncService::_retryLoad(std::function<QCoro::Task<T>()> load)
{
    const std::chrono::milliseconds waits[] = {_timings.firstPullRetry, _timings.secondPullRetry};
    for (int attempt = 1;; ++attempt) {
        std::exception_ptr failure;
        try {
            co_return co_await load();
        } catch (...) {
            // Kept for later because a coroutine cannot await inside a catch block, and the pause
            // below has to be awaited.
            failure = std::current_exception();
        }
        // Three attempts at most, so the index below is only ever 0 or 1, the two waits listed
        // above.
        if (attempt >= 3 || isNotWorthRetrying(failure))
            std::rethrow_exception(failure);
        qWarning().noquote() << QStringLiteral("[SyncService] transient pull error (attempt %1), retrying: ").arg(attempt) +
                                    describeException(failure);
        co_await sleepFor(waits[attempt - 1]);
    }
}

QCoro::Task<> SyncService::pullAndRefresh(QPointer<BibleStudyStoreSync> store)
{
    watchClient();
    const QString userId = sessionUserId();
    observeUser(userId);
    if (userId.isEmpty() || !store)
        co_return;
    store->setSyncing(true);
    // Held until the syncing mark is cleared, so a failed refresh does not leave the store showing
    // a sync under way.
    std::exception_ptr failure;
    ++_pullsUnderWay;
    try {
        co_await _pull(QString(userId), store);
    } catch (...) {
        failure = std::current_exception();
    }
    --_pullsUnderWay;
    if (store)
        store->setSyncing(false);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> SyncService::_pull(QString userId, QPointer<BibleStudyStoreSync> store)
{
    QPointer<SyncService> self(this);
    // A copy, since pushes may add to the shared set while the loads below are waiting.
    const StudyRowIds knownBefore = *knownFor(userId);
    BibleStudySnapshot remote;
    RemoteDeletedIds tombstones;
    try {
        remote = co_await _retryLoad<BibleStudySnapshot>(remoteLoad(_repository));
        // Repeated after each load: rows fetched for a user who has since signed out or changed
        // must not go further.
        if (!self || sessionUserId() != userId)
            co_return;
        // Read after the rows on purpose: a row deleted between the two requests then appears in
        // both answers. The other way round it would be in neither and look like a row only this
        // device holds.
        tombstones = co_await _retryLoad<RemoteDeletedIds>(remoteTombstones(_repository));
        if (!self || sessionUserId() != userId)
            co_return;
        qInfo().noquote() << QStringLiteral("[SyncService] pull OK for %1: remote has %2 passages, %3 notes, %4 refs, %5 topics")
                                 .arg(userId)
                                 .arg(remote.passages.size())
                                 .arg(remote.notes.size())
                                 .arg(remote.references.size())
                                 .arg(remote.topics.size());
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        const bool skipped = isNotWorthRetrying(failure);
        (skipped ? qInfo() : qWarning()).noquote()
            << QStringLiteral("[SyncService] pull %1 for %2: ").arg(skipped ? "skipped" : "FAILED", userId) + describeException(failure);
        // A failed load ends the pull without an exception and without marking it done, so it does
        // not by itself allow deletes to be sent.
        co_return;
    }
    // A store still holding another user's data (a reload under way) must not
    // receive this user's rows.
    if (!store || store->loadedNamespace() != namespaceOf(userId) || UserSession::currentNamespace() != namespaceOf(userId))
        co_return;

    // From here on this user's pushes carry deletes.
    _pulledUserId = userId;
    StudyRowIds known = liveIdsOf(remote);
    // Keeps ids that a push added during the pull, which the loaded rows may predate. With {a, b}
    // known before, c pushed meanwhile and {a} loaded, the result is {a, c}. It is stored into the
    // shared set, so a save holding the pointer sees it.
    known.unite(addedSince(knownBefore, *knownFor(userId)));
    *_known = std::move(known);
    startDetached(OfflineGraceService::instance().recordServerAuth(userId));

    // Taken after the loads, so edits made while they ran take part in the merge.
    const BibleStudySnapshot local = store->currentSnapshot();
    // An edit made here that never reached the server, or one the server took
    // from elsewhere since this device last saw it, is kept beside the other.
    const ConflictCopies copies = copiesOfConflictingEdits(local, remote, serverVersions(namespaceOf(userId)), newRowId);
    // The copies join the local side first, so they pass through the merge and can be sent like
    // other rows the account lacks.
    BibleStudySnapshot merged = mergeSnapshots(tombstones, copies.addedTo(local), remote);
    // Must follow the conflict check, which needs the versions held before this pull; recorded
    // earlier, edits from elsewhere would seem already seen.
    recordHeld(namespaceOf(userId), remote);
    reportKeptEdits(copies.kept());
    // Rows only this device holds (a guest's, moved in at sign-in, or saved
    // while no session was at hand) were never handed over, nor a later change
    // the merge kept over the account's copy (a guest's rename): send them now.
    const bool localOnlyRows = !addedSince(liveIdsOf(remote), liveIdsOf(merged)).isEmpty();
    // Queues a copy, as `merged` is still needed for the store, and does so before the refresh, so
    // a failing refresh does not stop the push.
    if (localOnlyRows || holdsLaterChangesThan(merged, remote))
        queuePush(merged, namespaceOf(userId));
    // Compared with the local rows, not the account's: a pull that brings nothing new leaves the
    // store alone.
    if (snapshotHasChanges(local, merged))
        co_await store->refreshFromSync(std::move(merged));
}

} // namespace lectorio
