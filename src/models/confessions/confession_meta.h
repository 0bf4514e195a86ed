/*
 * Describes a confession document as a plain value that can be parsed, compared and copied with
 * changes.
 */
#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

// What a confession document says about itself.
struct ConfessionMeta {
    QString id;
    QString title;
    QString abbreviation;
    // Also the kind that fromJson gives a document that names none.
    QString kind = QStringLiteral("confession");
    // Unset means the document gave no tradition, which differs from an empty text; period works
    // the same way.
    std::optional<QString> tradition;
    std::optional<QString> period;
    QString description;
    QString source;
    QString sourceUrl;
    QString modernSource;
    int version = 1;

    [[nodiscard]] static ConfessionMeta fromJson(const Json &object);
    // Compares all the fields, modernSource and version included, so a change in any one makes two
    // metas unequal.
    friend bool operator==(const ConfessionMeta &, const ConfessionMeta &) = default;

    // An argument not given keeps the old value; modernSource is always kept.
    [[nodiscard]] ConfessionMeta copyWith(std::optional<QString> id = {}, std::optional<QString> title = {},
                                          std::optional<QString> abbreviation = {}, std::optional<QString> kind = {},
                                          std::optional<QString> tradition = {}, std::optional<QString> period = {},
                                          std::optional<QString> description = {}, std::optional<QString> source = {},
                                          std::optional<QString> sourceUrl = {},
                                          std::optional<int> version = {}) const;
};

} // namespace lectorio
