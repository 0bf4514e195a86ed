#include "app/main_window.h"

#include "app/app_shortcuts.h"
#include "platform/desktop/app_lifecycle.h"
#include "shared/app/app_services.h"
#include "shared/desktop/desktop_window_io.h"
#include "shared/widgets/effects/focus_ring.h"
#include "shared/widgets/effects/unseen_motion_rest.h"
#include "shared/widgets/layout/scroll_area_focus.h"
#include "utils/async.h"

#include <QCloseEvent>
#include <QWindow>

namespace lectorio {

namespace {
constexpr QSize kInitialSize(1280, 800);
}

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Lectorio"));
    resize(kInitialSize);
    registerDesktopWindow(this);
    new FocusRing(this);
    installQuitShortcut(*this);
    keepScrollRegionsOutOfTabOrder();
    // Spinners and turning rings of this and every other window rest while no one can see them.
    restMotionsWhileUnseen();
}

MainWindow::~MainWindow()
{
    // The views go before the stores they show.
    delete takeCentralWidget();
}

void MainWindow::setRootView(QWidget *view, std::shared_ptr<AppServices> services)
{
    // The old view may be the one whose button started this.
    if (QWidget *old = takeCentralWidget()) {
        old->hide();
        old->deleteLater();
    }
    setCentralWidget(view);
    // Old stores stay alive until the old view is gone.
    if (_services && _services != services)
        QMetaObject::invokeMethod(this, [keep = _services] {}, Qt::QueuedConnection);
    _services = std::move(services);
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    AppLifecycle::instance().watchWindow(windowHandle());
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (_closeApproved || !hasDesktopCloseInterceptor()) {
        _closeApproved = false;
        QMainWindow::closeEvent(event);
        return;
    }
    // The hook runs first; a second request meanwhile changes nothing.
    event->ignore();
    if (_closeRunning)
        return;
    _closeRunning = true;
    startDetached(closeAfterHook(this));
}

QCoro::Task<> MainWindow::closeAfterHook(QPointer<MainWindow> window)
{
    co_await runDesktopCloseInterceptor();
    // A hook that ends at once would close from inside the first close, which Qt ignores.
    co_await nextTurn();
    if (!window)
        co_return;
    window->_closeRunning = false;
    window->_closeApproved = true;
    window->close();
}

} // namespace lectorio
