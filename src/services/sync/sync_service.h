#pragma once

// Moves the study data between the study store and the backend: one push loop
// for the newest handed-over snapshot, and pulls merged into the store.

#include "data/bible_study_snapshot.h"
#include "data/remote_bible_study_repository.h"
#include "data/study_row_ids.h"
#include "services/sync/unsent_study_edits.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>
#include <utility>

namespace lectorio {

class BackendClient;
class BibleStudyStoreSync;
class PreferenceStore;

class SyncService final : public QObject {
    Q_OBJECT
public:
    struct Timings {
        std::chrono::milliseconds firstPullRetry{400};
        std::chrono::milliseconds secondPullRetry{900};
        std::chrono::milliseconds pushRetry{20000};
    };

    [[nodiscard]] static SyncService &instance();

    // `prefs` keeps which versions of the rows the server was seen holding;
    // without it they last as long as the service.
    SyncService(SupabaseBibleStudyRepository repository, SupabaseBibleStudyRepository::ClientSource client,
                Timings timings, PreferenceStore *prefs = nullptr, QObject *parent = nullptr);
    ~SyncService() override;

    // Registers this device for the signed-in user.
    QCoro::Task<> initialize();
    // Hands over the newest snapshot, whose data was loaded for
    // `ownerNamespace`; returns at once. A snapshot of another namespace than
    // the signed-in user's is never pushed.
    void queuePush(BibleStudySnapshot snapshot, QString ownerNamespace);
    // Restarts a held push after sign-in.
    void resumePendingPush();
    // Pulls, merges with the store's data and refreshes the store on a change.
    QCoro::Task<> pullAndRefresh(QPointer<BibleStudyStoreSync> store);

    [[nodiscard]] bool isPulling() const { return _pullsUnderWay > 0; }
    [[nodiscard]] bool isPushing() const { return _pushing; }
    [[nodiscard]] bool hasPending() const { return _pending.has_value(); }
    [[nodiscard]] std::optional<QString> pulledUserId() const { return _pulledUserId; }

    // Logs and tells that a pull (of any synced kind) or a sign-in kept `kept`
    // copies. What is told is held until someone takes it to show, so a report
    // made before the window listens still reaches the user.
    void reportKeptEdits(const KeptEdits &kept);
    // All reported and not yet taken; nothing is held after.
    [[nodiscard]] KeptEdits takeUntoldKeptEdits() { return std::exchange(_untold, KeptEdits{}); }

Q_SIGNALS:
    // A pull kept edits changed on this device and another one since they
    // last met as copies beside the other version.
    void conflictingEditsKept(const KeptEdits &kept);

private:
    struct Pending {
        BibleStudySnapshot snapshot;
        QString ownerNamespace;
    };

    [[nodiscard]] QString sessionUserId() const;
    // Notices a change of the signed-in user (also through the client's
    // auth-state signal): forgets what was pulled and known, and drops a held
    // snapshot of another user.
    void observeUser(const QString &userId);
    void watchClient();
    [[nodiscard]] std::shared_ptr<StudyRowIds> knownFor(const QString &userId);
    void startPushLoop();
    QCoro::Task<> _runPushLoop();
    void _scheduleRetry();
    template <typename T> QCoro::Task<T> _retryLoad(std::function<QCoro::Task<T>()> load);
    QCoro::Task<> _pull(QString userId, QPointer<BibleStudyStoreSync> store);
    [[nodiscard]] PreferenceStore *prefs() const;
    [[nodiscard]] ServerVersions serverVersions(const QString &ownerNamespace) const;
    void recordHeld(const QString &ownerNamespace, const BibleStudySnapshot &rows, const StudyRowIds &refused = {});

    SupabaseBibleStudyRepository _repository;
    SupabaseBibleStudyRepository::ClientSource _client;
    Timings _timings;
    std::optional<Pending> _pending;
    bool _pushing = false;
    int _pullsUnderWay = 0;
    bool _retryScheduled = false;
    std::optional<QString> _pulledUserId;
    QString _lastSeenUserId;
    // Rows of _knownUserId this device saw in its last pull or pushed since.
    std::shared_ptr<StudyRowIds> _known;
    QString _knownUserId;
    QPointer<BackendClient> _watchedClient;
    PreferenceStore *_prefs = nullptr;
    bool _processPrefs = false;
    QHash<QString, ServerVersions> _versionsInMemory;
    KeptEdits _untold;
};

} // namespace lectorio
