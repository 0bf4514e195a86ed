#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

// A letter of the catalogue.
struct Letter {
    QString id;
    QString title;
    std::optional<QString> shortTitle;
    QString author;
    std::optional<QString> authorDates;
    std::optional<QString> recipient;
    std::optional<int> yearWritten;
    std::optional<QString> yearWrittenQualifier; // such as "circa"
    QString tradition;
    std::optional<QString> subcategory;
    std::optional<QString> description;
    std::optional<QString> source;
    std::optional<QString> translator;
    bool isPublicDomain = true;

    // Throws JsonError on a missing required key or a wrong type.
    [[nodiscard]] static Letter fromJson(const Json &row);
    // "Circa 107"; the year alone without (or with an empty) qualifier.
    [[nodiscard]] std::optional<QString> formattedYear() const;
    friend bool operator==(const Letter &, const Letter &) = default;
};

} // namespace lectorio
