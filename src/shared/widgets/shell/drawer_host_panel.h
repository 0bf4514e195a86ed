#pragma once

#include <QWidget>

namespace lectorio {

class AppServices;
class Router;

// The drawer's sliding panel: the reader's drawer in a box three quarters of
// the window wide, moved (never rebuilt) as the drawer opens. The drawer is
// built when the panel is first placed: a window wide enough for the desktop
// shell never shows it.
class DrawerHostPanel final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kWidthFraction = 0.75;

    DrawerHostPanel(Router &router, AppServices &services, QWidget *parent = nullptr);

    // Places the panel for a window of `size` with its left edge at x.
    void place(const QSize &size, double x);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Router &_router;
    AppServices &_services;
    bool _built = false;
};

} // namespace lectorio
