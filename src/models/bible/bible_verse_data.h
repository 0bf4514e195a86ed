#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

// One verse of a book file. An empty text marks a verse the translation
// omits; its note then explains why.
struct BibleVerseData final {
    int number = 0;
    QString text;
    std::optional<QString> note;

    [[nodiscard]] static BibleVerseData fromJson(const Json &json);
};

} // namespace lectorio
