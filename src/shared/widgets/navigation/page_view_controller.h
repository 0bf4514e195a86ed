#pragma once

// Drives a horizontal page view: the page position runs to the target over
// the given time, follows a drag and settles after a fling. A stack of pages
// attached to it shows the page the position reaches; a pager that draws
// its pages side by side follows positionChanged instead.

#include <QObject>
#include <QPointer>

#include <chrono>

class QEasingCurve;
class QStackedWidget;

namespace lectorio {

class AnimationController;

class PageViewController final : public QObject {
    Q_OBJECT
public:
    explicit PageViewController(QObject *parent = nullptr, int initialPage = 0);

    void attach(QStackedWidget *view);
    [[nodiscard]] bool isAttached() const { return !_view.isNull() || _pageCount > 0; }
    // For a pager without a stack: the number of pages the position may reach.
    void setPageCount(int count);
    [[nodiscard]] int pageCount() const;
    [[nodiscard]] int initialPage() const { return _initialPage; }
    // The page position now (fractions while moving).
    [[nodiscard]] double page() const;
    // The whole page the position is nearest to.
    [[nodiscard]] int currentPage() const { return _current; }
    [[nodiscard]] bool isMoving() const;
    void animateToPage(int page, std::chrono::milliseconds duration, const QEasingCurve &curve);
    void jumpToPage(int page);

    // A drag moves the position by a fraction of a page (positive: onwards),
    // held within the pages; its end settles on the page the fling points to
    // (a velocity in pages per second) or else the nearest one.
    void dragBy(double pages);
    void endDrag(double velocity);

Q_SIGNALS:
    void pageChanged(int page);
    void positionChanged(double position);

private:
    void onPosition(double value);
    [[nodiscard]] double clamped(double page) const;

    QPointer<QStackedWidget> _view;
    AnimationController *_position;
    int _pageCount = 0;
    int _initialPage = 0;
    int _current = 0;
};

} // namespace lectorio
