// The one main of every benchmark executable: Qt's event loop needs an
// application object before any benchmark runs; benchmarks of fonts and
// drawing get a GUI application on the offscreen platform, benchmarks of
// widgets a widget application.

#include "bench_figures.h"

#if defined(LECTORIO_BENCH_WIDGETS)
#include "shared/widgets/layout/kit_scroll_bar.h"

#include <QApplication>
using BenchApplication = QApplication;
#elif defined(LECTORIO_BENCH_GUI)
#include <QGuiApplication>
using BenchApplication = QGuiApplication;
#else
#include <QCoreApplication>
using BenchApplication = QCoreApplication;
#endif

#include <benchmark/benchmark.h>

#include <vector>

int main(int argc, char **argv)
{
#if defined(LECTORIO_BENCH_GUI) || defined(LECTORIO_BENCH_WIDGETS)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    BenchApplication app(argc, argv);
#if defined(LECTORIO_BENCH_WIDGETS)
    lectorio::installKitScrollBars();
#endif
    // A smoke run times each benchmark's first runs only.
    std::vector<char *> arguments(argv, argv + argc);
    char smokeMinTime[] = "--benchmark_min_time=0.001";
    if (lectorio::bench::smokeRun())
        arguments.push_back(smokeMinTime);
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    lectorio::bench::printFigures();
    return 0;
}
