/*
 * Holds one book's index entry as a plain comparable value whose defaults match what fromJson
 * fills in for an absent testament, order or chapterCount.
 */
#pragma once

#include "utils/json.h"

#include <QString>

namespace lectorio {

// One book of a translation's index.
struct BibleBookMeta final {
    QString id;
    QString name;
    QString abbreviation;
    QString testament = QStringLiteral("OT");
    int order = 0;
    int chapterCount = 0;

    [[nodiscard]] static BibleBookMeta fromJson(const Json &json);

    friend bool operator==(const BibleBookMeta &, const BibleBookMeta &) = default;
};

} // namespace lectorio
