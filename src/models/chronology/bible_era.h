#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>

namespace lectorio {

// A period of biblical history with its weight on the time rail.
struct BibleEra {
    struct WorldEvent {
        QString event;
        int year = 0;
    };

    int id = 0;
    QString name;
    QString shortName; // "short"
    int from = 0;      // first year (the larger number)
    int to = 0;        // last year
    int textShare = 1;
    int reach = 15;
    QString reading;
    QList<WorldEvent> world;

    // Throws JsonError on a missing required key or a wrong type.
    [[nodiscard]] static BibleEra fromJson(const Json &object);
    // 0 at the era's first year, 1 at its last, clamped.
    [[nodiscard]] double fractionOf(int year) const;
};

} // namespace lectorio
