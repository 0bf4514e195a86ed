#pragma once

#include <QMainWindow>

#include <qcoro/qcorotask.h>

#include <QPointer>

#include <memory>

namespace lectorio {

class AppServices;

// The program's one top-level window; holds the application root and owns
// the store container it works with.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Replaces the shown view (deleted once the event loop is back), keeping
    // the container it works with alive as long as it is shown.
    void setRootView(QWidget *view, std::shared_ptr<AppServices> services = {});
    [[nodiscard]] AppServices *services() const { return _services.get(); }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    static QCoro::Task<> closeAfterHook(QPointer<MainWindow> window);

    std::shared_ptr<AppServices> _services;
    bool _closeRunning = false;
    bool _closeApproved = false;
};

} // namespace lectorio
