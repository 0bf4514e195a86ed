#pragma once

#include "utils/json.h"

#include <QString>

namespace lectorio {

// A canon of a council singled out with its epitome.
struct CouncilCanon {
    int number = 0;
    QString epitome;
    QString why;

    [[nodiscard]] static CouncilCanon fromJson(const Json &object);
};

} // namespace lectorio
