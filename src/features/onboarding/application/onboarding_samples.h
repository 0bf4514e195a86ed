#pragma once

#include <QPointer>

#include <qcoro/qcorotask.h>

#include <chrono>

namespace lectorio {

class BibleStudyStore;

// The welcome carousel's sample job: the onboarding pack fetched within the
// limit and seeded into an empty study store. Fails with "Sample pack
// unavailable" when no pack comes in time; a signed-out user has none to
// fetch, and the job ends at once, false: nothing came.
QCoro::Task<bool> seedOnboardingSamples(QPointer<BibleStudyStore> store, std::chrono::milliseconds limit);

} // namespace lectorio
