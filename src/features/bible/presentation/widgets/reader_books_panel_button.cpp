/*
 * Toggles the Bible panel of the nearest enclosing TabScaffold and mirrors its state in tooltip,
 * visibility and icon colour. event() looks for the shell on a reparent or show, findScaffold()
 * subscribes to its changes, and refresh() rereads the state. A click changes the shell alone; the
 * button's look follows when the shell signals.
 */
#include "features/bible/presentation/widgets/reader_books_panel_button.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "theme/app_colors.h"

#include <QEvent>
#include <QPainter>

namespace lectorio {

ReaderBooksPanelButton::ReaderBooksPanelButton(QWidget *parent) : QToolButton(parent)
{
    setObjectName(QStringLiteral("ReaderBooksPanelButton"));
    setAutoRaise(true);
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    connect(this, &QToolButton::clicked, this, [this] {
        if (_scaffold && _scaffold->desktopLayout())
            _scaffold->_setDesktopBiblePanelVisible(!_scaffold->desktopBiblePanelVisible());
    });
    // Shown until it first shows and finds its shell: a hidden widget would never hear of it.
    setToolTip(QStringLiteral("Books of the Bible"));
}

bool ReaderBooksPanelButton::panelOpen() const { return _scaffold && _scaffold->desktopBiblePanelVisible(); }

// The header is built before the reader joins its shell, so the shell is looked for once it does.
void ReaderBooksPanelButton::findScaffold()
{
    TabScaffold *found = nullptr;
    // The nearest matching ancestor wins; none leaves the pointer null, which refresh() treats as
    // not on the desktop.
    for (QWidget *widget = parentWidget(); widget && !found; widget = widget->parentWidget())
        found = qobject_cast<TabScaffold *>(widget);
    if (found == _scaffold)
        return;
    // Otherwise a shell the button has left would go on refreshing it.
    if (_scaffold)
        disconnect(_scaffold, nullptr, this, nullptr);
    _scaffold = found;
    if (_scaffold) {
        connect(_scaffold, &TabScaffold::desktopLayoutChanged, this, &ReaderBooksPanelButton::refresh);
        connect(_scaffold, &TabScaffold::desktopBiblePanelVisibleChanged, this, &ReaderBooksPanelButton::refresh);
    }
    refresh();
}

void ReaderBooksPanelButton::refresh()
{
    setToolTip(panelOpen() ? QStringLiteral("Hide books") : QStringLiteral("Books of the Bible"));
    setAccessibleName(toolTip());
    const bool shown = _scaffold && _scaffold->desktopLayout();
    // Equality means a change is due: wanted and hidden, or unwanted and not hidden. isHidden() is
    // used because isVisible() would also be false under a hidden ancestor.
    if (shown == isHidden())
        setVisible(shown);
    update();
}

bool ReaderBooksPanelButton::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        findScaffold();
    return QToolButton::event(event);
}

void ReaderBooksPanelButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    paintIcon(painter, QRectF(rect()), QStringLiteral("menu_book"), std::nullopt,
              panelOpen() ? AppColors::primary() : AppColors::text(), 24);
}

} // namespace lectorio
