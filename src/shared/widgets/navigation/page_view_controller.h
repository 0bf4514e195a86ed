#pragma once

// Drives a horizontal page view (a stack of pages): the page position runs
// to the target over the given time, and the view shows the page it reaches.
// Until a view is attached it does nothing.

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
    explicit PageViewController(QObject *parent = nullptr);

    void attach(QStackedWidget *view);
    [[nodiscard]] bool isAttached() const { return !_view.isNull(); }
    // The page position now (fractions while moving).
    [[nodiscard]] double page() const;
    void animateToPage(int page, std::chrono::milliseconds duration, const QEasingCurve &curve);

Q_SIGNALS:
    void pageChanged(int page);

private:
    QPointer<QStackedWidget> _view;
    AnimationController *_position;
};

} // namespace lectorio
