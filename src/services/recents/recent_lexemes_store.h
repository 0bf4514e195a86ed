#pragma once

#include "services/recents/recent_ids_store.h"

namespace lectorio {

// The lexemes the user opened last, newest first, at most 8.
class RecentLexemesStore final : public RecentIdsStore {
    Q_OBJECT
public:
    explicit RecentLexemesStore(UserKeys keys, QObject *parent = nullptr);

    // The process's store, over the signed-in user's keys.
    [[nodiscard]] static RecentLexemesStore &instance();
};

} // namespace lectorio
