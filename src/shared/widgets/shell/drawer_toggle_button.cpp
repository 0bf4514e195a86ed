#include "shared/widgets/shell/drawer_toggle_button.h"

#include "shared/state/drawer_animation_store.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/shell/shell_layout.h"
#include "theme/app_colors.h"

#include <QEvent>
#include <QPainter>

namespace lectorio {

DrawerToggleButton::DrawerToggleButton(QWidget *parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("DrawerToggleButton"));
    setAutoRaise(true);
    DrawerAnimationStore &store = DrawerAnimationStore::instance();
    connect(&store, &DrawerAnimationStore::changed, this, &DrawerToggleButton::refresh);
    connect(this, &QToolButton::clicked, this, [] { DrawerAnimationStore::instance().toggleDrawer(); });
    refresh();
}

bool DrawerToggleButton::desktop() const { return useDesktopShell(ShellMetrics::of(this)); }

QSize DrawerToggleButton::sizeHint() const { return desktop() ? QSize(0, 0) : QSize(44, 44); }

void DrawerToggleButton::refresh()
{
    const bool enabled = DrawerAnimationStore::instance().isDrawerEnabled();
    setEnabled(enabled);
    setToolTip(enabled ? QStringLiteral("Open menu") : QStringLiteral("Menu disabled during text selection"));
    fitToShell();
    update();
}

void DrawerToggleButton::fitToShell()
{
    setFixedSize(sizeHint());
    // Folded away to nothing in the desktop shell, it is no Tab stop either.
    setFocusPolicy(desktop() ? Qt::NoFocus : Qt::TabFocus);
}

bool DrawerToggleButton::event(QEvent *event)
{
    // A window resized across the desktop width changes the button's size: it follows the window's
    // every resize, not only its own showing.
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange) {
        fitToShell();
        window()->installEventFilter(this);
    }
    // Disabled buttons show no tooltip by themselves.
    if (event->type() == QEvent::ToolTip && !isEnabled())
        return QWidget::event(event);
    return QToolButton::event(event);
}

bool DrawerToggleButton::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window() && event->type() == QEvent::Resize && size() != sizeHint())
        fitToShell();
    return QToolButton::eventFilter(watched, event);
}

void DrawerToggleButton::paintEvent(QPaintEvent *)
{
    if (desktop())
        return;
    QPainter painter(this);
    paintIcon(painter, QRectF(rect()), QStringLiteral("menu"), std::nullopt,
              isEnabled() ? AppColors::text() : AppColors::textMuted(), 24);
}

} // namespace lectorio
