#include "shared/widgets/layout/kit_scroll_bar.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <utility>
#include <vector>

namespace lectorio::test {
namespace {

struct Entry {
    const char *name;
    TestFactory factory;
};

std::vector<Entry> &registry()
{
    static std::vector<Entry> entries;
    return entries;
}

std::vector<std::pair<const char *, ChildMode>> &childModes()
{
    static std::vector<std::pair<const char *, ChildMode>> modes;
    return modes;
}

} // namespace

bool registerChildMode(const char *name, ChildMode mode)
{
    childModes().emplace_back(name, std::move(mode));
    return true;
}

int runChildMode(const QStringList &args)
{
    for (const auto &[name, mode] : childModes())
        if (args.at(2) == QLatin1String(name))
            return mode(args.mid(3));
    std::fprintf(stderr, "unknown child mode\n");
    return 2;
}

bool registerTest(const char *name, TestFactory factory)
{
    registry().push_back({name, std::move(factory)});
    return true;
}

} // namespace lectorio::test

// Runs every registered class; "-class Name[,Name…]" as the first two
// arguments runs those, in registration order, to find what one leaves behind.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // Telemetry stays off unless a test builds its own recorder or asks for
    // the process's one (see feature_telemetry_process_test.cpp).
    if (!qEnvironmentVariableIsSet("LECTORIO_TELEMETRY_OFF"))
        qputenv("LECTORIO_TELEMETRY_OFF", "1");
    // The fixture folders ctest names, for an area started without ctest.
    static constexpr std::pair<const char *, const char *> kFixtureEnvironment[] = {
#include LECTORIO_FIXTURE_ENVIRONMENT
    };
    for (const auto &[name, value] : kFixtureEnvironment)
        if (!qEnvironmentVariableIsSet(name))
            qputenv(name, value);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LectorioTests"));
    // The program's scroll bars, as its screens show them.
    lectorio::installKitScrollBars();
    // As the program does at start: a test that points the assets at a fixture
    // folder would otherwise leave every later test's icons drawn as words.
    lectorio::registerIconFonts();

    QStringList args = app.arguments();
    if (args.size() >= 3 && args.at(1) == QLatin1String("--child"))
        return lectorio::test::runChildMode(args);
    QStringList only;
    if (args.size() >= 3 && args.at(1) == QLatin1String("-class")) {
        only = args.at(2).split(QLatin1Char(','));
        args.remove(1, 2);
    }

    // The sanitizer reports a crash with its stack (see ASAN_OPTIONS); the
    // test library's own handler, installed once per class, repeats it once
    // per class run before, each time through a debugger.
    if (!args.contains(QLatin1String("-nocrashhandler")))
        args.append(QStringLiteral("-nocrashhandler"));

    int failedClasses = 0;
    int ran = 0;
    for (const auto &entry : lectorio::test::registry()) {
        if (!only.isEmpty() && !only.contains(QLatin1String(entry.name)))
            continue;
        auto object = entry.factory();
        ++ran;
        if (QTest::qExec(object.get(), args) != 0)
            ++failedClasses;
    }
    std::printf("%d test classes run, %d failed\n", ran, failedClasses);
    return failedClasses == 0 && ran > 0 ? 0 : 1;
}
