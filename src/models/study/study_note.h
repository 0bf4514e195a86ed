#pragma once

#include "utils/json.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace lectorio {

// The one note of a saved passage.
struct StudyNote final {
    QString id;
    QString passageId;
    QString title;
    // The note document as JSON text.
    QString content;
    QStringList topicIds;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;

    struct Changes {
        std::optional<QString> id;
        std::optional<QString> title;
        std::optional<QString> content;
        std::optional<QStringList> topicIds;
        std::optional<qint64> updatedAt;
    };
    // Fields not given keep their value; passageId and createdAt always do.
    [[nodiscard]] StudyNote copyWith(const Changes &changes) const;

    [[nodiscard]] static StudyNote fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const StudyNote &, const StudyNote &) = default;
};

} // namespace lectorio

// Lists of these grow by moving memory, not element by element.
Q_DECLARE_TYPEINFO(lectorio::StudyNote, Q_RELOCATABLE_TYPE);
