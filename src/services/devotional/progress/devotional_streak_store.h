#pragma once

#include "services/devotional/progress/devotional_store_support.h"
#include "services/devotional/progress/devotional_streak_models.h"
#include "services/devotional/devotional_sync_stores.h"
#include "services/session/user_keys.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// The days on which the user did at least one devotional step, the steps of
// today and the per-day counts and ids. The devotional session, the reading
// paths and the trivia all bank here. Writes go to the keys of the user the
// data was loaded for.
class DevotionalStreakStore final : public DevotionalStreakSyncStore {
    Q_OBJECT
public:
    explicit DevotionalStreakStore(UserKeys keys, DevotionalClock clock = devotionalSystemClock(),
                                   QObject *parent = nullptr);

    // Over the boot's preferences and the signed-in user's keys.
    [[nodiscard]] static DevotionalStreakStore &instance();

    // Reloads the current user's keys; writes nothing.
    QCoro::Task<> initialize();
    // True only for the call that banks a day not banked before.
    QCoro::Task<bool> setStepDone(QString stepId);
    // True at most once a day, on a banked day.
    QCoro::Task<bool> claimReturnCelebration();
    // The celebration was shown today by a step that banked the day: the return
    // celebration is not owed again, after a restart either.
    QCoro::Task<> noteCelebrationShown();
    // Banked days as a union, the larger count per day, today's steps only
    // for the same today key. True when anything changed.
    QCoro::Task<bool> mergeRemote(QStringList bankedDays, QMap<QString, int> dayStepCounts,
                                  std::optional<QString> todayKey, QStringList todaySteps) override;

    [[nodiscard]] bool isInitialized() const { return _initialized; }
    [[nodiscard]] bool isStepDone(const QString &stepId) const { return _todaySteps.contains(stepId); }
    [[nodiscard]] bool isTodayBanked() const;
    [[nodiscard]] int currentStreak() const;
    [[nodiscard]] int longestStreak() const;
    [[nodiscard]] QList<DevotionalDayMark> weekMarks() const;
    [[nodiscard]] QList<DevotionalDayMark> monthMarks() const;
    // The store's clock, so that views count the days the marks were made for.
    [[nodiscard]] QDateTime now() const { return _clock(); }

    [[nodiscard]] QStringList bankedDays() const override { return _bankedDays; }
    [[nodiscard]] QMap<QString, int> dayStepCounts() const override { return _dayStepCounts; }
    [[nodiscard]] QMap<QString, QStringList> dayStepIds() const { return _dayStepIds; }
    [[nodiscard]] QStringList todaySteps() const override { return _todaySteps; }
    [[nodiscard]] QString currentDayKey() const override { return _todayKey; }
    [[nodiscard]] QString loadedNamespace() const override { return _initialized ? _namespace : QString(); }

private:
    void _syncTodayHistory();
    void _rolloverIfNeeded(const QString &dayKey);
    void _bankTodayWhenRuleHolds(bool &changed);
    QCoro::Task<> _persist();
    // Writes today's key unless it is there; true when written.
    QCoro::Task<bool> _markCelebratedToday();
    [[nodiscard]] QDateTime _now() const { return _clock(); }

    UserKeys _keys;
    DevotionalClock _clock;
    QString _namespace;
    QStringList _bankedDays;
    QMap<QString, int> _dayStepCounts;
    QMap<QString, QStringList> _dayStepIds;
    QString _todayKey;
    QStringList _todaySteps;
    bool _initialized = false;
};

} // namespace lectorio
