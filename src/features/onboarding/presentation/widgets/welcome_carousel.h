#pragma once

// The welcome carousel's pager and what each page shows of the swipe: its
// fade, lift, shift and scale (WelcomeSlideTransition), its signed distance
// from the viewed position (SlideDeltaScope) and a parallax layer.

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace lectorio {

class PageViewController;
class SurfaceEffect;

// The controller's fractional page when a pager follows it, else its initial page.
[[nodiscard]] double carouselPage(const PageViewController &controller);

class WelcomeSlideTransition final : public QWidget {
    Q_OBJECT
public:
    struct Look {
        double delta = 0;   // index − page, held to −1 … 1
        double opacity = 1;
        double lift = 0;    // logical pixels down
        double shift = 0;   // fraction of the width, leftwards for a positive delta
        double scale = 1;
    };
    [[nodiscard]] static Look lookFor(int index, double page);
    // How a page looks at a distance from the viewed position.
    using SlideLook = Look (*)(int index, double page);

    // animated false: the page is shown as it is and publishes a delta of 0.
    WelcomeSlideTransition(int index, QWidget *page, bool animated, SlideLook look = &lookFor, QWidget *parent = nullptr);

    [[nodiscard]] int index() const { return _index; }
    [[nodiscard]] QWidget *page() const { return _page; }
    [[nodiscard]] double delta() const { return _look.delta; }
    [[nodiscard]] const Look &look() const { return _look; }
    void follow(double page);

Q_SIGNALS:
    void deltaChanged(double delta);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int _index;
    QWidget *_page;
    bool _animated;
    SlideLook _lookFor;
    SurfaceEffect *_effect = nullptr;
    Look _look;
};

// The page's signed distance from the viewed position for any view inside a
// page of a carousel; 0 outside one or with reduced motion.
class SlideDeltaScope final {
public:
    SlideDeltaScope() = delete;
    [[nodiscard]] static double of(const QWidget *widget);
    // Calls onChange whenever the delta of the widget's page changes.
    static void watch(QWidget *widget, std::function<void(double)> onChange);
};

// Shifts its child sideways by −delta × depth of the child's width.
class WelcomeParallaxLayer final : public QWidget {
    Q_OBJECT
public:
    WelcomeParallaxLayer(double depth, QWidget *child, QWidget *parent = nullptr);
    [[nodiscard]] double offset() const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();
    double _depth;
    QWidget *_child;
    bool _watching = false;
};

// A horizontal pager of full-size pages over a page controller: drags with
// the mouse or the trackpad, flings, and reports every page change.
class WelcomeCarousel final : public QWidget {
    Q_OBJECT
public:
    WelcomeCarousel(PageViewController *controller, std::function<void(int)> onPageChanged, QList<QWidget *> pages,
                    QWidget *parent = nullptr, WelcomeSlideTransition::SlideLook look = &WelcomeSlideTransition::lookFor);

    [[nodiscard]] PageViewController *controller() const { return _controller; }
    [[nodiscard]] const QList<WelcomeSlideTransition *> &slides() const { return _slides; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void place(double page);

    QPointer<PageViewController> _controller;
    std::function<void(int)> _onPageChanged;
    QList<WelcomeSlideTransition *> _slides;
    bool _dragging = false;
    QPointF _dragLast;
    qint64 _dragLastMs = 0;
    double _velocity = 0;
    class QTimer *_wheelSettle;
};

} // namespace lectorio
