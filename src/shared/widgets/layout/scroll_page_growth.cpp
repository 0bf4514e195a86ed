#include "shared/widgets/layout/scroll_page_growth.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScrollArea>
#include <QWidget>

namespace lectorio {

namespace {

constexpr const char *kGrowsInPlace = "lectorioGrowsPageInPlace";

// The viewport of the nearest area whose page holds the widget and grows in place.
QWidget *growingViewportAbove(const QWidget &widget)
{
    for (const QWidget *link = &widget; link && !link->isWindow(); link = link->parentWidget()) {
        QWidget *parent = link->parentWidget();
        auto *area = parent ? qobject_cast<QScrollArea *>(parent->parentWidget()) : nullptr;
        if (area && area->viewport() == parent && area->widget() == link)
            return area->property(kGrowsInPlace).toBool() ? parent : nullptr;
    }
    return nullptr;
}

// Whether the widget's layout asks for more height than the widget has.
bool outgrows(const QWidget &widget)
{
    QLayout *layout = widget.layout();
    if (!layout)
        return false;
    const int needed = layout->hasHeightForWidth() ? layout->totalHeightForWidth(widget.width())
                                                   : layout->totalSizeHint().height();
    return needed > widget.height();
}

// Hears every layout request before the widget's layout does: one from a part
// of such a page that outgrows its place is handled now, with each level above
// it up to the area, which sizes the page to it before the turn ends.
class PageGrowthFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::LayoutRequest || _settling || !watched->isWidgetType())
            return QObject::eventFilter(watched, event);
        auto *widget = static_cast<QWidget *>(watched);
        if (!widget->isVisible() || !widget->layout())
            return QObject::eventFilter(watched, event);
        QWidget *viewport = growingViewportAbove(*widget);
        if (!viewport)
            return QObject::eventFilter(watched, event);
        widget->layout()->activate();
        if (!outgrows(*widget) && widget->parentWidget() != viewport)
            return QObject::eventFilter(watched, event);
        _settling = true;
        // Each level's request, once handled, posts the next one up.
        for (QWidget *above = widget->parentWidget(); above; above = above->parentWidget()) {
            QCoreApplication::sendPostedEvents(above, QEvent::LayoutRequest);
            if (above == viewport)
                break;
        }
        _settling = false;
        return QObject::eventFilter(watched, event);
    }

private:
    bool _settling = false;
};

} // namespace

void growPageInPlace(QScrollArea &scroll)
{
    static PageGrowthFilter *const installed = [] {
        auto *filter = new PageGrowthFilter(qApp);
        qApp->installEventFilter(filter);
        return filter;
    }();
    Q_UNUSED(installed);
    scroll.setProperty(kGrowsInPlace, true);
}

} // namespace lectorio
