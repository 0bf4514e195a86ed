#include "features/analyze/application/analyze_home_loader.h"

namespace lectorio {

namespace {

QCoro::Task<AnalyzeHomeData> loadHomeFrom(std::shared_ptr<const LocalAnalyzeRepository> repository)
{
    AnalyzeHomeData data = co_await repository->loadHome();
    co_return data;
}

} // namespace

AnalyzeHomeLoader analyzeHomeLoaderOf(std::shared_ptr<const LocalAnalyzeRepository> repository)
{
    return [repository] { return loadHomeFrom(repository); };
}

} // namespace lectorio
