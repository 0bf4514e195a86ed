#pragma once

// Work that would slow the program's first painted frame waits for it: a
// start closes the gate before it builds its window's content and opens it
// once that window has painted (or closed). With no start painting, the gate
// is open and the work runs at once.

#include <QObject>

#include <functional>

namespace lectorio {

class FirstFrameGate final : public QObject {
    Q_OBJECT
public:
    FirstFrameGate() = default;
    [[nodiscard]] static FirstFrameGate &instance();

    // Each close is matched by one open; two starts at once keep it closed until both have painted.
    void close();
    void open();
    [[nodiscard]] bool isOpen() const { return _closed == 0; }

    // Runs fn now when the gate is open, else when it opens, unless context is gone by then.
    void whenOpen(QObject *context, std::function<void()> fn);

Q_SIGNALS:
    void opened();

private:
    int _closed = 0;
};

} // namespace lectorio
