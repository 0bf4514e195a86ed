#include "shared/widgets/layout/scroll_area_focus.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace lectorio {
namespace {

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
            if (area->focusPolicy() & Qt::TabFocus)
                area->setFocusPolicy(Qt::ClickFocus);
        }
        return false;
    }
};

} // namespace

void keepScrollRegionsOutOfTabOrder()
{
    static ScrollRegionFocus *const installed = [] {
        auto *filter = new ScrollRegionFocus(qApp);
        qApp->installEventFilter(filter);
        return filter;
    }();
    Q_UNUSED(installed);
}

} // namespace lectorio
