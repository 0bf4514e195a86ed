/*
 * Swaps the process-wide Qt message handler for one that stores each message's text, and puts the
 * earlier handler back on destruction. Messages are not passed on to that handler meanwhile. The
 * static handler finds its object through one shared pointer, so captures must not overlap.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace lectorio::test {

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
    // Installed before active() is set, so a message in between finds null and is dropped.
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        if (active())
            active()->_lines.append(message);
    }

    QtMessageHandler _previous;
    QStringList _lines;
};

} // namespace lectorio::test
