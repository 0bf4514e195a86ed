#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

// The last reading position in the Bible.
struct ReadingProgress {
    QString translationId = QStringLiteral("kjv");
    QString bookId = QStringLiteral("genesis");
    int chapter = 1;
    std::optional<int> verse;
    qint64 updatedAt = 0;

    // Missing keys take defaults; a wrong type throws JsonError.
    [[nodiscard]] static ReadingProgress fromJson(const Json &object);
    [[nodiscard]] Json toJson() const;
    // The reader route; stored ids are encoded so they can never add a key.
    [[nodiscard]] QString routeLocation() const;

    friend bool operator==(const ReadingProgress &, const ReadingProgress &) = default;
};

} // namespace lectorio
