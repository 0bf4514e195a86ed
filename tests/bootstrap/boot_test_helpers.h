#pragma once

#include "utils/async.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace lectorio::test {

// Runs a task to its end on the event loop and gives its value.
template <typename T> T runToEnd(QCoro::Task<T> task)
{
    struct State {
        std::optional<T> value;
        std::exception_ptr error;
        bool done = false;
    };
    auto state = std::make_shared<State>();
    startDetached([](QCoro::Task<T> t, std::shared_ptr<State> s) -> QCoro::Task<> {
        try {
            s->value.emplace(co_await std::move(t));
        } catch (...) {
            s->error = std::current_exception();
        }
        s->done = true;
    }(std::move(task), state));
    while (!state->done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents, 50);
    if (state->error)
        std::rethrow_exception(state->error);
    return std::move(*state->value);
}

// Collects every console message while it lives.
class ConsoleCapture final {
public:
    ConsoleCapture() : _previous(qInstallMessageHandler(&ConsoleCapture::handle)) { active() = this; }
    ~ConsoleCapture()
    {
        qInstallMessageHandler(_previous);
        active() = nullptr;
    }
    ConsoleCapture(const ConsoleCapture &) = delete;
    ConsoleCapture &operator=(const ConsoleCapture &) = delete;

    [[nodiscard]] const QStringList &lines() const { return _lines; }
    [[nodiscard]] QStringList linesStartingWith(const QString &prefix) const
    {
        QStringList out;
        for (const QString &line : _lines)
            if (line.startsWith(prefix))
                out.append(line);
        return out;
    }

private:
    static ConsoleCapture *&active()
    {
        static ConsoleCapture *current = nullptr;
        return current;
    }
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        if (active())
            active()->_lines.append(message);
    }

    QtMessageHandler _previous;
    QStringList _lines;
};

} // namespace lectorio::test
