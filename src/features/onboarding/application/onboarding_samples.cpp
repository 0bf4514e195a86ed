#include "features/onboarding/application/onboarding_samples.h"

#include "services/study/bible_study_store.h"
#include "services/asset_packs/sample_pack_service.h"
#include "utils/async.h"
#include "utils/state_error.h"

namespace lectorio {

QCoro::Task<bool> seedOnboardingSamples(QPointer<BibleStudyStore> store, std::chrono::milliseconds limit)
{
    // Signed out there is no pack to fetch: nothing failed, and nothing came.
    if (!SamplePackService::canFetch())
        co_return false;
    // Named: the awaited calls' by-value arguments must be destroyed once (GCC 12).
    QCoro::Task<std::optional<std::optional<StudyPack>>> fetch =
        withTimeout(SamplePackService::instance().fetchOnboardingPack(), limit);
    const std::optional<std::optional<StudyPack>> fetched = co_await std::move(fetch);
    if (!fetched || !*fetched)
        throw StateError(QStringLiteral("Sample pack unavailable"));
    if (!store)
        co_return false;
    QCoro::Task<> seed = store->seedStudyPack(**fetched);
    co_await std::move(seed);
    co_return true;
}

} // namespace lectorio
