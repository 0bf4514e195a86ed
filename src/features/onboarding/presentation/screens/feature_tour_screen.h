#pragma once

// "/tour/:tour": a short full-screen presentation of one area, its slides
// paging like the welcome carousel under a top bar with a close button.

#include "shared/widgets/navigation/feature_tour.h"

#include <QPointer>
#include <QWidget>

namespace lectorio {

class KitText;
class PageViewController;
class PaintedIconButton;
class Router;
class WelcomeCarousel;
class WelcomeFooter;
class WelcomeSlideTintBackdrop;

// The bar over the slides: close at the left, the tour's title in the middle.
class _TopBar final : public QWidget {
    Q_OBJECT
public:
    _TopBar(const QString &title, std::function<void()> onClose, QWidget *parent = nullptr);

    [[nodiscard]] PaintedIconButton *closeButton() const { return _close; }
    [[nodiscard]] KitText *title() const { return _title; }

private:
    PaintedIconButton *_close;
    KitText *_title;
};

class FeatureTourScreen final : public QWidget {
    Q_OBJECT
public:
    FeatureTourScreen(FeatureTour tour, QPointer<Router> router, QWidget *parent = nullptr);
    // A tour of these slides under "About " and the label.
    FeatureTourScreen(const QString &label, QList<TourSlide> slides, QPointer<Router> router, QWidget *parent = nullptr);

    [[nodiscard]] const QList<TourSlide> &_slides() const { return _slideKinds; }
    [[nodiscard]] bool _onLastSlide() const { return _currentIndex == _slideKinds.size() - 1; }
    [[nodiscard]] int currentIndex() const { return _currentIndex; }
    [[nodiscard]] _TopBar *topBar() const { return _topBar; }
    [[nodiscard]] PageViewController *pageController() const { return _pageController; }
    [[nodiscard]] WelcomeSlideTintBackdrop *backdrop() const { return _backdrop; }
    // Null for a single-slide tour.
    [[nodiscard]] WelcomeCarousel *carousel() const { return _carousel; }
    [[nodiscard]] WelcomeFooter *footer() const { return _footer; }
    [[nodiscard]] const QList<QWidget *> &slideViews() const { return _slideViews; }

    void _advance();
    void _close();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void onPageChanged(int index);

    QPointer<Router> _router;
    QList<TourSlide> _slideKinds;
    int _currentIndex = 0;
    PageViewController *_pageController;
    WelcomeSlideTintBackdrop *_backdrop;
    QWidget *_column;
    _TopBar *_topBar;
    QList<QWidget *> _slideViews;
    WelcomeCarousel *_carousel = nullptr;
    WelcomeFooter *_footer = nullptr;
};

} // namespace lectorio
