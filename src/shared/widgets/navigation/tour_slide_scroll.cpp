/*
 * Places one content widget on a page inside a scroll area, with the geometry computed by hand in
 * fit(). A resize calls fit() directly. A layout request from the content reaches it through the
 * event filter and a queued call, so that the content's own layout has settled first.
 */
#include "shared/widgets/navigation/tour_slide_scroll.h"

#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/plain_scroll_area.h"

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace lectorio {

TourSlideScroll::TourSlideScroll(QWidget *content, int maxWidth, QMargins insets, QWidget *parent)
    : QScrollArea(parent), _content(content), _page(new QWidget), _maxWidth(maxWidth), _insets(insets)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // fit() sets the page's size itself; a resizable widget would be resized by the scroll area as
    // well.
    setWidgetResizable(false);
    viewport()->setAutoFillBackground(false);
    clearScrollAreaGround(*this);
    _content->setParent(_page);
    setWidget(_page);
    _content->installEventFilter(this);
}

TourSlideScroll *TourSlideScroll::filling(QWidget *slide, QWidget *content, int maxWidth, QMargins insets)
{
    auto *scroll = new TourSlideScroll(content, maxWidth, insets, slide);
    auto *layout = flushColumn(slide);
    layout->addWidget(scroll);
    return scroll;
}

void TourSlideScroll::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    fit();
}

bool TourSlideScroll::eventFilter(QObject *watched, QEvent *event)
{
    // A child that changed its size asks for a new layout: fit again after it.
    if (watched == _content && event->type() == QEvent::LayoutRequest && !_fitQueued) {
        // Requests that arrive before the queued call runs share one fit. The flag is cleared
        // before fit(), so a request raised during it can queue another.
        _fitQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                _fitQueued = false;
                fit();
            },
            Qt::QueuedConnection);
    }
    return QScrollArea::eventFilter(watched, event);
}

void TourSlideScroll::fit()
{
    const int viewWidth = viewport()->width();
    const int viewHeight = viewport()->height();
    // A view narrower than the two insets would give a negative width, hence the floor of 0.
    const int w = std::max(0, std::min(_maxWidth, viewWidth - _insets.left() - _insets.right()));
    int h = _content->heightForWidth(w);
    // heightForWidth() is -1 for a widget whose height does not depend on its width; the size hint
    // then gives the height.
    if (h < 0)
        h = _content->sizeHint().height();
    const int needed = h + _insets.top() + _insets.bottom();
    // With insets of 20, a view of 500 and content of 300, needed is 340 and top is 100. Content
    // of 480 needs 520, so top is 20 and the page scrolls.
    const int top = needed < viewHeight ? (viewHeight - h) / 2 : _insets.top();
    _page->resize(viewWidth, std::max(needed, viewHeight));
    _content->setGeometry(_insets.left() + (viewWidth - _insets.left() - _insets.right() - w) / 2, top, w, h);
}

} // namespace lectorio
