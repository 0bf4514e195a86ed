/*
 * Keeps one replaceable watch for the whole program and passes motions to it; while it is empty,
 * seen is not called.
 */
#include "utils/seen_watch.h"

namespace lectorio {

namespace {

SeenWatch &installedWatch()
{
    static SeenWatch watch;
    return watch;
}

} // namespace

void setSeenWatch(SeenWatch watch) { installedWatch() = std::move(watch); }

void watchSeen(QObject &motion, std::function<void(bool seen)> seen)
{
    if (const SeenWatch &watch = installedWatch())
        watch(motion, std::move(seen));
}

} // namespace lectorio
