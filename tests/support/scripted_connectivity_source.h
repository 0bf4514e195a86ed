/*
 * Answers connectivity checks from a stored list that deliver() and setCurrent() both replace;
 * only deliver() also signals the change.
 */
#pragma once

#include "platform/connectivity_source.h"
#include "utils/async.h"

#include <stdexcept>

namespace lectorio::test {

// Answers with a set list (or fails), and delivers every change list a test pushes.
class ScriptedConnectivitySource final : public ConnectivitySource {
    Q_OBJECT
public:
    explicit ScriptedConnectivitySource(QList<ConnectionKind> current = {ConnectionKind::wifi})
        : _current(std::move(current))
    {
    }

    QCoro::Task<QList<ConnectionKind>> checkConnectivity() override
    {
        ++checks;
        // Copied before the delay, so a list set while a check waits reaches only later checks;
        // `fails` is read after the delay and can still turn this one into an error.
        const QList<ConnectionKind> answer = _current;
        if (answerDelay.count() > 0)
            co_await sleepFor(answerDelay);
        if (fails)
            throw std::runtime_error("no connectivity service");
        co_return answer;
    }

    void deliver(const QList<ConnectionKind> &kinds)
    {
        _current = kinds;
        Q_EMIT kindsChanged(kinds);
    }

    // Emits nothing, so a listener learns of the new list only by checking.
    void setCurrent(const QList<ConnectionKind> &kinds) { _current = kinds; }

    bool fails = false;
    std::chrono::milliseconds answerDelay{0};
    int checks = 0;

private:
    QList<ConnectionKind> _current;
};

} // namespace lectorio::test
