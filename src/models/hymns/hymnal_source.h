#pragma once

#include <QString>

namespace lectorio {

// A hymnal that hymns come from, keyed by its short code.
struct HymnalSource {
    QString id;
    QString shortCode;
    QString name;
    QString tradition = QStringLiteral("unknown");

    friend bool operator==(const HymnalSource &, const HymnalSource &) = default;
};

} // namespace lectorio
