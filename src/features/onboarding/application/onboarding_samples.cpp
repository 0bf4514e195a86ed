#include "features/onboarding/application/onboarding_samples.h"

#include "services/study/bible_study_store.h"
#include "services/asset_packs/sample_pack_service.h"
#include "utils/async.h"
#include "utils/state_error.h"

namespace lectorio {

QCoro::Task<> seedOnboardingSamples(QPointer<BibleStudyStore> store, std::chrono::milliseconds limit)
{
    // Signed out there is no pack to fetch, and nothing failed: the welcome says the library is ready.
    if (!SamplePackService::canFetch())
        co_return;
    // Named: the awaited calls' by-value arguments must be destroyed once (GCC 12).
    QCoro::Task<std::optional<std::optional<StudyPack>>> fetch =
        withTimeout(SamplePackService::instance().fetchOnboardingPack(), limit);
    const std::optional<std::optional<StudyPack>> fetched = co_await std::move(fetch);
    if (!fetched || !*fetched)
        throw StateError(QStringLiteral("Sample pack unavailable"));
    if (!store)
        co_return;
    QCoro::Task<> seed = store->seedStudyPack(**fetched);
    co_await std::move(seed);
}

} // namespace lectorio
