/*
 * Wraps a repository load as a callable, then runs such a callable so that a standard exception
 * ends as a logged warning and an empty optional.
 */
#include "features/analyze/application/analyze_home_loader.h"

#include <QDebug>

#include <exception>

namespace lectorio {

namespace {

// The shared pointer is taken by value and so lives in the coroutine frame, which keeps the
// repository alive across the suspension even when the loader itself is gone.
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

QCoro::Task<std::optional<AnalyzeHomeData>> loadAnalyzeHome(AnalyzeHomeLoader loader)
{
    try {
        // Called inside the try, so a loader that throws before it returns a task is caught too.
        QCoro::Task<AnalyzeHomeData> loading = loader();
        co_return std::optional<AnalyzeHomeData>(co_await std::move(loading));
    } catch (const std::exception &error) {
        qWarning().noquote() << "[analyze] home data:" << error.what();
    }
    co_return std::nullopt;
}

} // namespace lectorio
