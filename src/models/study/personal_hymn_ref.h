#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QString>

namespace lectorio {

// The user's link from a hymn to a passage.
struct PersonalHymnRef final {
    QString id;
    QString hymnId;
    QString bookId;
    int chapterStart = 0;
    int verseStart = 0;
    int chapterEnd = 0;
    int verseEnd = 0;
    // A local date-time.
    QDateTime createdAt;

    [[nodiscard]] static PersonalHymnRef fromJson(const Json &json);
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const PersonalHymnRef &, const PersonalHymnRef &) = default;
};

} // namespace lectorio
