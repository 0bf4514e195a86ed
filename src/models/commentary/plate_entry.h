#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

// One artwork of the plate index, shown beside the verses it illustrates.
struct PlateEntry {
    QString ref;
    int chapter = 0;
    std::optional<int> verse;
    QString bookId;
    QString title;
    QString artist;
    QString dateText;
    std::optional<int> year;
    QString medium;
    QString culture;
    QString source;   // collection code
    QString sourceId; // id in that collection
    QString licence = QStringLiteral("Public domain");
    QString pageUrl;
    QString image;

    // Texts are trimmed; a text key of another type throws JsonError.
    [[nodiscard]] static PlateEntry fromJson(const Json &object);
    struct ChapterVerse {
        int chapter = 0;
        std::optional<int> verse;
    };
    // The trailing "chapter[:verse]" of a reference; chapter 0 without one.
    [[nodiscard]] static ChapterVerse parseRef(const QString &ref);
    // A camera or file time stamp rather than a date of the work.
    [[nodiscard]] static bool isCameraDate(const QString &dateText);

    // Empty when the source or its id is empty or holds a path separator or "..".
    [[nodiscard]] QString thumbAsset() const;
    [[nodiscard]] QString credit() const;
    [[nodiscard]] QString collection() const;
    [[nodiscard]] QString provenance() const;
    // The Creative Commons deed, empty for licences without attribution terms.
    [[nodiscard]] QString licenceUrl() const;
};

} // namespace lectorio
