// The one main of every benchmark executable: Qt's event loop needs an
// application object before any benchmark runs.

#include "bench_figures.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

std::map<std::string, std::pair<double, std::string>> &figures()
{
    static std::map<std::string, std::pair<double, std::string>> named;
    return named;
}

} // namespace

void lectorio::bench::reportFigure(const std::string &name, double value, const std::string &unit)
{
    figures()[name] = {value, unit};
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto &[name, figure] : figures())
        std::printf("%s: %.3f %s\n", name.c_str(), figure.first, figure.second.c_str());
    return 0;
}
