#pragma once

#include "shared/navigation/app_router_transitions.h"

#include <QWidget>

#include <functional>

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
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // An opaque fill hides the shell beneath: it is not painted there.
    void _syncOpaque();
};

// The wrapper of a framed page's screen: inside its own tab frame under the
// desktop shell, and in a narrow window when the route asks for the bar.
class DesktopShellPage final : public QWidget {
    Q_OBJECT
public:
    using FrameFactory = std::function<QWidget *(QWidget *screen, const PageSpec &spec)>;

    DesktopShellPage(QWidget *screen, const PageSpec &spec, FrameFactory frame = {}, QWidget *parent = nullptr);
    // The tab frame around the screen, or none.
    [[nodiscard]] QWidget *frame() const { return _frame; }

    [[nodiscard]] QWidget *screen() const { return _screen; }
    [[nodiscard]] std::optional<int> selectedIndexOverride() const { return _spec.selectedIndexOverride; }
    [[nodiscard]] bool ownsAudioDock() const { return _spec.ownsAudioDock; }
    [[nodiscard]] bool mobileBottomNav() const { return _spec.mobileBottomNav; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateFrame();

    QWidget *_screen;
    PageSpec _spec;
    FrameFactory _frameFactory;
    QWidget *_frame = nullptr;
};

} // namespace lectorio
