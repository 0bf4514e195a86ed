/*
 * Each request is kept as a child object of the widget that made it, so it goes away with that
 * widget, and a leaving page is searched at any depth for such hooks.
 */
#include "shared/navigation/page_leave.h"

#include <QPointer>
#include <QWidget>

#include <utility>

namespace lectorio {

namespace {

class PageLeaveHook final : public QObject {
public:
    PageLeaveHook(std::function<void()> leaving, QObject *parent) : QObject(parent), _leaving(std::move(leaving)) {}

    void run()
    {
        // Emptied before the call, so a second notice, even one raised from within the callback,
        // does nothing.
        if (auto leaving = std::exchange(_leaving, nullptr))
            leaving();
    }

private:
    std::function<void()> _leaving;
};

} // namespace

void whenPageLeaves(QWidget *within, std::function<void()> leaving) { new PageLeaveHook(std::move(leaving), within); }

void notifyPageLeaving(QWidget *page)
{
    if (!page)
        return;
    // What one hook runs may take others away.
    QList<QPointer<PageLeaveHook>> hooks;
    for (QObject *child : page->findChildren<QObject *>())
        if (auto *hook = dynamic_cast<PageLeaveHook *>(child))
            hooks.append(hook);
    for (const QPointer<PageLeaveHook> &hook : std::as_const(hooks))
        if (hook)
            hook->run();
}

} // namespace lectorio
