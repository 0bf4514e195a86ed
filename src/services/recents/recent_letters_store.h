#pragma once

#include "services/recents/recent_ids_store.h"

namespace lectorio {

// The letters the user opened last, newest first, at most 12.
class RecentLettersStore final : public RecentIdsStore {
    Q_OBJECT
public:
    explicit RecentLettersStore(UserKeys keys, QObject *parent = nullptr);

    // The process's store, over the signed-in user's keys.
    [[nodiscard]] static RecentLettersStore &instance();
};

} // namespace lectorio
