#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

// A study topic: built in (a fixed id such as "trinity") or made by the user.
struct Topic final {
    QString id;
    QString name;
    // "#" and six hexadecimal digits.
    QString color;
    std::optional<QString> description;
    bool isCustom = false;
    int passageCount = 0;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;

    struct Changes {
        std::optional<QString> name;
        std::optional<QString> color;
        std::optional<QString> description;
        std::optional<int> passageCount;
        std::optional<qint64> updatedAt;
    };
    // Fields not given keep their value; id, isCustom and createdAt always do.
    [[nodiscard]] Topic copyWith(const Changes &changes) const;
    // When the user last changed it; 0 for a built-in topic as it was seeded,
    // whose seeding time must never outrank a user's edit on another device.
    [[nodiscard]] qint64 userChangedAt() const { return isCustom || updatedAt > createdAt ? updatedAt : 0; }

    [[nodiscard]] static Topic fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const Topic &, const Topic &) = default;
};

// A topic changed in two places by a user: the later change keeps `name`, and
// the other version is kept beside it as the topic named `keptAs`.
struct KeptTopic final {
    QString name;
    QString keptAs;

    friend bool operator==(const KeptTopic &, const KeptTopic &) = default;
};

} // namespace lectorio

// Lists of these grow by moving memory, not element by element.
Q_DECLARE_TYPEINFO(lectorio::Topic, Q_RELOCATABLE_TYPE);
