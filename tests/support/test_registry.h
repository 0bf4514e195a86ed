#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

namespace lectorio::test {

using TestFactory = std::function<std::unique_ptr<QObject>()>;

// Adds a QtTest class to this executable's run; returns true so that it can
// initialise a static.
bool registerTest(const char *name, TestFactory factory);

// A mode in which the test executable runs as a child process of a test
// ("<exe> --child NAME ARGS..."), for tests that kill or restart a process.
using ChildMode = std::function<int(const QStringList &args)>;
bool registerChildMode(const char *name, ChildMode mode);

} // namespace lectorio::test

#define LECTORIO_TEST(Class)                                                                       \
    namespace {                                                                                    \
    const bool _registered_##Class = ::lectorio::test::registerTest(                               \
        #Class, [] { return std::unique_ptr<QObject>(new Class); });                               \
    }
