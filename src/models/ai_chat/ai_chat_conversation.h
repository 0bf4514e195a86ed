#pragma once

// One chat of the study assistant, with its title, its messages and its times.
// The update time decides merges; a deletion time marks a tombstone.

#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace lectorio {

struct AiChatConversation {
    QString id;
    QString title;
    // Each message as its JSON object, in the order added.
    QList<Json> messages;
    // Local times.
    QDateTime createdAt;
    QDateTime updatedAt;
    std::optional<QDateTime> deletedAt;

    struct Changes {
        QDateTime updatedAt;
        std::optional<QString> title;
        std::optional<QList<Json>> messages;
        std::optional<QDateTime> deletedAt;
    };
    // `updatedAt` is always set; other fields not given keep their value, and
    // the id and creation time never change.
    [[nodiscard]] AiChatConversation copyWith(const Changes &changes) const;

    [[nodiscard]] bool isDeleted() const { return deletedAt.has_value(); }

    friend bool operator==(const AiChatConversation &, const AiChatConversation &) = default;
};

} // namespace lectorio
