#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QPushButton;
class QToolButton;

namespace lectorio {

class BootDiagnostics;

// Runs the boot again; true when the application started.
using BootRetry = std::function<QCoro::Task<bool>()>;

// Shown instead of the application when the boot could not finish: what went
// wrong, a reassurance that nothing was changed, and "Try again".
class BootFailureApp final : public QWidget {
    Q_OBJECT
public:
    BootFailureApp(const BootDiagnostics &diagnostics, BootRetry retry, QWidget *parent = nullptr);

    [[nodiscard]] bool isRetrying() const { return _retrying; }

private:
    static QCoro::Task<> _retry(QPointer<BootFailureApp> self);
    void setRetrying(bool retrying);
    QWidget *buildDetails(const BootDiagnostics &diagnostics);

    BootRetry _retryAction;
    bool _retrying = false;
    QPushButton *_tryAgain = nullptr;
    QWidget *_progress = nullptr;
};

} // namespace lectorio
