#pragma once

#include <qcoro/qcorotask.h>

namespace lectorio {

// Once per installation, removes from every user's stored study data the
// reference links, notes, markups and passage-topic links that point at
// passages no longer stored, and recounts each topic's passages. A run that
// fails leaves the once-flag unset so that the next start tries again.
QCoro::Task<> pruneOrphanedUserData();

} // namespace lectorio
