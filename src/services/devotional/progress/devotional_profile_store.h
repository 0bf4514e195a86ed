#pragma once

#include "services/devotional/progress/devotional_profile.h"
#include "services/devotional/progress/devotional_store_support.h"
#include "services/devotional/devotional_sync_stores.h"
#include "services/session/user_keys.h"

#include <qcoro/qcorotask.h>

#include <functional>

namespace lectorio {

// The user's devotional profile, the time of its last change by the user
// (0: never) and the merge of the backend's copy. Writes go to the keys of
// the user the profile was loaded for.
class DevotionalProfileStore final : public DevotionalProfileSyncStore {
    Q_OBJECT
public:
    explicit DevotionalProfileStore(UserKeys keys, DevotionalClock clock = devotionalSystemClock(),
                                    QObject *parent = nullptr);

    [[nodiscard]] static DevotionalProfileStore &instance();

    [[nodiscard]] const DevotionalProfile &profile() const { return _profile; }
    [[nodiscard]] qint64 profileUpdatedAt() const override { return _profileUpdatedAt; }
    [[nodiscard]] bool isLoaded() const { return _loaded; }
    [[nodiscard]] QString loadedNamespace() const override { return _loaded ? _namespace : QString(); }
    [[nodiscard]] Json profileJson() const override { return _profile.toJson(); }

    // Rereads the current user's profile; fills missing plan start dates and
    // adopts the free-order default once per user.
    QCoro::Task<> initialize();
    // Writes only a changed profile (any profile before loading); stamps the
    // time unless the profile is the skipped default. A refused write throws
    // and leaves the profile and its time as they were.
    QCoro::Task<> save(DevotionalProfile profile);
    // A user's change: the function's result with `skipped` cleared.
    QCoro::Task<> update(std::function<DevotionalProfile(const DevotionalProfile &)> change);
    // The newer copy wins, unknown keys of both survive. True when the local
    // profile changed.
    QCoro::Task<bool> applyRemoteProfile(DevotionalProfile remote, qint64 remoteUpdatedAt);
    QCoro::Task<bool> applyRemoteProfile(std::optional<Json> remote, qint64 remoteUpdatedAt) override;

private:
    [[nodiscard]] DevotionalProfile _decode(const std::optional<QString> &text) const;
    // True when it filled a start date.
    [[nodiscard]] bool _backfillPlanStarts();
    QCoro::Task<> _adoptFreeOrderDefault();
    QCoro::Task<> _persist();

    UserKeys _keys;
    DevotionalClock _clock;
    QString _namespace;
    DevotionalProfile _profile;
    qint64 _profileUpdatedAt = 0;
    // The time of a guest's change that took the account's place at a sign-in, until the account's copy is read.
    qint64 _guestChangeAt = 0;
    bool _loaded = false;
};

} // namespace lectorio
