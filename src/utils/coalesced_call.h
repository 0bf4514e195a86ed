#pragma once

// Work asked for several times during one turn of the event loop runs once,
// after that turn's current work: a rebuild asked for by several changes, or
// by a tap on a row the rebuild deletes.

#include <QObject>

#include <functional>

namespace lectorio {

class CoalescedCall final {
public:
    // The work never runs once owner is gone.
    CoalescedCall(QObject *owner, std::function<void()> work);

    void request();
    [[nodiscard]] bool isQueued() const { return _queued; }

private:
    QObject *_owner;
    std::function<void()> _work;
    bool _queued = false;
};

} // namespace lectorio
