#pragma once

#include <QString>

namespace lectorio {

// A hymn tune, keyed by its short code.
struct Tune {
    QString shortCode;
    QString name;

    friend bool operator==(const Tune &, const Tune &) = default;
};

} // namespace lectorio
