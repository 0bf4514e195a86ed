#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

// A row of letter_collection_catalog.
struct LetterCollectionCatalogEntry {
    QString id;
    QString author;
    QString tradition;
    std::optional<QString> period;
    std::optional<QString> description;
    std::optional<QString> source;
    std::optional<QString> sourceUrl;
    std::optional<QString> portraitUrl;
    QString dataUrl;
    std::optional<qint64> fileSizeBytes;
    // The size of the collection's narration.
    std::optional<qint64> audioSizeBytes;
    int letterCount = 0;
    int version = 1;

    // Throws JsonError on a missing required column or a wrong type.
    [[nodiscard]] static LetterCollectionCatalogEntry fromJson(const Json &row);
};

} // namespace lectorio
