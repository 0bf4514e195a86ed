#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

// One article of the Bible encyclopedia.
struct IsbeArticle {
    QString id;
    QString headword;
    QString body;
    // The headword of the entry that redirected here.
    std::optional<QString> viaHeadword;

    // A row of isbe_entries; id, headword and body are empty when absent. A
    // value present but not a text throws JsonError.
    [[nodiscard]] static IsbeArticle fromRow(const Json &row, std::optional<QString> viaHeadword = std::nullopt);

    friend bool operator==(const IsbeArticle &, const IsbeArticle &) = default;
};

} // namespace lectorio
