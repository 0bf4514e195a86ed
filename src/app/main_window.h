#pragma once

#include <QMainWindow>

namespace lectorio {

// The program's one top-level window; holds the application root.
class MainWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
};

} // namespace lectorio
