#include "app/main_window.h"

#include "bootstrap/boot_stores.h"

#include <QLabel>

namespace lectorio {

namespace {
constexpr QSize kInitialSize(1280, 800);
}

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Lectorio"));
    resize(kInitialSize);
}

MainWindow::~MainWindow()
{
    // The views go before the stores they show.
    delete takeCentralWidget();
}

void MainWindow::setRootView(QWidget *view, std::shared_ptr<BootStores> stores)
{
    // The old view may be the one whose button started this.
    if (QWidget *old = takeCentralWidget()) {
        old->hide();
        old->deleteLater();
    }
    setCentralWidget(view);
    // Old stores stay alive until the old view is gone.
    if (_stores && _stores != stores)
        QMetaObject::invokeMethod(this, [keep = _stores] {}, Qt::QueuedConnection);
    _stores = std::move(stores);
}

} // namespace lectorio
