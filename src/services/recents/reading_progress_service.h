#pragma once

// The reader's last position, kept per user under "reading_progress".

#include "models/bible/reading_progress.h"
#include "services/session/user_keys.h"

#include <optional>

namespace lectorio {

class ReadingProgressService final {
public:
    explicit ReadingProgressService(UserKeys keys);

    [[nodiscard]] static ReadingProgressService &instance();

    // None when nothing (or an empty text) is stored; a stored text that is
    // not a reading position throws JsonError.
    [[nodiscard]] std::optional<ReadingProgress> load() const;
    // Stamps the time of the save; a write failure throws PreferenceError.
    void save(const QString &bookId, int chapter, const QString &translationId, std::optional<int> verse) const;

private:
    UserKeys _keys;
};

} // namespace lectorio
