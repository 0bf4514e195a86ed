#pragma once

// A list entry that can be swiped away towards the start edge, mouse or
// touch drag alike: a red "Delete" background shows behind it, and past 40 %
// of its width the caller is asked; a refusal brings the entry back.

#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QVariantAnimation;

namespace lectorio {

class StudySwipeToDelete final : public QWidget {
    Q_OBJECT
public:
    using Confirm = std::function<QCoro::Task<bool>()>;

    static constexpr double kDecideDistance = 18;
    static constexpr double kDismissShare = 0.4;

    StudySwipeToDelete(QWidget *child, Confirm confirm, std::function<void()> onDismissed, QWidget *parent = nullptr);
    ~StudySwipeToDelete() override;

    [[nodiscard]] double offset() const { return _offset; }
    [[nodiscard]] bool isSwiping() const { return _swiping; }
    [[nodiscard]] QWidget *child() const { return _child; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override;
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] bool inside(QObject *watched) const;
    void setOffset(double offset);
    void settleTo(double offset, std::function<void()> then = {});
    void release();
    static QCoro::Task<> askThenSettle(QPointer<StudySwipeToDelete> self);

    QWidget *_child;
    Confirm _confirm;
    std::function<void()> _onDismissed;
    QVariantAnimation *_settle;
    bool _pressed = false;
    bool _swiping = false;
    bool _rejected = false;
    bool _asking = false;
    QPointF _pressAt;
    QPointer<QWidget> _pressedWidget;
    double _offset = 0;
};

} // namespace lectorio
