#pragma once

#include "utils/json.h"

#include <QString>

namespace lectorio {

// One reign or prophetic ministry of the divided monarchy.
struct BibleFigure {
    QString name;
    QString lane = QStringLiteral("judah"); // "judah", "israel" or "prophets"
    int from = 0;                           // first year, BC positive
    int to = 0;

    // Throws JsonError on a value of the wrong type.
    [[nodiscard]] static BibleFigure fromJson(const Json &object);
};

// A dated event of the monarchy.
struct BibleTurningPoint {
    QString event;
    int year = 0;

    // Throws JsonError without a numeric "year".
    [[nodiscard]] static BibleTurningPoint fromJson(const Json &object);
};

} // namespace lectorio
