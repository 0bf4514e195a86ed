#pragma once

// Hands every event of the objects it watches to a function, letting each through.

#include <QObject>

#include <functional>
#include <utility>

namespace lectorio::test {

class FunctionEventFilter final : public QObject {
public:
    explicit FunctionEventFilter(std::function<void(QObject *, QEvent *)> seen) : _seen(std::move(seen)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        _seen(watched, event);
        return false;
    }

private:
    std::function<void(QObject *, QEvent *)> _seen;
};

} // namespace lectorio::test
