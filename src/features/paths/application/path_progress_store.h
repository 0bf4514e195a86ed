#pragma once

// Per-user progress of the study paths and the catechism the user chose to
// walk. Every change is written at once and upserted as one synced row of
// "study_paths_progress"; pulls merge other devices' rows by update time.

#include "features/paths/application/path_progress.h"
#include "features/paths/application/paths_remote_work.h"
#include "services/sync/user_row_sync.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <utility>

namespace lectorio {

class PreferenceStore;

// "paths:" + the path's id.
[[nodiscard]] QString pathsStreakStepId(const QString &key);

class PathProgressStore final : public QObject {
    Q_OBJECT
public:
    static inline const QString kProgressKey = QStringLiteral("study_paths_progress");
    static inline const QString kSetKey = QStringLiteral("study_paths_set");
    static inline const QString kCollection = QStringLiteral("study_paths_progress");

    using Clock = std::function<QDateTime()>;
    // Marks a devotional streak step done; true when that banked today.
    using StepBanker = std::function<QCoro::Task<bool>(QString stepId)>;

    // Null prefs reads the process's store at each use; an empty clock is the
    // system's; an empty banker is the devotional streak store's.
    explicit PathProgressStore(PreferenceStore *prefs = nullptr, Clock clock = {}, StepBanker banker = {},
                               QObject *parent = nullptr);

    [[nodiscard]] static PathProgressStore &instance();

    [[nodiscard]] bool isInitialized() const { return _initialized; }
    [[nodiscard]] const PathProgressEntries &entries() const { return _entries; }
    [[nodiscard]] const std::optional<QString> &selectedSetId() const { return _selectedSetId; }

    [[nodiscard]] PathProgress progressFor(const QString &key) const;
    [[nodiscard]] int completedCount(const QString &setId) const;
    [[nodiscard]] bool setComplete(const QString &setId, int count) const;
    [[nodiscard]] int activeIndex(const QString &setId, int count) const;
    [[nodiscard]] bool completedToday() const;

    // Loads the current user's state, registers the pull and starts it. May run again.
    QCoro::Task<> initialize();
    QCoro::Task<> chooseSet(QString setId);
    QCoro::Task<> advance(QString key, int correct, int question, int total);
    // True when this completion banked today's streak day.
    QCoro::Task<bool> complete(QString key, int correct, int total);
    QCoro::Task<> resetSet(QString setId);
    QCoro::Task<> syncFromRemote();

    // The entries outside the set, and the removed keys in order.
    [[nodiscard]] static std::pair<PathProgressEntries, QStringList> withoutSet(const PathProgressEntries &entries,
                                                                               const QString &setId);
    // Rows merged by update time; a tombstone newer than the local entry
    // removes it. Unreadable rows are skipped.
    [[nodiscard]] static std::pair<bool, PathProgressEntries> mergeAll(const PathProgressEntries &entries,
                                                                      const QList<SyncedRow> &rows);

    // Upserts, tombstones and pushes still under way.
    [[nodiscard]] bool hasPendingRemoteWork() const { return _remote.pending(); }

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> _write(QString key, PathProgress progress);
    void _persist();
    [[nodiscard]] PreferenceStore &_prefs() const;
    [[nodiscard]] QString _key(const QString &base) const;
    [[nodiscard]] qint64 _nowMs() const;

    PreferenceStore *_prefsOrNull;
    Clock _clock;
    StepBanker _banker;
    PathProgressEntries _entries;
    std::optional<QString> _selectedSetId;
    QString _namespace;
    bool _initialized = false;
    PathsRemoteWork _remote;
};

// The process's store for the screens; reading one not yet loaded starts its load without waiting.
[[nodiscard]] PathProgressStore &pathProgressStoreProvider();

} // namespace lectorio
