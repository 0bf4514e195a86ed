#pragma once

#include "features/paths/application/path_progress.h"

namespace lectorio::test {

// A progress value with the fields the paths tests vary.
inline PathProgress pathProgressOf(bool completed, int question, int correct, int total, int runs = 0, qint64 stamp = 0)
{
    PathProgress p;
    p.completed = completed;
    p.question = question;
    p.correct = correct;
    p.total = total;
    p.runs = runs;
    p.updatedAtMs = stamp;
    return p;
}

} // namespace lectorio::test
