#pragma once

#include <QList>
#include <QString>

namespace lectorio {

// An English word or phrase that renders a Strong's number, with how often.
struct WordRenderingStat final {
    QString rendering;
    int count = 0;
    friend bool operator==(const WordRenderingStat &, const WordRenderingStat &) = default;
};

} // namespace lectorio
