#pragma once

#include "models/study/study_pack.h"

#include <qcoro/qcorotask.h>

#include <optional>

namespace lectorio {

// The sample study pack the welcome carousel offers a new user, kept as
// "onboarding-sample-pack.json" in the private storage bucket "samples".
class SamplePackService final {
public:
    [[nodiscard]] static SamplePackService &instance();

    // Whether there is a pack to fetch: the bucket is private, so only a signed-in reader has one.
    [[nodiscard]] static bool canFetch();

    // The pack, or none (logged) when signed out, offline, or the object is
    // missing or not a study pack.
    QCoro::Task<std::optional<StudyPack>> fetchOnboardingPack();

private:
    SamplePackService() = default;
};

} // namespace lectorio
