#include "features/onboarding/application/onboarding_samples.h"

#include "features/study/application/bible_study_store.h"
#include "services/asset_packs/sample_pack_service.h"
#include "utils/async.h"
#include "utils/state_error.h"

namespace lectorio {

QCoro::Task<> seedOnboardingSamples(QPointer<BibleStudyStore> store, std::chrono::milliseconds limit)
{
    const std::optional<std::optional<StudyPack>> fetched =
        co_await withTimeout(SamplePackService::instance().fetchOnboardingPack(), limit);
    if (!fetched || !*fetched)
        throw StateError(QStringLiteral("Sample pack unavailable"));
    if (!store)
        co_return;
    co_await store->seedStudyPack(**fetched);
}

} // namespace lectorio
