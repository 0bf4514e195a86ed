#pragma once

#include <QApplication>

namespace lectorio {

// The toolkit's application object. An exception that escapes an event
// handler is printed as "[uncaught] " with the stack and counted as handled,
// so that the program goes on.
class LectorioApplication final : public QApplication {
    Q_OBJECT
public:
    LectorioApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Prints every other uncaught error before the process ends.
    static void installUncaughtHandlers();
};

} // namespace lectorio
