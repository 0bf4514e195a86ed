#pragma once

#include "services/recent_ids_store.h"

namespace lectorio {

// The lexemes the user opened last, newest first, at most 8.
class RecentLexemesStore final : public RecentIdsStore {
    Q_OBJECT
public:
    explicit RecentLexemesStore(UserKeys keys, QObject *parent = nullptr);
};

} // namespace lectorio
