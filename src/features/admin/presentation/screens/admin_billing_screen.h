#pragma once

// The operators' dashboard: a window picker over the report of that window,
// refreshed by the title bar's button, a pull past the top of the list or "Retry".

#include "features/admin/application/admin_providers.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QScrollArea;
class QVBoxLayout;

namespace lectorio {

class AdminWindowPicker;
class DrawerUtilityScaffold;
class Router;

class AdminBillingScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kInitialWindowHours = 720;
    // How far a drag or wheel past the top of the list pulls before it refreshes.
    static constexpr int kPullToRefresh = 64;

    AdminBillingScreen(std::shared_ptr<AdminProviders> reports, QPointer<Router> router, QWidget *parent = nullptr);
    ~AdminBillingScreen() override;

    [[nodiscard]] qint64 windowHours() const { return _hours; }
    void setWindowHours(qint64 hours);
    // Fetches the current window again; what is shown stays until the answer replaces it.
    void refresh();

    [[nodiscard]] AdminWindowPicker *picker() const { return _picker; }
    [[nodiscard]] QWidget *refreshButton() const { return _refresh; }
    // The progress ring, the error panel or the body.
    [[nodiscard]] QWidget *shownState() const { return _state; }
    [[nodiscard]] QScrollArea *scrollArea() const;

Q_SIGNALS:
    void stateShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchWindow();
    void showState();
    void rebuildPicker();
    // Adds to the pull past the top; refreshes once it reaches the threshold.
    void pull(double distance);

    // Declared first: the watch below must go before the caches it watches.
    std::shared_ptr<AdminProviders> _reportsOwner;
    AdminProviders &_reports;
    qint64 _hours = kInitialWindowHours;
    std::unique_ptr<ReportFamily<qint64, AdminBillingSnapshot>::Watch> _watch;
    DrawerUtilityScaffold *_scaffold = nullptr;
    QVBoxLayout *_column = nullptr;
    AdminWindowPicker *_picker = nullptr;
    QWidget *_refresh = nullptr;
    QWidget *_state = nullptr;
    double _pulled = 0;
    std::optional<QPointF> _dragStart;
};

} // namespace lectorio
