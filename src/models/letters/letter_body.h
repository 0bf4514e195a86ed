#pragma once

#include "utils/json.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace lectorio {

struct LetterSection {
    QString id;
    std::optional<QString> label;
    QStringList paragraphs;

    [[nodiscard]] static LetterSection fromJson(const Json &object);
};

// The full text of one letter.
struct LetterBody {
    QString id;
    QString title;
    std::optional<QString> shortTitle;
    QString author;
    QList<LetterSection> sections;

    // Throws JsonError on a missing required key, a wrong type or a section that is no object.
    [[nodiscard]] static LetterBody fromJson(const Json &object);
};

} // namespace lectorio
