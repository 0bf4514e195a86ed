#pragma once

#include "utils/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace lectorio {

// The user's link from a letter, or one section of it, to a passage.
struct PersonalLetterRef final {
    QString id;
    QString letterId;
    QString bookId;
    int chapterStart = 0;
    int verseStart = 0;
    int chapterEnd = 0;
    int verseEnd = 0;
    std::optional<QString> sectionId;
    std::optional<QString> sectionLabel;
    QDateTime createdAt;

    [[nodiscard]] static PersonalLetterRef fromJson(const Json &json);
    // The section keys are written only when present.
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const PersonalLetterRef &, const PersonalLetterRef &) = default;
};

// The user's topic tag on a letter section.
struct PersonalLetterTopic final {
    QString id;
    QString letterId;
    QString sectionId;
    std::optional<QString> sectionLabel;
    QString topicId;
    QDateTime createdAt;

    [[nodiscard]] static PersonalLetterTopic fromJson(const Json &json);
    // "sectionLabel" is written only when present.
    [[nodiscard]] Json toJson() const;

    friend bool operator==(const PersonalLetterTopic &, const PersonalLetterTopic &) = default;
};

} // namespace lectorio
