#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace lectorio::test {

// The environment variable as it was, put back at the end of the scope.
class ScopedEnv final {
public:
    ScopedEnv(const char *name, const QByteArray &value) : _name(name), _had(qEnvironmentVariableIsSet(name)), _old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (_had)
            qputenv(_name, _old);
        else
            qunsetenv(_name);
    }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    const char *_name;
    bool _had;
    QByteArray _old;
};

} // namespace lectorio::test
