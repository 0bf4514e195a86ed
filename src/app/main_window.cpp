#include "app/main_window.h"

#include <QLabel>

namespace lectorio {

namespace {
constexpr QSize kInitialSize(1280, 800);
}

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Lectorio"));
    resize(kInitialSize);
    auto *placeholder = new QLabel(QStringLiteral("Lectorio"), this);
    placeholder->setAlignment(Qt::AlignCenter);
    setCentralWidget(placeholder);
}

} // namespace lectorio
