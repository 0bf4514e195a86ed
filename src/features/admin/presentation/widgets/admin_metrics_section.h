#pragma once

// The service's own figures at the top of the dashboard: who uses it, the
// most-used requests, page activity and the heaviest accounts; or, when the
// report says the metrics failed, only why.

#include <QWidget>

namespace lectorio {

struct AdminMetrics;
class AdminProviders;

class AdminMetricsSection final : public QWidget {
    Q_OBJECT
public:
    // providers: where the usage sections fetch their own reports; none shows the snapshot's figures only.
    AdminMetricsSection(const AdminMetrics &metrics, qint64 hours, AdminProviders *providers = nullptr,
                        QWidget *parent = nullptr);
    // The cards shown, top to bottom, by object name.
    [[nodiscard]] QStringList blockNames() const;
};

} // namespace lectorio
