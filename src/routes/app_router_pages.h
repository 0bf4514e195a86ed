#pragma once

#include "routes/app_router_transitions.h"

#include <QWidget>

namespace lectorio {

class Router;
struct RouteMatch;

// The page of one match: the route's screen on the page surface, inside its
// desktop frame for framed routes; the not-found page when nothing matched.
[[nodiscard]] QWidget *buildRoutePage(Router &router, const RouteMatch &match);

// The frame a shell route draws around its nested navigator until the shell
// widgets take its place.
[[nodiscard]] QWidget *buildPlainShellFrame(QWidget *navigator, const QString &shellName);

// A surface of AppColors.scaffold (transparent under gradient palettes).
class PageSurface final : public QWidget {
    Q_OBJECT
public:
    explicit PageSurface(QWidget *child, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The wrapper of a framed page's screen, carrying what the tab frame needs.
class DesktopShellPage final : public QWidget {
    Q_OBJECT
public:
    DesktopShellPage(QWidget *screen, const PageSpec &spec, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *screen() const { return _screen; }
    [[nodiscard]] std::optional<int> selectedIndexOverride() const { return _spec.selectedIndexOverride; }
    [[nodiscard]] bool ownsAudioDock() const { return _spec.ownsAudioDock; }
    [[nodiscard]] bool mobileBottomNav() const { return _spec.mobileBottomNav; }

private:
    QWidget *_screen;
    PageSpec _spec;
};

} // namespace lectorio
