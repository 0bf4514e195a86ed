#pragma once

#include "services/analysis/passage_ref.h"

#include <QString>

namespace lectorio {

// A verse that weighs heavily in a topic; its values are written in code.
struct HeavyVerse final {
    QString topic;
    // A whole percent.
    int weight = 0;
    PassageRef ref;
    // A short line of the verse.
    QString line;
};

} // namespace lectorio
