#pragma once

#include "services/recents/recent_ids_store.h"

namespace lectorio {

// The hymns the user opened last, newest first, at most 12.
class RecentHymnsStore final : public RecentIdsStore {
    Q_OBJECT
public:
    explicit RecentHymnsStore(UserKeys keys, QObject *parent = nullptr);

    // The process's store, over the signed-in user's keys.
    [[nodiscard]] static RecentHymnsStore &instance();
};

} // namespace lectorio
