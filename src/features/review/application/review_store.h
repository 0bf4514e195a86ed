#pragma once

// The one scheduling memory of every quiz: a Leitner state per answered card,
// kept per user in the preference store and synced as the row collection
// "review_leitner". Changes reach memory before the write is awaited, so a
// second call during a write sees the first; remote writes are never awaited.

#include "features/review/application/review_card.h"
#include "features/review/application/review_states.h"

#include <QDateTime>
#include <QList>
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
struct SyncedRow;

class ReviewStore final : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;
    static inline const QString kKey = QStringLiteral("review_leitner");

    // Null reads and writes the process's preference store at each use; no
    // clock reads the local clock.
    explicit ReviewStore(PreferenceStore *prefs = nullptr, Clock clock = {}, QObject *parent = nullptr);

    [[nodiscard]] static ReviewStore &instance();

    [[nodiscard]] bool isLoaded() const { return _loaded; }
    [[nodiscard]] const ReviewStates &states() const { return _states; }
    [[nodiscard]] std::optional<LeitnerState> stateOf(const QString &cardId) const { return _states.find(cardId); }

    // Replaces the states with the current user's stored ones, notifies,
    // registers the resume refresh and starts a sync without waiting.
    QCoro::Task<> initialize();
    QCoro::Task<> grade(QString cardId, bool correct);
    // Removes the cards' states; nothing at all when none had one.
    QCoro::Task<> resetCards(QStringList cardIds);
    // Pulls the rows, merges them, and pushes the states newer than the backend's.
    QCoro::Task<> syncFromRemote();

    // The given cards that are due now, in the given order.
    [[nodiscard]] QList<ReviewCard> dueCards(const QList<ReviewCard> &cards) const;
    // States whose card id begins with the prefix (case-sensitive), in store order.
    [[nodiscard]] QList<LeitnerState> statesWithPrefix(const QString &prefix) const;
    // Cards with a state in box 5 or higher.
    [[nodiscard]] int learnedCount(const QList<ReviewCard> &cards) const;

    // (changed, merged copy). A live row wins with a higher g, or an equal g
    // and a higher box; a tombstone removes a state graded no later than the
    // deletion. Throws JsonError for a live row that holds no readable state.
    [[nodiscard]] static std::pair<bool, ReviewStates> mergeStates(ReviewStates states, const QList<SyncedRow> &rows);
    // (removed ids in the given order, remaining copy).
    [[nodiscard]] static std::pair<QStringList, ReviewStates> withoutCards(ReviewStates states, const QStringList &cardIds);
    // The rows to push: states newer than the backend's version of their card.
    [[nodiscard]] static QList<SyncedRow> rowsToPush(const ReviewStates &states, const QList<SyncedRow> &rows);

    // Syncs, upserts and tombstones started without waiting and not yet ended.
    [[nodiscard]] bool hasPendingRemoteWork() const { return _remoteWork > 0; }

Q_SIGNALS:
    void changed();
    // The last pending remote work has ended.
    void remoteWorkSettled();

private:
    [[nodiscard]] PreferenceStore &_prefs() const;
    [[nodiscard]] QDateTime _now() const;
    QCoro::Task<> _ensureLoaded();
    // Writes the states under the key of the namespace they were read from.
    QCoro::Task<> _persist();
    // Writes, then notifies; false when the store is gone meanwhile.
    static QCoro::Task<bool> _saveAndNotify(QPointer<ReviewStore> self);
    void _startRemote(QCoro::Task<> work);
    static QCoro::Task<> _awaitRemote(QPointer<ReviewStore> self, QCoro::Task<> work);

    PreferenceStore *_prefsOrNull;
    Clock _clock;
    ReviewStates _states;
    bool _loaded = false;
    QString _loadedNamespace;
    int _remoteWork = 0;
};

} // namespace lectorio
