#pragma once

// What the devotional sync reads and merges of the three devotional stores.
// Each store says which user namespace its data was loaded for, so that
// nothing of one user is pushed as another's.

#include "utils/json.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

class DevotionalStreakSyncStore : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] virtual QString loadedNamespace() const = 0;
    [[nodiscard]] virtual QStringList bankedDays() const = 0;
    [[nodiscard]] virtual QMap<QString, int> dayStepCounts() const = 0;
    [[nodiscard]] virtual QString currentDayKey() const = 0;
    [[nodiscard]] virtual QStringList todaySteps() const = 0;
    // Banked days as a union, the larger count per day, today's steps only
    // when `todayKey` is the local today. Notifies and answers true only when
    // something changed.
    virtual QCoro::Task<bool> mergeRemote(QStringList bankedDays, QMap<QString, int> dayStepCounts,
                                      std::optional<QString> todayKey, QStringList todaySteps) = 0;

Q_SIGNALS:
    void changed();
};

class DevotionalProfileSyncStore : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] virtual QString loadedNamespace() const = 0;
    [[nodiscard]] virtual Json profileJson() const = 0;
    [[nodiscard]] virtual qint64 profileUpdatedAt() const = 0;
    // Merges the row's profile (none when the row holds none or there is no
    // row). True when a user's change made here before a sign-in and one the
    // account held differed, so that the later replaced the other.
    virtual QCoro::Task<bool> applyRemoteProfile(std::optional<Json> profile, qint64 updatedAt) = 0;

Q_SIGNALS:
    void changed();
};

class DevotionalReadingPlanSyncStore : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] virtual QString loadedNamespace() const = 0;
    [[nodiscard]] virtual QMap<QString, int> completed() const = 0;
    [[nodiscard]] virtual std::optional<QString> activeBookId() const = 0;
    // True when anything changed.
    virtual QCoro::Task<bool> mergeRemote(std::optional<QString> activeBookId, QMap<QString, int> completed) = 0;

Q_SIGNALS:
    void changed();
};

} // namespace lectorio
