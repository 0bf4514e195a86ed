#pragma once

// A home-data load as a value: what the hub and its sub-screens call, so that
// a test can hand in a load of its own.

#include "features/analyze/application/local_analyze_repository.h"

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

namespace lectorio {

using AnalyzeHomeLoader = std::function<QCoro::Task<AnalyzeHomeData>()>;

// Loads from the repository, which each load keeps alive until it ends.
[[nodiscard]] AnalyzeHomeLoader analyzeHomeLoaderOf(std::shared_ptr<const LocalAnalyzeRepository> repository);

// What the load gives; none when it throws, the failure logged.
[[nodiscard]] QCoro::Task<std::optional<AnalyzeHomeData>> loadAnalyzeHome(AnalyzeHomeLoader loader);

} // namespace lectorio
