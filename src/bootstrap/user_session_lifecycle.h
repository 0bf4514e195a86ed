#pragma once

#include <QPointer>

namespace lectorio {

class BibleStudyStore;

// Follows the backend's auth-state changes: a change of user switches the
// per-user namespace and reloads the study data. A later call replaces the
// earlier subscription.
void attachUserSessionLifecycle(QPointer<BibleStudyStore> study);

} // namespace lectorio
