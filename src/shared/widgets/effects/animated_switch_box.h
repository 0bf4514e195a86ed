#pragma once

// A box around one child whose height eases to the child's natural height
// whenever that changes (a size animation anchored at the top), and which
// cross-fades to a child shown under a new key: the leaving picture fades out
// while the incoming one fades in. A child under the same key replaces the
// old one at once; only the height follows.

#include <QEasingCurve>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>

namespace lectorio {

class AnimationController;

struct AnimatedSwitchStyle {
    std::chrono::milliseconds fade{250};
    std::chrono::milliseconds size{250};
    QEasingCurve fadeIn = QEasingCurve::Linear;
    QEasingCurve fadeOut = QEasingCurve::Linear;
    QEasingCurve sizeCurve = QEasingCurve::Linear;
};

class AnimatedSwitchBox final : public QWidget {
    Q_OBJECT
public:
    explicit AnimatedSwitchBox(AnimatedSwitchStyle style, QWidget *parent = nullptr);

    // Takes the child; the one before goes (deleted later). Returns whether it cross-fades.
    bool show(QWidget *child, const QString &key);
    [[nodiscard]] QWidget *child() const { return _child; }
    [[nodiscard]] const QString &key() const { return _key; }
    [[nodiscard]] bool isFading() const;
    [[nodiscard]] bool isResizing() const;
    // The height the box heads for: the child's natural height at the box's width.
    [[nodiscard]] int targetHeight() const;
    [[nodiscard]] const AnimatedSwitchStyle &style() const { return _style; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] int naturalHeight(int width) const;
    [[nodiscard]] int shownHeight(int width) const;
    void followHeight();
    void finishFade();
    void place();

    AnimatedSwitchStyle _style;
    QPointer<QWidget> _child;
    QString _key;
    QPixmap _leaving;
    QPixmap _incoming;
    AnimationController *_fade;
    AnimationController *_size;
    int _fromHeight = 0;
    int _toHeight = 0;
    bool _hasChild = false;
};

} // namespace lectorio
