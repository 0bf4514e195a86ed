/*
 * Installs one event filter on the application that takes plain scroll areas out of the Tab order
 * when they are polished, and scrolls a control into view when Tab or Backtab brings the focus to
 * it. The filter returns false, so the events still reach their targets.
 */
#include "shared/widgets/layout/scroll_area_focus.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextEdit>

namespace lectorio {
namespace {

// Item views and text editors are scroll areas by inheritance, but they use the keyboard
// themselves and must stay reachable by Tab.
bool isScrollRegion(const QObject *object)
{
    return qobject_cast<const QAbstractScrollArea *>(object) && !qobject_cast<const QAbstractItemView *>(object) &&
           !qobject_cast<const QTextEdit *>(object) && !qobject_cast<const QPlainTextEdit *>(object);
}

class ScrollRegionFocus final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish && isScrollRegion(watched)) {
            auto *area = static_cast<QAbstractScrollArea *>(watched);
            // Tests the Tab bit, so an area that takes no focus, or only clicks, keeps its policy.
            if (area->focusPolicy() & Qt::TabFocus)
                area->setFocusPolicy(Qt::ClickFocus);
        }
        if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
                revealInScrollAreas(*static_cast<QWidget *>(watched));
        }
        return false;
    }

private:
    // A scroll area follows Tab only among its own controls: one reached from outside it is shown here.
    static void revealInScrollAreas(QWidget &control)
    {
        // Walks outward through nested areas, inner ones first. A control outside an area's page,
        // such as its scroll bar, is skipped.
        for (QWidget *link = control.parentWidget(); link; link = link->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(link); area && area->widget() && area->widget()->isAncestorOf(&control))
                area->ensureWidgetVisible(&control);
    }
};

} // namespace

void keepScrollRegionsOutOfTabOrder()
{
    // The static initializer runs once, so repeated calls add no second filter. The application
    // object must already exist, as it owns the filter.
    static ScrollRegionFocus *const installed = [] {
        auto *filter = new ScrollRegionFocus(qApp);
        qApp->installEventFilter(filter);
        return filter;
    }();
    Q_UNUSED(installed);
}

} // namespace lectorio
