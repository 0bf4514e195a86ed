#pragma once

// A gate the test opens by hand: a task that awaits it resumes at that moment,
// so the test decides when a slow step ends instead of waiting for a time.

#include <QObject>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

namespace lectorio::test {

class Gate final : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] bool isOpen() const { return _open; }
    void open()
    {
        _open = true;
        Q_EMIT opened();
    }
    // Resumes once the gate is open; at once when it already is.
    QCoro::Task<> passed()
    {
        if (!_open)
            co_await qCoro(this, &Gate::opened);
    }

Q_SIGNALS:
    void opened();

private:
    bool _open = false;
};

} // namespace lectorio::test
