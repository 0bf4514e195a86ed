#pragma once

#include <QMainWindow>

#include <memory>

namespace lectorio {

struct BootStores;

// The program's one top-level window; holds the application root.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Replaces the shown view (deleted once the event loop is back), keeping
    // the stores it works with alive as long as it is shown.
    void setRootView(QWidget *view, std::shared_ptr<BootStores> stores = {});

private:
    std::shared_ptr<BootStores> _stores;
};

} // namespace lectorio
