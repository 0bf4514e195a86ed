/*
 * Shows a refusal first and swaps in the dashboard once the access check says yes. The constructor
 * defers the check, checkAccess awaits it, and grant runs before settled is emitted, so a listener
 * already sees granted() as true.
 */
#include "shared/navigation/admin_gate_screen.h"

#include "shared/widgets/layout/box_layouts.h"
#include "utils/async.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace lectorio {

AdminGateScreen::AdminGateScreen(AdminAccessCheck check, std::function<QWidget *()> buildDashboard, QWidget *parent)
    : QWidget(parent), _buildDashboard(std::move(buildDashboard))
{
    setObjectName(QStringLiteral("AdminGateScreen"));
    auto *layout = flushColumn(this);
    auto *refusal = new QLabel(QStringLiteral("This page is for administrators only."), this);
    refusal->setObjectName(QStringLiteral("adminRefusal"));
    refusal->setAlignment(Qt::AlignCenter);
    layout->addWidget(refusal);
    _refusal = refusal;
    // Asked on the next turn, so that a caller can listen for the answer.
    deferCall(this, [this, check = std::move(check)] {
        if (check)
            startDetached(checkAccess(QPointer<AdminGateScreen>(this), check));
        else
            Q_EMIT settled(false);
    });
}

// Static, with a guarded pointer, because the widget may be destroyed during the wait. The check
// is taken by value so that its captures live as long as the coroutine.
QCoro::Task<> AdminGateScreen::checkAccess(QPointer<AdminGateScreen> self, AdminAccessCheck check)
{
    // Stays false when the check throws, so an error ends as a refusal.
    bool isAdmin = false;
    try {
        isAdmin = co_await check();
    } catch (const std::exception &error) {
        qWarning().noquote() << "[admin] access check failed:" << error.what();
    } catch (...) {
        qWarning().noquote() << "[admin] access check failed";
    }
    if (!self)
        co_return;
    if (isAdmin)
        self->grant();
    Q_EMIT self->settled(isAdmin);
}

void AdminGateScreen::grant()
{
    _granted = true;
    QWidget *dashboard = _buildDashboard();
    // replaceWidget hands back the old layout item, which the caller must delete; the label itself
    // is separate and goes next.
    delete layout()->replaceWidget(_refusal, dashboard);
    _refusal->deleteLater();
    _refusal = nullptr;
}

} // namespace lectorio
