#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

namespace lectorio {

// Answers whether the signed-in user is an operator. Only a hint for the
// interface: the server authorises every admin call itself.
using AdminAccessCheck = std::function<QCoro::Task<bool>()>;

class AdminProviders;
// The dashboard's report caches, made once the backend is up; none without it.
using AdminReportsSource = std::function<std::shared_ptr<AdminProviders>()>;

// Shows the operators' dashboard only after the admin check answers true;
// a refusal while there is no check, while it runs, and when it says no or fails.
class AdminGateScreen final : public QWidget {
    Q_OBJECT
public:
    AdminGateScreen(AdminAccessCheck check, std::function<QWidget *()> buildDashboard, QWidget *parent = nullptr);

    [[nodiscard]] bool granted() const { return _granted; }

Q_SIGNALS:
    void settled(bool granted);

private:
    static QCoro::Task<> checkAccess(QPointer<AdminGateScreen> self, AdminAccessCheck check);
    void grant();

    std::function<QWidget *()> _buildDashboard;
    QWidget *_refusal = nullptr;
    bool _granted = false;
};

} // namespace lectorio
