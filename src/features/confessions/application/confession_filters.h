#pragma once

// The facets that narrow the confessions tab's document list.

#include <QString>

#include <optional>

namespace lectorio {

struct ConfessionMeta;

struct ConfessionFilters {
    std::optional<QString> kindGroup; // "creed", "confession" or "catechism"
    std::optional<QString> tradition; // a label of ConfessionTraditions::forMeta
    std::optional<int> century;
    bool savedOnly = false;

    struct Changes {
        std::optional<QString> kindGroup;
        std::optional<QString> tradition;
        std::optional<int> century;
        std::optional<bool> savedOnly;
        // Each wins over a value given in the same call.
        bool clearKind = false;
        bool clearTradition = false;
        bool clearCentury = false;
    };
    [[nodiscard]] ConfessionFilters copyWith(const Changes &changes) const;
    [[nodiscard]] bool isEmpty() const { return !kindGroup && !tradition && !century && !savedOnly; }

    friend bool operator==(const ConfessionFilters &, const ConfessionFilters &) = default;
};

// "creed" and "catechism" as they are; every other kind reads "confession".
[[nodiscard]] QString confessionKindGroup(const ConfessionMeta &meta);

} // namespace lectorio
