#pragma once

#include "utils/json.h"

#include <QString>

#include <optional>

namespace lectorio {

// One life from Adam to Abraham, its years counted from creation.
struct Patriarch {
    QString name;
    int born = 1;
    int died = 1;
    std::optional<int> lived;                  // the lifespan as the text states it
    QString lane = QStringLiteral("genesis5"); // "genesis5" or "genesis11"
    std::optional<int> bornTo;                 // the later reading, where the text allows two
    std::optional<int> diedTo;

    // Throws JsonError on a value of the wrong type.
    [[nodiscard]] static Patriarch fromJson(const Json &object);
};

} // namespace lectorio
