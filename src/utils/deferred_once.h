#pragma once

// One call after the current work of the event loop, however often it is
// asked for before then: changes made together are handled once.

#include <QObject>

#include <functional>

namespace lectorio {

class DeferredOnce {
public:
    // The owner holds this and is the context of the call: gone, it is not made.
    DeferredOnce(QObject *owner, std::function<void()> run) : _owner(owner), _run(std::move(run)) {}
    DeferredOnce(const DeferredOnce &) = delete;
    DeferredOnce &operator=(const DeferredOnce &) = delete;

    void schedule();
    [[nodiscard]] bool pending() const { return _pending; }

private:
    QObject *_owner;
    std::function<void()> _run;
    bool _pending = false;
};

} // namespace lectorio
