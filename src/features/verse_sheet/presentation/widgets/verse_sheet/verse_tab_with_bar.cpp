/*
 * Keeps a list filling the tab and a bar along its bottom edge, with place() as the one spot that
 * sets the bar's parent, geometry and visibility. Each change of size, position, parent, content
 * or visibility leads there.
 */
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_tab_with_bar.h"
#include "shared/widgets/layout/discard_later.h"

#include <QEvent>

#include <algorithm>

namespace lectorio {

VerseTabWithBar::VerseTabWithBar(QWidget *list, QWidget *parent) : QWidget(parent), _list(list)
{
    list->setParent(this);
}

// The bar may be a child of the sheet, so Qt would not delete it with the tab. The guarded pointer
// is null if the sheet deleted it first.
VerseTabWithBar::~VerseTabWithBar() { delete _bar.data(); }

void VerseTabWithBar::setList(QWidget *list)
{
    if (_list != list)
        discardWidgetLater(_list);
    _list = list;
    list->setParent(this);
    list->show();
    place();
}

void VerseTabWithBar::setBar(QWidget *bar)
{
    if (_bar != bar)
        discardWidgetLater(_bar);
    _bar = bar;
    place();
}

void VerseTabWithBar::setVisible(bool visible)
{
    if (!visible && _bar) {
        _bar->hide();
        _bar->setParent(this);
    }
    // Must precede place(), which reads isHidden().
    QWidget::setVisible(visible);
    if (visible)
        place();
}

void VerseTabWithBar::resizeEvent(QResizeEvent *) { place(); }

void VerseTabWithBar::moveEvent(QMoveEvent *) { place(); }

void VerseTabWithBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        place();
    QWidget::changeEvent(event);
}

void VerseTabWithBar::place()
{
    _list->setGeometry(rect());
    if (!_bar)
        return;
    QWidget *host = parentWidget() && !isHidden() ? parentWidget() : this;
    if (_bar->parentWidget() != host)
        _bar->setParent(host);
    // The tab's area in the host's coordinates.
    const QRect tab = host == this ? rect() : geometry();
    // With a tab at x 20 to 379 in a host 400 wide, the bar runs from 0 to 399, thus 400 wide.
    const int left = std::max(0, tab.left() - kBarBleed);
    const int right = std::min(host->width() - 1, tab.right() + kBarBleed);
    const int width = right - left + 1;
    // The bar's hint wraps on a narrow sheet; its height follows its width.
    const int height = _bar->hasHeightForWidth() ? _bar->heightForWidth(width) : _bar->sizeHint().height();
    _bar->setGeometry(left, tab.bottom() + 1 - height, width, height);
    // setParent hides a widget, so it is shown again here.
    _bar->setVisible(!isHidden());
    _bar->raise();
}

} // namespace lectorio
