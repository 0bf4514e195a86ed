// The desktop shell's Bible panel: the reader's drawer in its embedded form,
// docked between the rail and the content.

#include "shared/app/app_services.h"
#include "shared/widgets/shell/shell_panels.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "theme/app_colors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace lectorio {

void TabScaffold::_setDesktopBiblePanelVisible(bool visible)
{
    if (visible == _biblePanelVisible)
        return;
    _biblePanelVisible = visible;
    if (visible && !_biblePanel) {
        QPointer<TabScaffold> self(this);
        _biblePanel = _services.shellPanels().desktopBibleDrawer(
            _router,
            [self] {
                if (self)
                    self->_setDesktopBiblePanelVisible(false);
            },
            this);
    }
    relayout();
    Q_EMIT desktopBiblePanelVisibleChanged(visible);
}

// Escape from the page or the panel puts the docked books away, as the header's button does;
// what the page opened over itself has taken Escape before it gets here.
void TabScaffold::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape || !_biblePanelVisible) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    const bool keysInPanel = _biblePanel && _biblePanel->isAncestorOf(QApplication::focusWidget());
    _setDesktopBiblePanelVisible(false);
    if (keysInPanel)
        _child->setFocus(Qt::OtherFocusReason);
}

int TabScaffold::placeBiblePanel(int left, int height)
{
    if (!_biblePanel)
        return left;
    _biblePanel->setVisible(_biblePanelVisible);
    if (!_biblePanelVisible)
        return left;
    // Clear of the window's edges like the framed content beside it.
    const int inset = AppColors::gradient() ? 16 : 12;
    const int width = _services.shellPanels().desktopBibleDrawerWidth;
    _biblePanel->setGeometry(left + inset, inset, width, height - 2 * inset);
    // A framed content of its own keeps the inset from the panel; an unframed one needs it here.
    return left + inset + width + (AppColors::gradient() ? 0 : inset);
}

} // namespace lectorio
