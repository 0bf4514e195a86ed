#include "shared/widgets/layout/plain_scroll_area.h"

#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/layout/show_now.h"
#include "utils/async.h"

#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

namespace lectorio {

namespace {

// Holds the page and the viewport, never the area: it may hear them while the area is torn down.
class PageFitFilter final : public QObject {
public:
    PageFitFilter(QWidget *page, QWidget *viewport) : QObject(viewport), _page(page), _viewport(viewport) {}

    void fit() const
    {
        QLayout *layout = _page ? _page->layout() : nullptr;
        const int width = _viewport ? _viewport->width() : 0;
        if (layout && width > 0 && layout->hasHeightForWidth())
            _page->setMinimumHeight(layout->totalHeightForWidth(width));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The page's own request, handled before the viewport's, has laid the page out:
        // fitted now, the area sizes the page by its new minimum in the same pass.
        if (watched == _viewport && event->type() == QEvent::LayoutRequest)
            fit();
        // After the event has been handled: the layouts have taken in what changed.
        if ((event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize) && !_queued) {
            _queued = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    _queued = false;
                    fit();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> _page;
    QPointer<QWidget> _viewport;
    bool _queued = false;
};

// Keeps the vertical bar's room on the page while the bar is not needed, so
// a page that turns short (a search focused, a filter applied) does not widen
// and shift under the user. It lives on the bar and hears its range, never
// its visibility, which changes while the area is torn down.
class ScrollGutterKeeper final : public QObject {
public:
    explicit ScrollGutterKeeper(QScrollArea &scroll) : QObject(scroll.verticalScrollBar()), _scroll(&scroll)
    {
        QScrollBar *bar = scroll.verticalScrollBar();
        connect(bar, &QScrollBar::rangeChanged, this, [this] { apply(); });
        scroll.viewport()->installEventFilter(this);
        apply();
    }

    // The page given, else the area's.
    void apply(QWidget *page = nullptr)
    {
        if (!page)
            page = _scroll->widget();
        if (!page)
            return;
        if (page != _page) {
            _page = page;
            _added = 0;
        }
        QScrollBar *bar = _scroll->verticalScrollBar();
        const bool keepsRoom =
            _scroll->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && bar->maximum() <= bar->minimum();
        const int gutter = keepsRoom ? bar->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar) : 0;
        if (gutter == _added)
            return;
        const QMargins margins = page->contentsMargins();
        page->setContentsMargins(margins.left(), margins.top(), margins.right() - _added + gutter, margins.bottom());
        _added = gutter;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A child while the area has no page is the page being set, which the
        // area names only afterwards; a page that fits changes no range to hear.
        if (event->type() == QEvent::ChildAdded)
            apply(_scroll->widget() ? nullptr : qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()));
        return QObject::eventFilter(watched, event);
    }

private:
    QScrollArea *_scroll;
    QPointer<QWidget> _page;
    int _added = 0;
};

} // namespace

void makeFramelessVerticalScroll(QScrollArea &scroll)
{
    scroll.setFrameShape(QFrame::NoFrame);
    scroll.setWidgetResizable(true);
    scroll.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void makePlainVerticalScroll(QScrollArea &scroll)
{
    makeFramelessVerticalScroll(scroll);
    scroll.viewport()->setAutoFillBackground(false);
    static constexpr const char *kKeepsGutter = "lectorioKeepsGutter";
    if (!scroll.property(kKeepsGutter).toBool()) {
        scroll.setProperty(kKeepsGutter, true);
        new ScrollGutterKeeper(scroll);
    }
}

void fillWithPlainVerticalScroll(QWidget &screen, QScrollArea &scroll)
{
    auto *layout = flushColumn(&screen);
    layout->addWidget(&scroll);
    makePlainVerticalScroll(scroll);
}

void clearScrollAreaGround(QScrollArea &scroll)
{
    scroll.setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget#qt_scrollarea_viewport > QWidget { background: transparent; }"));
}

void makePlainHorizontalStrip(QScrollArea &scroll, QWidget *row)
{
    makePlainVerticalScroll(scroll);
    scroll.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    row->setAutoFillBackground(false);
    scroll.setWidget(row);
    scroll.setFixedHeight(row->sizeHint().height());
}

void fitPageToViewportWidth(QScrollArea &scroll)
{
    QWidget *page = scroll.widget();
    QLayout *layout = page ? page->layout() : nullptr;
    const int width = scroll.viewport()->width();
    if (layout && width > 0 && layout->hasHeightForWidth())
        page->setMinimumHeight(layout->totalHeightForWidth(width));
}

void keepPageFittedToViewport(QScrollArea &scroll)
{
    QWidget *page = scroll.widget();
    if (!page)
        return;
    auto *filter = new PageFitFilter(page, scroll.viewport());
    scroll.viewport()->installEventFilter(filter);
    page->installEventFilter(filter);
    // A section that builds itself later hears of its own change first.
    for (QWidget *child : page->findChildren<QWidget *>())
        if (child->layout())
            child->installEventFilter(filter);
    filter->fit();
}

void replaceScrollPage(QScrollArea &scroll, QWidget *page)
{
    const int scrolled = scroll.verticalScrollBar()->value();
    // Taken out, the old page has lost the keys: their place is read first.
    const int focusPlace = focusPlaceWithin(scroll.widget());
    discardWidgetLater(scroll.takeWidget());
    scroll.setWidget(page);
    page->setAutoFillBackground(false);
    fitPageToViewportWidth(scroll);
    scroll.verticalScrollBar()->setValue(scrolled);
    showNowWithFocus(page, focusPlace);
}

void refitRestoringOffset(QScrollArea &scroll, int scrolled)
{
    fitPageToViewportWidth(scroll);
    deferCall(&scroll, [area = QPointer<QScrollArea>(&scroll), scrolled] {
        if (!area)
            return;
        fitPageToViewportWidth(*area);
        if (scrolled > 0)
            area->verticalScrollBar()->setValue(scrolled);
    });
}

void restoreOffsetWhenReachable(QScrollArea &scroll, int scrolled)
{
    QScrollBar *bar = scroll.verticalScrollBar();
    if (scrolled <= 0)
        return;
    if (bar->maximum() >= scrolled) {
        bar->setValue(scrolled);
        return;
    }
    auto range = std::make_shared<QMetaObject::Connection>();
    auto userScroll = std::make_shared<QMetaObject::Connection>();
    const auto stop = [range, userScroll] {
        QObject::disconnect(*range);
        QObject::disconnect(*userScroll);
    };
    *range = QObject::connect(bar, &QScrollBar::rangeChanged, bar, [bar, stop, scrolled](int, int maximum) {
        if (maximum < scrolled)
            return;
        bar->setValue(scrolled);
        stop();
    });
    *userScroll = QObject::connect(bar, &QScrollBar::actionTriggered, bar, stop);
}

void discardPage(QWidget *page) { discardWidgetLater(page); }

} // namespace lectorio
